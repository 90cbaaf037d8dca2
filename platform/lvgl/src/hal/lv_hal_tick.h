// The millisecond tick of the library.
#ifndef LV_HAL_TICK_H
#define LV_HAL_TICK_H

#include "../lv_conf_internal.h"
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if !LV_TICK_CUSTOM
/* Advances the tick by tick_period milliseconds (only without a custom tick). */
void lv_tick_inc(uint32_t tick_period);
#endif

/* Milliseconds since start. */
uint32_t lv_tick_get(void);

/* Milliseconds since prev_tick, correct across a wrap of the counter. */
uint32_t lv_tick_elaps(uint32_t prev_tick);

#ifdef __cplusplus
}
#endif

#endif /* LV_HAL_TICK_H */
