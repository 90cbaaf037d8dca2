// Calls run once on the next lv_timer_handler.
#ifndef LV_ASYNC_H
#define LV_ASYNC_H

#include "lv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*lv_async_cb_t)(void *);

/* Runs async_xcb(user_data) once on the next lv_timer_handler. LV_RES_INV when it cannot be queued.
 * Like every library call it must not race with lv_timer_handler: from another thread take the
 * library lock (velox_lvgl_lock.h) around it. */
lv_res_t lv_async_call(lv_async_cb_t async_xcb, void *user_data);

/* Cancels every pending call of async_xcb with user_data; LV_RES_INV when none was pending. */
lv_res_t lv_async_call_cancel(lv_async_cb_t async_xcb, void *user_data);

#ifdef __cplusplus
}
#endif

#endif /* LV_ASYNC_H */
