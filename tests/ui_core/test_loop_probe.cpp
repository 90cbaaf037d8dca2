// The main loop's stall probe on given times: the longest gap of each minute, reported once
// at the minute's end and not carried into the next one.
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
    // Passes every 5 ms from `from` up to, not including, `to`; returns the last time.
    static std::int64_t passes(std::int64_t from, std::int64_t to)
    {
        std::int64_t t = from;
        for (; t < to; t += 5 * MS) {
            tav_loop_probe_pass(t);
        }
        return t - 5 * MS;
    }
};

TEST_F(LoopProbe, ReportsTheLongestGapOfEachMinuteOnce)
{
    struct Case {
        const char *what;
        std::int64_t stall_at;  // a pass is late here (-1: none)
        std::int64_t stall_len; // and comes this much after the one before
        const char *line;
    };
    const Case cases[] = {
        {"steady 5 ms passes", -1, 0,
         "main loop: longest gap between passes 5.0 ms in the last 60 s (12000 passes)\n"},
        {"one pass 1234.5 ms late", 30'000 * MS, 1'234'567,
         "main loop: longest gap between passes 1234.5 ms in the last 60 s (11755 passes)\n"},
        {"a stall that ends the minute", 59'000 * MS, 1'000 * MS,
         "main loop: longest gap between passes 1000.0 ms in the last 60 s (11801 passes)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tav_loop_probe_reset();
        StdoutCapture out;
        std::int64_t t = 0;
        if (c.stall_at >= 0) {
            t = passes(0, c.stall_at) + c.stall_len;
            tav_loop_probe_pass(t);
            t += 5 * MS;
        }
        passes(t, 61'000 * MS);
        EXPECT_EQ(out.take(), c.line);
    }
}

TEST_F(LoopProbe, NothingBeforeTheMinuteAndAStallIsNotCarriedOn)
{
    StdoutCapture out;
    std::int64_t t = passes(0, 10'000 * MS);
    tav_loop_probe_pass(t + 400 * MS); // stalled for 400 ms in the first minute
    t = passes(t + 405 * MS, 59'999 * MS);
    EXPECT_EQ(out.take(), "");

    StdoutCapture rest;
    t = passes(t + 5 * MS, 120'000 * MS + 1);
    EXPECT_EQ(rest.take(), "main loop: longest gap between passes 400.0 ms in the last 60 s (11921 passes)\n"
                           "main loop: longest gap between passes 5.0 ms in the last 60 s (12000 passes)\n");
}

} // namespace
