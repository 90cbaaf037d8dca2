// The library lock and the helpers that take it (see velox_lvgl_lock.h).
#include "velox_lvgl_lock.h"

#include "lvgl.h"

#include <mutex>

namespace
{

// Holds one recursive mutex for the whole process, built on first use so that static initialisers
// can already take it. Callers pair lock and unlock themselves, or use the helpers, whose guard
// covers one library call.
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

extern "C" uint32_t velox_lvgl_timer_handler(void)
{
    std::lock_guard<std::recursive_mutex> guard(library_lock());
    return lv_timer_handler();
}

extern "C" uint8_t velox_lvgl_async_call(void (*async_xcb)(void *), void *user_data)
{
    std::lock_guard<std::recursive_mutex> guard(library_lock());
    return lv_async_call(async_xcb, user_data);
}
