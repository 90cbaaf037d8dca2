// The control FIFO: made anew over whatever lies at its path, read 64 bytes at a time.
#include "kmsg_fifo.h"
#include "kmsg_paths.h"
#include "kmsg_words.h"
#include "scratch_dir.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace std::chrono_literals;

class KmsgFifo : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_EQ(mkdir(dir_.file("tmp").c_str(), 0755), 0);
        fifo_ = dir_.file("tmp/kmsg_fifo");
        const KmsgPaths paths = {fifo_.c_str(), "unused", "unused", "unused"};
        TavKmsgSetPaths(&paths);
    }
    void TearDown() override
    {
        if (writer_ >= 0) {
            close(writer_);
        }
        TavKmsgCloseFifo();
        TavKmsgSetPaths(nullptr);
    }

    // Starts the first poll, which makes the FIFO and waits for a writer, then
    // opens the new FIFO for writing. old_fifo is the inode of an old FIFO at the path.
    std::future<int> first_poll(ino_t old_fifo = 0)
    {
        auto poll = std::async(std::launch::async, [] { return TavKmsgGetMsg(); });
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            struct stat st {
            };
            if (lstat(fifo_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode) && st.st_ino != old_fifo) {
                writer_ = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer_ >= 0) {
                    break;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_GE(writer_, 0) << "the FIFO was not made and opened";
        return poll;
    }

    void send(const std::string &text)
    {
        ASSERT_EQ(write(writer_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    ino_t ino_at_path() const
    {
        struct stat st {
        };
        return lstat(fifo_.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    ScratchDir dir_;
    std::string fifo_;
    int writer_ = -1;
};

TEST_F(KmsgFifo, FirstPollMakesTheFifoForOwnerAndGroupOnly)
{
    auto poll = first_poll();
    send("Start\n");
    EXPECT_EQ(poll.get(), EKMSG_SAVE_MSG_START);
    struct stat st {
    };
    ASSERT_EQ(lstat(fifo_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(0660 & ~mask));
}

struct StaleCase {
    const char *name;
    void (*make)(const std::string &path);
};

void PrintTo(const StaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class KmsgFifoStale : public KmsgFifo, public ::testing::WithParamInterface<StaleCase>
{
};

TEST_P(KmsgFifoStale, WhatLiesAtThePathIsReplaced)
{
    GetParam().make(fifo_);
    struct stat stale {
    };
    ASSERT_EQ(lstat(fifo_.c_str(), &stale), 0);
    // A freed inode number may come back at once, so only an old FIFO is told apart by it.
    const ino_t stale_fifo = S_ISFIFO(stale.st_mode) ? stale.st_ino : 0;
    auto poll = first_poll(stale_fifo);
    send("Stop");
    EXPECT_EQ(poll.get(), EKMSG_SAVE_MSG_STOP);
    struct stat now {
    };
    ASSERT_EQ(lstat(fifo_.c_str(), &now), 0);
    EXPECT_TRUE(S_ISFIFO(now.st_mode));
    EXPECT_NE(now.st_ino, stale_fifo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KmsgFifoStale,
    ::testing::Values(StaleCase{"stale_fifo",
                                [](const std::string &p) {
                                    // The second name keeps the old inode from being reused at once.
                                    (void)mkfifo(p.c_str(), 0600);
                                    (void)link(p.c_str(), (p + ".old").c_str());
                                }},
                      StaleCase{"regular_file", [](const std::string &p) { write_whole_file(p, "Quit"); }},
                      StaleCase{"dangling_link",
                                [](const std::string &p) { (void)symlink("/nonexistent/x", p.c_str()); }},
                      StaleCase{"empty_folder", [](const std::string &p) { (void)mkdir(p.c_str(), 0700); }}),
    [](const ::testing::TestParamInfo<StaleCase> &param_info) { return std::string(param_info.param.name); });

TEST_F(KmsgFifo, EntryThatCannotBeRemovedGivesMinusOne)
{
    ASSERT_EQ(mkdir(fifo_.c_str(), 0700), 0);
    write_whole_file(fifo_ + "/keep", "x"); // a folder with content is not removed
    testing::internal::CaptureStdout();
    EXPECT_EQ(TavKmsgGetMsg(), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(matches_shape(out, "TavKmsgGetMsg:+ removed " + fifo_ + ".")) << out;
    EXPECT_EQ(read_whole_file(fifo_ + "/keep"), "x");
}

// The poll is retried every 50 ms: a failure that lasts is said once, and again
// only after another failure (or a success) came between.
TEST_F(KmsgFifo, LastingFailureIsSaidOnceUntilItChanges)
{
    const auto polls = [](int times, int want) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < times; ++i) {
            EXPECT_EQ(TavKmsgGetMsg(), want);
        }
        return testing::internal::GetCapturedStdout();
    };
    ASSERT_EQ(mkdir(fifo_.c_str(), 0700), 0);
    write_whole_file(fifo_ + "/keep", "x");
    std::string out = polls(20, -1);
    EXPECT_TRUE(matches_shape(out, "TavKmsgGetMsg:+ removed " + fifo_ + ".")) << out;
    // The folder around the FIFO goes: another failure, said once.
    std::filesystem::remove_all(dir_.file("tmp"));
    out = polls(20, -2);
    EXPECT_TRUE(matches_shape(out, "TavKmsgGetMsg:+ Could not create fifo " + fifo_ + "\n")) << out;
    // The first failure again: said again.
    ASSERT_EQ(mkdir(dir_.file("tmp").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(fifo_.c_str(), 0700), 0);
    write_whole_file(fifo_ + "/keep", "x");
    out = polls(3, -1);
    EXPECT_TRUE(matches_shape(out, "TavKmsgGetMsg:+ removed " + fifo_ + ".")) << out;
}

// Another saver listens on the FIFO at the path: it is neither removed nor cut off.
TEST_F(KmsgFifo, FifoWithALiveReaderIsLeftToIt)
{
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    const int other = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    const ino_t ino = ino_at_path();
    testing::internal::CaptureStdout();
    EXPECT_EQ(TavKmsgGetMsg(), KMSG_FIFO_IN_USE);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(matches_shape(out, "TavKmsgFifoInUse:+ " + fifo_ + " is in use by another reader, exit.\n"))
        << out;
    EXPECT_EQ(ino_at_path(), ino);
    // The other reader still hears its writers.
    writer_ = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer_, 0);
    send("Stop");
    char buf[8] = {};
    EXPECT_EQ(read(other, buf, sizeof(buf)), 4);
    EXPECT_STREQ(buf, "Stop");
    close(other);
}

TEST_F(KmsgFifo, MissingFolderGivesMinusTwoAndTheNextPollStartsOver)
{
    ASSERT_EQ(rmdir(dir_.file("tmp").c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(TavKmsgGetMsg(), -2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(matches_shape(out, "TavKmsgGetMsg:+ Could not create fifo " + fifo_ + "\n")) << out;
    ASSERT_EQ(mkdir(dir_.file("tmp").c_str(), 0755), 0);
    auto poll = first_poll();
    send("Quit");
    EXPECT_EQ(poll.get(), EKMSG_SAVE_MSG_QUIT);
}

TEST_F(KmsgFifo, WriterThatClosesWithoutWritingLeavesPollsThatReturnAtOnce)
{
    auto poll = first_poll();
    close(writer_);
    writer_ = -1;
    EXPECT_EQ(poll.get(), 0);
    // No writer: every poll comes back with nothing instead of waiting.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(TavKmsgGetMsg(), 0);
    }
    // A later writer is heard; the FIFO is not made again.
    const ino_t ino = ino_at_path();
    writer_ = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer_, 0);
    send("PwrOff\n");
    EXPECT_EQ(TavKmsgGetMsg(), EKMSG_SAVE_MSG_PWROFF);
    EXPECT_EQ(ino_at_path(), ino);
}

TEST_F(KmsgFifo, LongTextIsSearchedSixtyFourBytesAtATime)
{
    auto poll = first_poll();
    // 60 + "Stop" fills the first read exactly; 62 + "Stop" splits the word over two reads.
    send(std::string(60, 'x') + "Stop");
    EXPECT_EQ(poll.get(), EKMSG_SAVE_MSG_STOP);
    send(std::string(62, 'y') + "Stop");
    EXPECT_EQ(TavKmsgGetMsg(), 0);
    EXPECT_EQ(TavKmsgGetMsg(), 0); // "op"
    // A word in the third block of a long text is found at the third poll.
    send(std::string(130, 'z') + "Quit" + std::string(20, 'z'));
    EXPECT_EQ(TavKmsgGetMsg(), 0);
    EXPECT_EQ(TavKmsgGetMsg(), 0);
    EXPECT_EQ(TavKmsgGetMsg(), EKMSG_SAVE_MSG_QUIT);
}

TEST_F(KmsgFifo, BinaryGarbageIsNoWord)
{
    auto poll = first_poll();
    std::string garbage;
    for (int i = 0; i < 64; ++i) {
        garbage += static_cast<char>((i * 37 + 11) & 0xff);
    }
    send(garbage);
    EXPECT_EQ(poll.get(), 0);
    send(std::string("\x01\x02Start\xff", 8));
    EXPECT_EQ(TavKmsgGetMsg(), EKMSG_SAVE_MSG_START);
}

} // namespace
