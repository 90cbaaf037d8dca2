// Main-loop stall probe (see loop_probe.h). Only the main loop calls it: no lock.
#include "loop_probe.h"

#include <cstdio>

namespace
{

// Keeps the running maxima and the pass count of the current period, which tav_loop_probe_pass
// updates, prints and clears. A negative period start means that no pass has been seen: the first
// pass then opens the period and measures no gap.
std::int64_t s_period_start_us = -1;
std::int64_t s_last_start_us = -1;
std::int64_t s_longest_gap_us = 0;
std::int64_t s_longest_pass_us = 0;
long s_passes = 0;

// Milliseconds with one decimal, for the log line.
struct Ms {
    long long whole;
    long long tenth;
};

// Cuts off rather than rounds: 12345 us gives 12 and 3, printed as 12.3.
Ms ms(std::int64_t us)
{
    return {static_cast<long long>(us / 1000), static_cast<long long>(us % 1000 / 100)};
}

} // namespace

void tav_loop_probe_pass(std::int64_t start_us, std::int64_t end_us)
{
    if (s_period_start_us < 0) {
        s_period_start_us = start_us;
    } else if (start_us - s_last_start_us > s_longest_gap_us) {
        s_longest_gap_us = start_us - s_last_start_us;
    }
    s_last_start_us = start_us;
    if (end_us - start_us > s_longest_pass_us) {
        s_longest_pass_us = end_us - start_us;
    }
    ++s_passes;
    const std::int64_t period = start_us - s_period_start_us;
    // Checked after the counting, so the pass that triggers the report belongs to it, along with
    // the gap before it.
    if (period >= LOOP_PROBE_PERIOD_US) {
        const Ms gap = ms(s_longest_gap_us);
        const Ms pass = ms(s_longest_pass_us);
        printf("main loop: longest gap between passes %lld.%lld ms, longest pass %lld.%lld ms, in the last "
               "%lld s "
               "(%ld passes)\n",
               gap.whole, gap.tenth, pass.whole, pass.tenth, static_cast<long long>(period / 1'000'000),
               s_passes);
        // s_last_start_us is kept, so the gap to the next pass is still measured and falls in the
        // new period.
        s_period_start_us = start_us;
        s_longest_gap_us = 0;
        s_longest_pass_us = 0;
        s_passes = 0;
    }
}

void tav_loop_probe_reset()
{
    s_period_start_us = -1;
    s_last_start_us = -1;
    s_longest_gap_us = 0;
    s_longest_pass_us = 0;
    s_passes = 0;
}
