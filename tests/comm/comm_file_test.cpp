// Non-blocking reads, all-or-nothing appends, file sizes and the hidden mark.
#include "scratch_dir.h"
#include "tav_comm.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class CommFifo : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        path_ = dir_.file("kmsg");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its FIFO.
        ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    }
    ScratchDir dir_;
    std::string path_;
};

TEST_F(CommFifo, NoWriterGivesNothingAtOnce)
{
    char buf[64];
    // A non-blocking open for reading succeeds on a FIFO without a writer, and the read then
    // reports end of file, which is 0 bytes.
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(path_.c_str(), buf, sizeof(buf)), 0);
}

TEST_F(CommFifo, OpenWriterWithoutDataGivesNothingAtOnce)
{
    // On Linux, opening a FIFO with O_RDWR does not wait for a peer and counts as a writer. A
    // non-blocking read then fails with EAGAIN instead of seeing end of file, and the helper has
    // to turn that into 0 as well.
    const int keep = open(path_.c_str(), O_RDWR);
    ASSERT_GE(keep, 0);
    char buf[64];
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(path_.c_str(), buf, sizeof(buf)), 0);
    close(keep);
}

TEST_F(CommFifo, ReadsAtMostMaxAndLeavesTheRest)
{
    // This descriptor must stay open across both reads: a FIFO drops its unread bytes once the
    // last descriptor on it is closed, and the helper is given a path each time, not a descriptor.
    const int keep = open(path_.c_str(), O_RDWR);
    ASSERT_GE(keep, 0);
    ASSERT_EQ(write(keep, "0123456789", 10), 10);
    char buf[64] = {};
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(path_.c_str(), buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // The first call took 4 of the 10 bytes, so 6 are left although the buffer has room for 64.
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(path_.c_str(), buf, sizeof(buf)), 6);
    EXPECT_EQ(std::string(buf, 6), "456789");
    close(keep);
}

TEST(CommReadDev, MissingPathAndBadArgumentsFail)
{
    ScratchDir dir;
    char buf[8];
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(dir.file("none").c_str(), buf, sizeof(buf)), -1);
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(nullptr, buf, sizeof(buf)), -1);
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(dir.path().c_str(), buf, 0), -1);
    EXPECT_EQ(Tav_Comm_ReadDev_NonBlock(dir.path().c_str(), buf, sizeof(buf)), -1); // a folder
}

TEST(CommAppend, CreatesThenAppends)
{
    ScratchDir dir;
    const std::string path = dir.file(".kmsg_new.txt");
    EXPECT_EQ(Tav_Comm_AppendFile(path.c_str(), "abc", 3), 0);
    // The length counts the zero byte inside the data: 4 bytes go in, giving 3 + 4 = 7 in the
    // file. An append that relied on strlen would write only 2 of them.
    EXPECT_EQ(Tav_Comm_AppendFile(path.c_str(), "de\0f", 4), 0);
    EXPECT_EQ(read_whole_file(path), std::string("abcde\0f", 7));
    EXPECT_EQ(Tav_Comm_GetFileSize(path.c_str()), 7);
}

TEST(CommAppend, MissingFolderOrBadArgumentsFail)
{
    ScratchDir dir;
    // The append creates a missing file but not a missing parent folder.
    EXPECT_EQ(Tav_Comm_AppendFile(dir.file("gone/.kmsg_new.txt").c_str(), "abc", 3), -1);
    EXPECT_EQ(Tav_Comm_AppendFile(dir.file("x").c_str(), nullptr, 3), -1);
    EXPECT_EQ(Tav_Comm_AppendFile(dir.file("x").c_str(), "abc", -1), -1);
    EXPECT_EQ(Tav_Comm_AppendFile(nullptr, "abc", 3), -1);
}

// A file size limit stands in for a full card: the write stops part way.
class CommAppendFull : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        // By default SIGXFSZ ends the process when a write starts at the size limit; ignored, it
        // lets the write fail with EFBIG so that the helper can report it.
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override
    {
        // The limit and the signal handler belong to the whole process, so both are put back for
        // the tests that follow.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }
    void limit_file_size(rlim_t bytes)
    {
        struct rlimit lim = saved_;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets TearDown
        // raise the soft one again without privileges.
        lim.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    }
    struct rlimit saved_ {
    };
    void (*old_handler_)(int) = SIG_DFL;
};

TEST_F(CommAppendFull, ShortWriteFailsAndTakesBackThePart)
{
    ScratchDir dir;
    const std::string path = dir.file(".kmsg_new.txt");
    write_whole_file(path, "first line\n");
    limit_file_size(64);
    const std::string big(100, 'k');
    // The file already holds 11 bytes, so under the limit of 64 only 53 of the 100 can be written.
    // The call must then fail and cut the file back to 11 bytes.
    EXPECT_EQ(Tav_Comm_AppendFile(path.c_str(), big.data(), static_cast<int>(big.size())), -1);
    EXPECT_EQ(read_whole_file(path), "first line\n");
    // What still fits goes in whole.
    EXPECT_EQ(Tav_Comm_AppendFile(path.c_str(), "second\n", 7), 0);
    // 11 + 7 = 18 bytes stay below the limit, which also shows that the failed append left no
    // leftover in between.
    EXPECT_EQ(read_whole_file(path), "first line\nsecond\n");
}

