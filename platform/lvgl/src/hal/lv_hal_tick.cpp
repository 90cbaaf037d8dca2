// The millisecond tick.
#include "lv_hal_tick.h"

#if LV_TICK_CUSTOM
#include LV_TICK_CUSTOM_INCLUDE
#else
#include <atomic>
namespace
{
std::atomic<uint32_t> sys_time{0};
}
extern "C" void lv_tick_inc(uint32_t tick_period)
{
    sys_time.fetch_add(tick_period);
}
#endif

extern "C" uint32_t lv_tick_get(void)
{
#if LV_TICK_CUSTOM
    return LV_TICK_CUSTOM_SYS_TIME_EXPR;
#else
    return sys_time.load();
#endif
}

extern "C" uint32_t lv_tick_elaps(uint32_t prev_tick)
{
    /* Unsigned subtraction is right across a wrap of the counter. */
    return lv_tick_get() - prev_tick;
}
