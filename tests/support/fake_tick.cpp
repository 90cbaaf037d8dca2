// The fake tick (see fake_tick.h). This file holds the one custom_tick_get of the tests and
// nothing else: the linker takes it from the library only for a program that has no tick of
// its own, and taking it brings in no other part of the library.
#include "fake_tick.h"

#include "lvgl.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> fake_tick{1000};
}

extern "C" uint32_t custom_tick_get(void)
{
    return fake_tick.load();
}

namespace lvgl_test
{

uint32_t tick()
{
    return fake_tick.load();
}

void set_tick(uint32_t ms)
{
    fake_tick.store(ms);
}

void advance_tick(uint32_t ms)
{
    fake_tick.fetch_add(ms);
}

void run_for(uint32_t ms, uint32_t step_ms)
{
    for (uint32_t done = 0; done < ms; done += step_ms) {
        advance_tick(step_ms);
        lv_timer_handler();
    }
}

} // namespace lvgl_test
