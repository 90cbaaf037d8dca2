// The graphics library's clock in tests: custom_tick_get returns a millisecond count that only
// the test moves. Linking the support library gives it to any program without a tick of its own.
#ifndef TESTS_FAKE_TICK_H
#define TESTS_FAKE_TICK_H

#include <cstdint>

namespace lvgl_test
{

/* The fake tick (what custom_tick_get returns); it starts at 1000. Safe from any thread. */
uint32_t tick();
void set_tick(uint32_t ms);
void advance_tick(uint32_t ms);

/* Advances the tick in steps of step_ms up to ms, running lv_timer_handler after each step. */
void run_for(uint32_t ms, uint32_t step_ms = 5);

} // namespace lvgl_test

#endif
