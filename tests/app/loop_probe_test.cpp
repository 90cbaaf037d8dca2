// The main loop's stall probe on given times: the longest gap and the longest pass of each
// minute, reported once at the minute's end and not carried into the next one.
#include "loop_probe.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

constexpr std::int64_t MS = 1000;

class LoopProbe : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        tav_loop_probe_reset();
    }
    void TearDown() override
    {
        tav_loop_probe_reset();
    }
    // Passes of 1 ms starting every 5 ms from `from` up to, not including, `to`; returns the
    // last start.
    static std::int64_t passes(std::int64_t from, std::int64_t to)
    {
        std::int64_t t = from;
        for (; t < to; t += 5 * MS) {
            tav_loop_probe_pass(t, t + MS);
        }
        return t - 5 * MS;
    }
};

TEST_F(LoopProbe, ReportsTheLongestGapAndPassOfTheMinuteAtItsEnd)
{
    struct Case {
        const char *what;
        std::int64_t odd_at;   // one pass starts this long after the one before (-1: none)
        std::int64_t late_by;  // ...this much later than its 5 ms
        std::int64_t pass_len; // ...and takes this long
        const char *line;
    };
    const Case cases[] = {
        {"steady passes", -1, 0, 0,
         "main loop: longest gap between passes 5.0 ms, longest pass 1.0 ms, in the last 60 s (12001 "
         "passes)\n"},
        {"one pass 1234.5 ms late", 30'000 * MS, 1'234'567, MS,
         "main loop: longest gap between passes 1239.5 ms, longest pass 1.0 ms, in the last 60 s (11754 "
         "passes)\n"},
        {"one pass of 250 ms", 20'000 * MS, 0, 250 * MS,
         "main loop: longest gap between passes 255.0 ms, longest pass 250.0 ms, in the last 60 s (11951 "
         "passes)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tav_loop_probe_reset();
        StdoutCapture out;
        std::int64_t next = 0;
        if (c.odd_at >= 0) {
            const std::int64_t odd = passes(0, c.odd_at) + 5 * MS + c.late_by;
            tav_loop_probe_pass(odd, odd + c.pass_len);
            next = odd + c.pass_len + 5 * MS;
        }
        passes(next, 61'000 * MS);
        EXPECT_EQ(out.take(), c.line);
    }
}

TEST_F(LoopProbe, NothingBeforeTheMinuteAndAStallIsNotCarriedOn)
{
    StdoutCapture out;
    std::int64_t t = passes(0, 10'000 * MS);
    tav_loop_probe_pass(t + 400 * MS, t + 401 * MS); // 400 ms since the pass before
    t = passes(t + 405 * MS, 59'999 * MS);
    EXPECT_EQ(out.take(), "");

    StdoutCapture rest;
    passes(t + 5 * MS, 120'000 * MS + 1);
    EXPECT_EQ(rest.take(), "main loop: longest gap between passes 400.0 ms, longest pass 1.0 ms, in the last "
                           "60 s (11922 passes)\n"
                           "main loop: longest gap between passes 5.0 ms, longest pass 1.0 ms, in the last "
                           "60 s (12000 passes)\n");
}

} // namespace
