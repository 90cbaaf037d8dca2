#include "velox_lvgl_lock.h"

#include <mutex>

namespace
{

std::recursive_mutex &library_lock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

extern "C" void velox_lvgl_lock(void)
{
    library_lock().lock();
}

extern "C" void velox_lvgl_unlock(void)
{
    library_lock().unlock();
}
