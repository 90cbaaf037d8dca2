// Main-loop stall probe: the longest gap between two passes of the main loop and the longest
// pass, logged once a minute, so that a loop held up by drawing, a key or a lock shows.
#ifndef TAV_LOOP_PROBE_H
#define TAV_LOOP_PROBE_H

#include <cstdint>

constexpr std::int64_t LOOP_PROBE_PERIOD_US = 60'000'000;

// Notes one pass of the main loop, which began at start_us and ended at end_us (monotonic
// microseconds; the sleep after it is not part of the pass). The gap is the time from the
// start of the pass before. When a period has passed since the first pass or the last report,
// prints "main loop: longest gap between passes <ms> ms, longest pass <ms> ms, in the last
// <s> s (<n> passes)" and starts the next period.
void tav_loop_probe_pass(std::int64_t start_us, std::int64_t end_us);

// Forgets every pass, so that the next one starts a period afresh (tests).
void tav_loop_probe_reset();

#endif
