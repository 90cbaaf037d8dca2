// Records the library makes for its C callers, made without exceptions (C++ only, internal).
#ifndef LV_NEW_HPP
#define LV_NEW_HPP

#include <memory>
#include <new>

#include "lv_log.h"

/* A value-initialised T, or nullptr and a log line when memory is short: the C interface answers that
 * as LVGL does (NULL, LV_RES_INV), and no exception reaches a C caller. */
template <class T>
std::unique_ptr<T> lv_new_record() noexcept
{
    std::unique_ptr<T> p(new (std::nothrow) T());
    if (p == nullptr) {
        LV_LOG_ERROR("out of memory");
    }
    return p;
}

#endif /* LV_NEW_HPP */
