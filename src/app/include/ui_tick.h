// The graphics library's tick source, custom_tick_get (declared by lv_conf.h), and its seam.
#ifndef TAV_UI_TICK_H
#define TAV_UI_TICK_H

#include <cstdint>

// Test seam: the wall-clock reading in milliseconds (nullptr: gettimeofday). Also forgets the
// start reading, so the next tick counts from 0 again.
void tav_ui_tick_set_clock(std::int64_t (*wall_clock_ms)());

#endif
