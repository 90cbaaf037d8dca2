// Periodic callbacks run by lv_timer_handler on the thread that drives the library.
#ifndef LV_TIMER_H
#define LV_TIMER_H

#include "../hal/lv_hal_tick.h"
#include "../lv_conf_internal.h"
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Returned by lv_timer_handler when no timer is waiting. */
#define LV_NO_TIMER_READY 0xFFFFFFFF

struct _lv_timer_t;

typedef void (*lv_timer_cb_t)(struct _lv_timer_t *);

typedef struct _lv_timer_t {
    uint32_t period;        /* milliseconds between runs */
    uint32_t last_run;      /* tick of the last run */
    lv_timer_cb_t timer_cb; /* called when the period has passed */
    void *user_data;        /* free for the creator */
    int32_t repeat_count;   /* runs left; -1 is forever */
    uint32_t paused : 1;
} lv_timer_t;

void _lv_timer_core_init(void);

/* Runs every due timer; returns the milliseconds until the next one is due. */
uint32_t LV_ATTRIBUTE_TIMER_HANDLER lv_timer_handler(void);

/* Runs lv_timer_handler at most once every ms milliseconds; returns the time to the next call. */
uint32_t LV_ATTRIBUTE_TIMER_HANDLER lv_timer_handler_run_in_period(uint32_t ms);

lv_timer_t *lv_timer_create_basic(void);
lv_timer_t *lv_timer_create(lv_timer_cb_t timer_xcb, uint32_t period, void *user_data);
void lv_timer_del(lv_timer_t *timer);
void lv_timer_pause(lv_timer_t *timer);
void lv_timer_resume(lv_timer_t *timer);
void lv_timer_set_cb(lv_timer_t *timer, lv_timer_cb_t timer_cb);
void lv_timer_set_period(lv_timer_t *timer, uint32_t period);
/* Makes the timer run on the next lv_timer_handler. */
void lv_timer_ready(lv_timer_t *timer);
void lv_timer_set_repeat_count(lv_timer_t *timer, int32_t repeat_count);
/* Starts the period anew from now. */
void lv_timer_reset(lv_timer_t *timer);
void lv_timer_enable(bool en);
uint8_t lv_timer_get_idle(void);
/* The timer after timer in the handler's order (the first one for NULL). */
lv_timer_t *lv_timer_get_next(lv_timer_t *timer);

#ifdef __cplusplus
}
#endif

#endif /* LV_TIMER_H */
