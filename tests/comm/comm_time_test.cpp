// Clock texts and running time.
#include "scratch_dir.h"
#include "tav_comm.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <time.h>

namespace
{

TEST(CommTime, RtcTextIsDateAndTime)
{
    const std::string text = TavSysRtcTime();
    EXPECT_TRUE(matches_shape(text, "####-##-## ##:##:##")) << text;
}

TEST(CommTime, RtcTextBelongsToTheCallingThread)
{
    const char *mine = TavSysRtcTime();
    const char *theirs = nullptr;
    std::thread other([&theirs] { theirs = TavSysRtcTime(); });
    other.join();
    // Only the addresses are compared: the other thread has ended, so its text must not be read
    // here.
    EXPECT_NE(mine, theirs);
}

TEST(CommTime, RunningTimeIsTenthsOfTheMonotonicClock)
{
    struct timespec before {
    };
    clock_gettime(CLOCK_MONOTONIC, &before);
    const int tenths = TavSysRnuningTime();
    struct timespec after {
    };
    clock_gettime(CLOCK_MONOTONIC, &after);
    // The two clock readings bracket the call, so a tenth may pass in between without a failure.
    // For example, 12 s and 340000000 ns give 120 + 3 = 123.
    EXPECT_GE(tenths, static_cast<int>(before.tv_sec * 10 + before.tv_nsec / 100000000));
    EXPECT_LE(tenths, static_cast<int>(after.tv_sec * 10 + after.tv_nsec / 100000000));
}

} // namespace
