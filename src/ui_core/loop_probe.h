// Main-loop stall probe: the longest gap between two passes of the main loop, logged once
// a minute, so that a pass held up by drawing, a key or the graphics library's lock shows.
#ifndef TAV_LOOP_PROBE_H
#define TAV_LOOP_PROBE_H

#include <cstdint>

constexpr std::int64_t LOOP_PROBE_PERIOD_US = 60'000'000;

// Notes one pass of the main loop at the monotonic time now_us (microseconds). When a
// period has passed since the first pass or the last report, prints
// "main loop: longest gap between passes <ms> ms in the last <s> s (<n> passes)"
// and starts the next period.
void tav_loop_probe_pass(std::int64_t now_us);

// Forgets every pass, so that the next one starts a period afresh (tests).
void tav_loop_probe_reset();

#endif
