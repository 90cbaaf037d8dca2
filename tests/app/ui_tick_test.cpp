// The graphics library's tick: wall-clock milliseconds since the first reading.
#include "lvgl/lvgl.h"
#include "ui_tick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

std::int64_t s_clock_ms = 0;

std::int64_t fake_clock()
{
    return s_clock_ms;
}

class Tick : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        tav_ui_tick_set_clock(fake_clock);
    }
    void TearDown() override
    {
        tav_ui_tick_set_clock(nullptr);
    }
};

struct Reading {
    std::int64_t clock_ms;
    std::uint32_t tick;
};

TEST_F(Tick, FollowsTheWallClockFromTheFirstReading)
{
    // A wall clock of today's size: more than 32 bits of milliseconds.
    const std::int64_t start = 1709618889000;
    const std::vector<Reading> readings = {
        {start, 0},
        {start + 1500, 1500},
        {start + 5000, 5000},
        {start + 2000, 2000},                     // clock set back: the tick goes back with it
        {start + 3600000, 3600000},               // and forward
        {start + (std::int64_t{1} << 32) + 7, 7}, // wraps after 2^32 ms
        {start - 1, 0xFFFFFFFFu},                 // before the first reading: wrapped as well
    };
    for (const Reading &r : readings) {
        s_clock_ms = r.clock_ms;
        EXPECT_EQ(custom_tick_get(), r.tick)
            << "clock " << r.clock_ms - start << " ms after the first reading";
    }
}

} // namespace