TEST(CommFileSize, MissingIsMinusOne)
{
    ScratchDir dir;
    EXPECT_EQ(Tav_Comm_GetFileSize(dir.file("none").c_str()), -1);
    EXPECT_EQ(Tav_Comm_GetFileSize(nullptr), -1);
    write_whole_file(dir.file("empty"), "");
    // An empty file gives 0, so callers can tell it from a missing one, which gives -1.
    EXPECT_EQ(Tav_Comm_GetFileSize(dir.file("empty").c_str()), 0);
}

TEST(CommFileHide, OutsideFatIsASucceedingNoOp)
{
    ScratchDir dir;
    const std::string path = dir.file(".kmsg_old.txt");
    write_whole_file(path, "log");
    struct stat before {
    };
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // Where the file system has no hidden attribute, setting and clearing the mark both report
    // success and must leave mode and content as they were.
    EXPECT_EQ(Tav_Comm_SetFileHide(path.c_str(), 1), 0);
    EXPECT_EQ(Tav_Comm_SetFileHide(path.c_str(), 0), 0);
    struct stat after {
    };
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(read_whole_file(path), "log");
}

TEST(CommFileHide, MissingFileFails)
{
    ScratchDir dir;
    // Success without effect is limited to files that exist; a missing path is still an error.
    EXPECT_EQ(Tav_Comm_SetFileHide(dir.file(".kmsg_new.txt").c_str(), 1), -1);
    EXPECT_EQ(Tav_Comm_SetFileHide(nullptr, 1), -1);
}

// What may lie at a card file's name instead of a regular file. The file
// helpers act only on a regular file: they neither follow a link (a link could
// point the daemon's writes anywhere it may write) nor wait on a FIFO.
struct PlantedCase {
    const char *name;
    // Plants the entry at path; target is a regular file outside the card.
    void (*plant)(const std::string &path, const std::string &target);
};

void PrintTo(const PlantedCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommPlanted : public ::testing::TestWithParam<PlantedCase>
{
  protected:
    void SetUp() override
    {
        target_ = dir_.file("target");
        path_ = dir_.file(".kmsg_new.txt");
        // The target is written before the entry is planted, so a link to it resolves from the
        // start and any write through the link would change known content.
        write_whole_file(target_, "target\n");
        // If planting fails, the fatal assertion inside the function also counts against SetUp,
        // and the test body is skipped.
        GetParam().plant(path_, target_);
    }
    ScratchDir dir_;
    std::string target_, path_;
};

TEST_P(CommPlanted, AppendAndHideLeaveItAlone)
{
    // A FIFO without a reader would make a plain open for writing wait for ever;
    // the alarm turns such a hang into a failure.
    alarm(20);
    EXPECT_EQ(Tav_Comm_AppendFile(path_.c_str(), "abc", 3), -1);
    EXPECT_EQ(Tav_Comm_SetFileHide(path_.c_str(), 1), -1);
    // Cancels the pending alarm, whose signal would otherwise end the whole test process during a
    // later test.
    alarm(0);
    EXPECT_EQ(read_whole_file(target_), "target\n");
    // Only the dangling link points at this name. An open that creates files and follows links
    // would make it appear.
    EXPECT_NE(access((target_ + ".none").c_str(), F_OK), 0) << "a dangling link's target was created";
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// PlantedCase. A new kind of entry needs only another row here.
INSTANTIATE_TEST_SUITE_P(Entries, CommPlanted,
                         ::testing::Values(PlantedCase{"link_to_file",
                                                       [](const std::string &at, const std::string &to) {
                                                           ASSERT_EQ(symlink(to.c_str(), at.c_str()), 0);
                                                       }},
                                           PlantedCase{
                                               "dangling_link",
                                               [](const std::string &at, const std::string &to) {
                                                   // The name with .none added is never created by the
                                                   // test, so the link has nothing behind it.
                                                   ASSERT_EQ(symlink((to + ".none").c_str(), at.c_str()), 0);
                                               }},
                                           PlantedCase{"fifo",
                                                       [](const std::string &path, const std::string &) {
                                                           ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                                                       }},
                                           PlantedCase{"folder",
                                                       [](const std::string &path, const std::string &) {
                                                           ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
                                                       }}),
                         [](const ::testing::TestParamInfo<PlantedCase> &param_info) {
                             return std::string(param_info.param.name);
                         });

} // namespace
