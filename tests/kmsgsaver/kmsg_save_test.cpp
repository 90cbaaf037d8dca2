// One save pass: card test, bounded reads, append failures and rotation.
#include "kmsg_save.h"
#include "save_fixture.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Distinct, position-dependent bytes so that a lost or doubled piece shows.
std::string pattern(size_t n, size_t offset = 0)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i + offset;
        s[i] = static_cast<char>('A' + (k % 26) + ((k / 26) % 2) * 32);
    }
    return s;
}

class KmsgSave : public KmsgSaveFixture
{
  protected:
    std::vector<char> buf_ = std::vector<char>(KMSG_READ_BUF_SIZE);
    char *buf()
    {
        return buf_.data();
    }
};

TEST_F(KmsgSave, CardTestFollowsDf)
{
    EXPECT_EQ(TavIsTfMounted(), 1);
    card_in(false);
    EXPECT_EQ(TavIsTfMounted(), 0);
}

TEST_F(KmsgSave, WithoutCardNothingIsRead)
{
    card_in(false);
    kernel_says("<6>usb 1-1: new device\n");
    EXPECT_EQ(TavLogSave(buf(), 1), -1);
    EXPECT_EQ(kernel_backlog(), 23);
    EXPECT_FALSE(fs::exists(new_));
    // The card comes back: what waited is saved.
    card_in(true);
    EXPECT_EQ(TavLogSave(buf(), 0), 23);
    EXPECT_EQ(log_new(), "<6>usb 1-1: new device\n");
}

TEST_F(KmsgSave, EmptyKernelLogLeavesTheCardAlone)
{
    EXPECT_EQ(TavLogSave(buf(), 1), 0);
    EXPECT_FALSE(fs::exists(new_));
}

TEST_F(KmsgSave, PlainPassMovesAtMostOneBuffer)
{
    const std::string log = pattern(10000);
    kernel_says(log);
    EXPECT_EQ(TavLogSave(buf(), 0), KMSG_READ_BUF_SIZE);
    EXPECT_EQ(log_new(), log.substr(0, KMSG_READ_BUF_SIZE));
    EXPECT_EQ(kernel_backlog(), 10000 - KMSG_READ_BUF_SIZE);
    EXPECT_EQ(TavLogSave(buf(), 0), 10000 - KMSG_READ_BUF_SIZE);
    EXPECT_EQ(log_new(), log);
}

TEST_F(KmsgSave, VerbosePassDrainsAtMostTenFollowUpReads)
{
    const int most = KMSG_READ_BUF_SIZE + KMSG_DRAIN_READS * KMSG_DRAIN_READ_SIZE;
    const std::string log = pattern(most + 500);
    kernel_says(log);
    EXPECT_EQ(TavLogSave(buf(), 1), most);
    EXPECT_EQ(log_new(), log.substr(0, most));
    EXPECT_EQ(kernel_backlog(), 500);
}

TEST_F(KmsgSave, VerbosePassTakesAShortTail)
{
    const std::string log = pattern(KMSG_READ_BUF_SIZE + KMSG_DRAIN_READ_SIZE + 100);
    kernel_says(log);
    EXPECT_EQ(TavLogSave(buf(), 1), static_cast<int>(log.size()));
    EXPECT_EQ(log_new(), log);
    EXPECT_EQ(kernel_backlog(), 0);
}

TEST_F(KmsgSave, FolderGoneEndsThePassAndTheBytesReadAreSavedLater)
{
    fs::remove_all(card_);
    kernel_says("read before the failure\n");
    EXPECT_EQ(TavLogSave(buf(), 1), -1);
    EXPECT_EQ(kernel_backlog(), 0); // the kernel log gave them up
    EXPECT_FALSE(fs::exists(new_));
    EXPECT_EQ(TavLogSave(buf(), 0), -1); // still no folder: kept again
    fs::create_directories(card_);
    kernel_says("next line\n");
    // The kept bytes go first, and alone: a pass still moves one buffer at most.
    EXPECT_EQ(TavLogSave(buf(), 0), 24);
    EXPECT_EQ(kernel_backlog(), 10);
    EXPECT_EQ(TavLogSave(buf(), 0), 10);
    EXPECT_EQ(log_new(), "read before the failure\nnext line\n");
}

