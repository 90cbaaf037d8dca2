// Main-loop stall probe (see loop_probe.h). Only the main loop calls it: no lock.
#include "loop_probe.h"

#include <cstdio>

namespace
{

// A negative value means no pass has been seen yet, so the times passed in must not be negative.
std::int64_t s_period_start_us = -1;
std::int64_t s_last_us = -1;
std::int64_t s_longest_us = 0;
long s_passes = 0;

} // namespace

void tav_loop_probe_pass(std::int64_t now_us)
{
    // The first pass only sets the starting point and is not counted, so s_passes counts gaps:
    // passes at 0, 10 and 25 ms give 2, with a longest gap of 15 ms.
    if (s_last_us < 0) {
        s_period_start_us = now_us;
        s_last_us = now_us;
        return;
    }
    const std::int64_t gap = now_us - s_last_us;
    s_last_us = now_us;
    ++s_passes;
    if (gap > s_longest_us) {
        s_longest_us = gap;
    }
    const std::int64_t period = now_us - s_period_start_us;
    if (period >= LOOP_PROBE_PERIOD_US) {
        printf("main loop: longest gap between passes %lld.%lld ms in the last %lld s (%ld passes)\n",
               static_cast<long long>(s_longest_us / 1000), static_cast<long long>(s_longest_us % 1000 / 100),
               static_cast<long long>(period / 1'000'000), s_passes);
        // s_last_us is kept, so the gap to the next pass counts in the new period.
        s_period_start_us = now_us;
        s_longest_us = 0;
        s_passes = 0;
    }
}

void tav_loop_probe_reset()
{
    s_period_start_us = -1;
    s_last_us = -1;
    s_longest_us = 0;
    s_passes = 0;
}
