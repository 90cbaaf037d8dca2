// The misc thread's watchdog feed cadence and the file writer it uses.
#include "stdout_capture.h"
#include "tav_carimpl_cmd.h"
#include "tav_wdog_config.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
        s_after_pass = nullptr;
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
        if (s_after_pass) {
            s_after_pass(s_passes);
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
    // Called after each pass with its number (1-based), when set.
    static inline std::function<void(int)> s_after_pass;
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
    // The attribute's folder is missing at the first feed and comes back before the next.
    const std::filesystem::path folder = dir_ / "no_such_dir";
    s_wdog = (folder / "SWWDOG").string();
    tav_carimpl_misc_set_wdog_path(s_wdog.c_str());
    const std::vector<int> due = expected_feeds(tav_carimpl_misc_wdog_count(), 16);
    ASSERT_EQ(due.size(), 2u);
    s_after_pass = [&](int pass) {
        if (pass == due[0]) {
            std::filesystem::create_directories(folder);
        }
    };
    StdoutCapture out;
    EXPECT_EQ(run_passes(16), std::vector<int>{due[1]}) << "the feed after the failed one reaches the file";
    EXPECT_EQ(out.take(), "[TAV]TavWriteFile---" + s_wdog + "---failed!uRet=1\r\n");
}

TEST(WriteFile, WritesExactlyTheGivenBytes)
{
    const auto path = std::filesystem::path(TEST_WORK_DIR) / "writefile.bin";
    EXPECT_EQ(tav_carimpl_writefile(path.c_str(), "abc\0def", 7), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 7u);
    EXPECT_EQ(tav_carimpl_writefile(path.c_str(), "xy", 2), 0) << "an existing file is truncated";
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    std::filesystem::remove(path);
}

// Runs tav_carimpl_writefile with eight bytes in a child process prepared by setup;
// returns its result (or -1 when the child failed otherwise) and its output in out.
// The output comes through a pipe, which no file size limit of the child touches.
int writefile_in_child(const std::string &path, void (*setup)(), std::string &out)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        return -1;
    }
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_fds[1], 1);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        setup();
        const int result = tav_carimpl_writefile(path.c_str(), "12345678", 8);
        fflush(stdout);
        _exit(result);
    }
    close(pipe_fds[1]);
    out.clear();
    char buf[512];
    for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;) {
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Drops the capabilities that let root ignore permission bits, so that a file's mode
// applies as it does to the program on the board when the attribute is write-only.
void without_permission_override()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        _exit(100);
    }
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
    }
    if (syscall(SYS_capset, &header, data) != 0) {
        _exit(101);
    }
}

// Files may grow to four bytes only: the write of eight fails part-way.
void with_four_byte_file_limit()
{
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(102);
    }
}

TEST(WriteFile, OpensWriteOnlyAndReportsAFailedWrite)
{
    const auto dir = std::filesystem::path(TEST_WORK_DIR) / "writefile";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string attribute = (dir / "SWWDOG").string();
    std::ofstream(attribute).flush();
    // Like the watchdog attribute: it may be written but not read.
    std::filesystem::permissions(attribute, std::filesystem::perms::owner_write);
    std::string out;
    EXPECT_EQ(writefile_in_child(attribute, without_permission_override, out), 0);
    EXPECT_EQ(out, "");
    std::filesystem::permissions(attribute,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::stringstream content;
    content << std::ifstream(attribute).rdbuf();
    EXPECT_EQ(content.str(), "12345678");

    const std::string limited = (dir / "limited").string();
    EXPECT_EQ(writefile_in_child(limited, with_four_byte_file_limit, out), 1)
        << "a failed write is a failure";
    EXPECT_EQ(out, "[TAV]TavWriteFile---" + limited + "---failed!uRet=1\r\n");
    std::filesystem::remove_all(dir);
}

} // namespace