// A file size limit stands in for a full card.
TEST_F(KmsgSave, FullCardKeepsTheFileWhole)
{
    write_whole_file(new_, "old part\n");
    struct rlimit saved {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = saved;
    lim.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    kernel_says(pattern(2000));
    const int rc = TavLogSave(buf(), 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(log_new(), "old part\n");
    // Room again: the bytes of the failed pass follow, whole and once.
    EXPECT_EQ(TavLogSave(buf(), 0), 2000);
    EXPECT_EQ(log_new(), "old part\n" + pattern(2000));
}

// About 6 KiB free on the card and more than 7 KiB in the kernel log, then a
// verbose ("PwrOff") pass: the first read fits, a follow-up read does not. The
// kernel log gave those bytes up, so they must wait for the next pass.
TEST_F(KmsgSave, FollowUpReadThatDoesNotFitIsSavedLater)
{
    const std::string log = pattern(KMSG_READ_BUF_SIZE + 2 * KMSG_DRAIN_READ_SIZE);
    kernel_says(log);
    struct rlimit saved {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = saved;
    lim.rlim_cur = KMSG_READ_BUF_SIZE + 500;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    const int rc = TavLogSave(buf(), 1);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(rc, KMSG_READ_BUF_SIZE);
    EXPECT_EQ(log_new(), log.substr(0, KMSG_READ_BUF_SIZE));
    EXPECT_EQ(kernel_backlog(), KMSG_DRAIN_READ_SIZE) << "no read after the failed append";
    // Room again: the kept bytes first, then the rest, each once and in order.
    EXPECT_EQ(TavLogSave(buf(), 0), KMSG_DRAIN_READ_SIZE);
    EXPECT_EQ(TavLogSave(buf(), 0), KMSG_DRAIN_READ_SIZE);
    EXPECT_EQ(log_new(), log);
}

struct RotateCase {
    const char *name;
    size_t before; // bytes already in the current file
    size_t added;
    bool rotated;
};

void PrintTo(const RotateCase &c, std::ostream *os)
{
    *os << c.name;
}

class KmsgSaveRotate : public KmsgSave, public ::testing::WithParamInterface<RotateCase>
{
};

TEST_P(KmsgSaveRotate, CurrentFileMovesOnlyPastFiveMebibytes)
{
    const RotateCase &c = GetParam();
    const std::string earlier = pattern(c.before);
    const std::string added = pattern(c.added, c.before);
    write_whole_file(new_, earlier);
    write_whole_file(old_, "previous old file\n");
    kernel_says(added);
    EXPECT_EQ(TavLogSave(buf(), 0), static_cast<int>(c.added));
    if (c.rotated) {
        EXPECT_FALSE(fs::exists(new_));
        EXPECT_EQ(fs::file_size(old_), c.before + c.added);
        EXPECT_TRUE(log_old() == earlier + added);
        // The next append starts a new current file.
        kernel_says("after the switch\n");
        EXPECT_EQ(TavLogSave(buf(), 0), 17);
        EXPECT_EQ(log_new(), "after the switch\n");
        EXPECT_EQ(fs::file_size(old_), c.before + c.added);
    } else {
        EXPECT_EQ(fs::file_size(new_), c.before + c.added);
        EXPECT_EQ(log_old(), "previous old file\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KmsgSaveRotate,
    ::testing::Values(RotateCase{"exactly_5_MiB_stays", KMSG_ROTATE_SIZE - 10, 10, false},
                      RotateCase{"one_byte_past_moves", KMSG_ROTATE_SIZE - 10, 11, true},
                      RotateCase{"full_buffer_past_moves", KMSG_ROTATE_SIZE, 6144, true}),
    [](const ::testing::TestParamInfo<RotateCase> &param_info) {
        return std::string(param_info.param.name);
    });

TEST_F(KmsgSave, VerboseDrainAfterTheSwitchGoesToTheNewFile)
{
    write_whole_file(new_, pattern(KMSG_ROTATE_SIZE));
    const std::string log = pattern(KMSG_READ_BUF_SIZE + 300, 7);
    kernel_says(log);
    EXPECT_EQ(TavLogSave(buf(), 1), static_cast<int>(log.size()));
    EXPECT_EQ(fs::file_size(old_), static_cast<uintmax_t>(KMSG_ROTATE_SIZE + KMSG_READ_BUF_SIZE));
    EXPECT_EQ(log_new(), log.substr(KMSG_READ_BUF_SIZE));
}

// The daemon's end while a pass runs on the card, in a child process (the hold is kept
// for the life of the process). The card test of the pass hangs until the test lets it
// go, or never. The child exits with the hold's result, or 3 when the bytes of a pass
// that ended were not saved.
class KmsgSaveHold : public KmsgSave
{
  protected:
    void hanging_card_test()
    {
        write_whole_file(dir_.file("bin/df"),
                         "#!/bin/sh\n"
                         "touch '" +
                             dir_.file("df-started") +
                             "'\n"
                             "while [ -e '" +
                             dir_.file("hang") +
                             "' ]; do sleep 0.05; done\n"
                             "echo '/dev/mmcblk0p1 30000000 100 29999900 1% /mnt/mmc'\n");
        write_whole_file(dir_.file("hang"), "");
    }
    void TearDown() override
    {
        unlink(dir_.file("hang").c_str()); // lets a card test still waiting end
        KmsgSave::TearDown();
    }
    // Forks the child: a pass on a thread, then the hold once the pass is in its card test.
    pid_t start_child()
    {
        const pid_t child = fork();
        if (child == 0) {
            std::thread pass([this] { TavLogSave(buf(), 0); });
            pass.detach();
            while (!fs::exists(dir_.file("df-started"))) {
                usleep(1000);
            }
            write_whole_file(dir_.file("holding"), "");
            const int held = TavLogSaveHold();
            _exit(held == 0 && log_new() != "<6>mmc0: card hangs\n" ? 3 : (held == 0 ? 0 : 1));
        }
        return child;
    }
    // The child's exit status, or -1 when it has not ended within the limit (then it is killed).
    static int wait_child(pid_t child, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                return -1;
            }
            usleep(10000);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(KmsgSaveHold, PassThatEndsIsWaitedFor)
{
    hanging_card_test();
    kernel_says("<6>mmc0: card hangs\n");
    const pid_t child = start_child();
    ASSERT_GT(child, 0);
    while (!fs::exists(dir_.file("holding"))) {
        usleep(1000);
    }
    // Normally the hold is waiting by now; if not yet, it finds the pass ended, as well.
    usleep(300 * 1000);
    unlink(dir_.file("hang").c_str());
    EXPECT_EQ(wait_child(child, std::chrono::seconds(60)), 0) << "the hold is taken once the pass has saved";
}

TEST_F(KmsgSaveHold, PassThatHangsDoesNotKeepTheDaemon)
{
    hanging_card_test();
    kernel_says("<6>mmc0: card hangs\n");
    const pid_t child = start_child();
    ASSERT_GT(child, 0);
    // The hold gives up after KMSG_HOLD_WAIT_MS; far less than the minute allowed here.
    EXPECT_EQ(wait_child(child, std::chrono::seconds(60)), 1);
    EXPECT_FALSE(fs::exists(new_)) << "the pass is still in its card test";
}

TEST(KmsgSaveArgs, NoBufferNoPass)
{
    EXPECT_EQ(TavLogSave(nullptr, 0), -1);
}

} // namespace
