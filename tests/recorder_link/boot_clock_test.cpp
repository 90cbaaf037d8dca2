// The boot clock: monotonic time in 100 ms units and its wrap.
#include "boot_clock.h"

#include <gtest/gtest.h>

#include <time.h>

TEST(BootClock, ConvertsMonotonicReadingTo100MsUnits)
{
    struct Case {
        int64_t sec;
        int64_t nsec;
        uint32_t expected;
    };
    const Case cases[] = {
        {1, 500000000, 15},             // 1.5 s
        {0, 99000000, 0},               // 99 ms
        {0, 100000000, 1},              // exactly 100 ms
        {4294967, 295999999, 42949672}, // last millisecond before the wrap
        {4294967, 296000000, 0},        // 2^32 ms: the millisecond count wraps to 0
        {4294968, 0, 7},                // 704 ms after the wrap
    };
    for (const auto &c : cases) {
        EXPECT_EQ(tav_boot100ms_from(c.sec, c.nsec), c.expected) << c.sec << " s " << c.nsec << " ns";
    }
}

TEST(BootClock, FollowsTheMonotonicClock)
{
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    const uint32_t stamp = Tav_Comm_GetBoot100Ms();
    clock_gettime(CLOCK_MONOTONIC, &after);
    EXPECT_GE(stamp, tav_boot100ms_from(before.tv_sec, before.tv_nsec));
    EXPECT_LE(stamp, tav_boot100ms_from(after.tv_sec, after.tv_nsec));
}
