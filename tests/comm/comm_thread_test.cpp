// Threads get the stack size they ask for.
#include "tav_comm.h"
#include "test_spawn.h"

#include <atomic>
#include <climits>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

namespace
{

std::atomic<size_t> s_SeenStack{0};

void *record_stack(void *)
{
    pthread_attr_t attr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    s_SeenStack = size;
    return nullptr;
}

TEST(CommThread, RunsWithTheGivenStackSize)
{
    pthread_t thread{};
    ASSERT_EQ(Tav_Comm_CreateThread(&thread, record_stack, 16384 * 4), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_GE(s_SeenStack.load(), static_cast<size_t>(16384 * 4));
    // The size was not ignored for the default (8 MiB as a rule). The bound is
    // generous: sanitizer builds give threads more room, the thread sanitizer
    // several hundred KiB on top.
    EXPECT_LT(s_SeenStack.load(), static_cast<size_t>(2 * 1024 * 1024));
}

TEST(CommThread, TinyStackIsRaisedToTheMinimum)
{
    pthread_t thread{};
    ASSERT_EQ(Tav_Comm_CreateThread(&thread, record_stack, 1024), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_GE(s_SeenStack.load(), static_cast<size_t>(PTHREAD_STACK_MIN));
}

// Touches 14 KiB of its own stack, as a 16 KiB task may do.
void *use_most_of_16k(void *)
{
    volatile char big[14 * 1024];
    for (size_t i = 0; i < sizeof(big); i += 64) {
        big[i] = static_cast<char>(i);
    }
    big[sizeof(big) - 1] = 1;
    return nullptr;
}

TEST(CommThreadDeathTest, TheGivenSizeIsLeftForTheThreadFunction)
{
    // Under the emulator of a cross build the test program cannot run itself again, which
    // the thread-safe style does; forking is enough there.
    GTEST_FLAG_SET(death_test_style, velox_test_emulated() ? "fast" : "threadsafe");
    EXPECT_EXIT(
        {
            pthread_t thread{};
            if (Tav_Comm_CreateThread(&thread, use_most_of_16k, 16384) != 0) {
                _exit(2);
            }
            pthread_join(thread, nullptr);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CommThread, BadArgumentsFail)
{
    pthread_t thread{};
    EXPECT_NE(Tav_Comm_CreateThread(nullptr, record_stack, 16384), 0);
    EXPECT_NE(Tav_Comm_CreateThread(&thread, nullptr, 16384), 0);
    EXPECT_NE(Tav_Comm_CreateThread(&thread, record_stack, 0), 0);
}

} // namespace
