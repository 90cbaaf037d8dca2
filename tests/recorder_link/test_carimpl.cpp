// The misc thread's watchdog feed cadence and the file writer it uses.
#include "stdout_capture.h"
#include "tav_carimpl_cmd.h"
#include "tav_wdog_config.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The misc thread runs with a sleep that records, after every pass, whether the
// watchdog file was written in that pass, and stops the thread after a set number of passes.
class MiscThread : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir_ = std::filesystem::path(TEST_WORK_DIR) / "misc" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        s_wdog = (dir_ / "SWWDOG").string();
        tav_carimpl_misc_set_wdog_path(s_wdog.c_str());
        tav_carimpl_misc_set_sleep(record_pass);
    }
    void TearDown() override
    {
        tav_carimpl_misc_set_sleep(nullptr);
        tav_carimpl_misc_set_wdog_path(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Runs the thread body on a thread of its own for the given number of passes and
    // returns the passes (1-based) in which the watchdog was fed.
    std::vector<int> run_passes(int passes)
    {
        s_passes = 0;
        s_stop_after = passes;
        s_feeds.clear();
        tav_carimpl_misc_thread_clear_exit();
        pthread_t thread{};
        EXPECT_EQ(pthread_create(&thread, nullptr, tav_carimpl_misc_thread, nullptr), 0);
        pthread_join(thread, nullptr);
        return s_feeds;
    }

    static void record_pass(unsigned us)
    {
        EXPECT_EQ(us, 1000000u);
        ++s_passes;
        const int fd = open(s_wdog.c_str(), O_RDONLY);
        if (fd >= 0) {
            char buf[64];
            const ssize_t n = read(fd, buf, sizeof buf);
            close(fd);
            const std::string content(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
            EXPECT_EQ(content, TAV_WDOG_FEED_CODE) << "eight digits, no terminator, no newline";
            s_feeds.push_back(s_passes);
            std::filesystem::remove(s_wdog);
        }
        if (s_passes >= s_stop_after) {
            tav_carimpl_misc_thread_request_exit();
        }
    }

    std::filesystem::path dir_;
    static inline std::string s_wdog;
    static inline int s_passes = 0;
    static inline int s_stop_after = 0;
    static inline std::vector<int> s_feeds;
};

// Passes (1-based) at which a thread that starts with the given count feeds.
std::vector<int> expected_feeds(int start_count, int passes)
{
    std::vector<int> feeds;
    for (int p = 1; p <= passes; ++p) {
        if ((start_count + p) % 8 == 0) {
            feeds.push_back(p);
        }
    }
    return feeds;
}

TEST_F(MiscThread, FeedsOnEveryEighthPass)
{
    const int start = tav_carimpl_misc_wdog_count();
    EXPECT_EQ(run_passes(17), expected_feeds(start, 17));
    if (start == 0) {
        EXPECT_EQ(expected_feeds(start, 17), (std::vector<int>{8, 16}))
            << "a fresh thread feeds first on pass 8";
    }
}

TEST_F(MiscThread, CountCarriesAcrossRestarts)
{
    // Bring the counter to 5, as if the thread had been stopped after five passes.
    const int to_five = (5 - tav_carimpl_misc_wdog_count() + 8) % 8;
    if (to_five > 0) {
        run_passes(to_five);
    }
    ASSERT_EQ(tav_carimpl_misc_wdog_count(), 5);
    EXPECT_EQ(run_passes(20), (std::vector<int>{3, 11, 19})) << "after 5 passes the next feed is 3 passes on";
}

TEST_F(MiscThread, StopRequestedBeforeTheFirstPassEndsWithoutFeeding)
{
    const int start = tav_carimpl_misc_wdog_count();
    tav_carimpl_misc_thread_request_exit();
    pthread_t thread{};
    ASSERT_EQ(pthread_create(&thread, nullptr, tav_carimpl_misc_thread, nullptr), 0);
    pthread_join(thread, nullptr);
    EXPECT_FALSE(std::filesystem::exists(s_wdog));
    EXPECT_EQ(tav_carimpl_misc_wdog_count(), start);
}

TEST_F(MiscThread, UnwritableWatchdogIsReportedAndTheThreadGoesOn)
{
    const std::string bad = (dir_ / "no_such_dir" / "SWWDOG").string();
    tav_carimpl_misc_set_wdog_path(bad.c_str());
    StdoutCapture out;
    EXPECT_EQ(run_passes(16), std::vector<int>{});
    EXPECT_EQ(out.take(), "[TAV]TavWriteFile---" + bad + "---failed!uRet=1\r\n[TAV]TavWriteFile---" + bad +
                              "---failed!uRet=1\r\n");
}

TEST(WriteFile, WritesExactlyTheGivenBytes)
{
    const auto path = std::filesystem::path(TEST_WORK_DIR) / "writefile.bin";
    EXPECT_EQ(tav_carimpl_writefile(path.c_str(), "abc\0def", 7), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 7u);
    EXPECT_EQ(tav_carimpl_writefile(path.c_str(), "xy", 2), 0) << "w+ truncates";
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    std::filesystem::remove(path);
}

} // namespace
