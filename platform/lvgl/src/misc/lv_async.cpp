// Posted calls: a one-shot timer with period 0 per call.
#include "lv_async.h"
#include "lv_timer.h"

#include <memory>

#include "lv_new.hpp"

namespace
{

struct AsyncInfo {
    lv_async_cb_t cb;
    void *user_data;
};

void async_timer_cb(lv_timer_t *timer)
{
    /* Take the call out before running it: the callback may post again. */
    std::unique_ptr<AsyncInfo> info(static_cast<AsyncInfo *>(timer->user_data));
    lv_timer_del(timer);
    info->cb(info->user_data);
}

} // namespace

extern "C" lv_res_t lv_async_call(lv_async_cb_t async_xcb, void *user_data)
{
    if (async_xcb == nullptr) {
        return LV_RES_INV;
    }
    std::unique_ptr<AsyncInfo> info = lv_new_record<AsyncInfo>();
    if (info == nullptr) {
        return LV_RES_INV;
    }
    info->cb = async_xcb;
    info->user_data = user_data;
    lv_timer_t *timer = lv_timer_create(async_timer_cb, 0, info.get());
    if (timer == nullptr) {
        return LV_RES_INV;
    }
    static_cast<void>(info.release()); /* owned by the timer until it runs */
    lv_timer_set_repeat_count(timer, 1);
    return LV_RES_OK;
}

extern "C" lv_res_t lv_async_call_cancel(lv_async_cb_t async_xcb, void *user_data)
{
    lv_res_t res = LV_RES_INV;
    lv_timer_t *timer = lv_timer_get_next(nullptr);
    while (timer != nullptr) {
        lv_timer_t *next = lv_timer_get_next(timer);
        if (timer->timer_cb == async_timer_cb) {
            auto *info = static_cast<AsyncInfo *>(timer->user_data);
            if (info->cb == async_xcb && info->user_data == user_data) {
                // cppcheck-suppress unreadVariable ; it frees the call's record at the end of the scope
                std::unique_ptr<AsyncInfo> owned(info);
                lv_timer_del(timer);
                res = LV_RES_OK;
            }
        }
        timer = next;
    }
    return res;
}
