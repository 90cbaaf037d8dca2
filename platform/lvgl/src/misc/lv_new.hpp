// Memory for the library's C callers without exceptions: new records and container growth (C++ only,
// internal).
#ifndef LV_NEW_HPP
#define LV_NEW_HPP

#include <exception>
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

/* Runs grow, a call that adds to a standard container (push_back, insert, push_front), and answers
 * whether it succeeded. The containers report a memory shortage only by throwing, and those calls
 * leave the container as it was when they throw; this is the one place where the library catches,
 * so that a shortage becomes a log line and the C interface's failure answer, never an exception. */
template <class Grow>
bool lv_grow(Grow &&grow) noexcept
{
    try {
        grow();
        return true;
    } catch (const std::exception &) {
        LV_LOG_ERROR("out of memory");
        return false;
    }
}

#endif /* LV_NEW_HPP */
