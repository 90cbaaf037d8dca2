// The one lock that serialises every use of the graphics library.
//
// The library runs on one thread: the main loop. Another thread that must reach
// it (a post with lv_async_call, or a key handled on the recorder's receive
// thread) takes this lock around its calls; the main loop holds it around each
// run of lv_timer_handler, which velox_lvgl_timer_handler does for it. The lock
// is recursive, so code already running under it (a timer or posted callback)
// may call the same helpers again.
// It is built on the public library API only, so it works unchanged with a
// real LVGL 8.3.
#ifndef VELOX_LVGL_LOCK_H
#define VELOX_LVGL_LOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Takes the library lock (recursive: the owning thread may take it again). */
void velox_lvgl_lock(void);

/* Releases one level of the library lock. */
void velox_lvgl_unlock(void);

/* One run of lv_timer_handler under the lock; returns its result. */
uint32_t velox_lvgl_timer_handler(void);

/* lv_async_call under the lock, callable from any thread; returns its result. */
uint8_t velox_lvgl_async_call(void (*async_xcb)(void *), void *user_data);

#ifdef __cplusplus
}
#endif

#endif /* VELOX_LVGL_LOCK_H */
