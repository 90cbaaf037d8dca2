// Shell commands: captured output, its bound and terminator, exit status, reaping.
#include "scratch_dir.h"
#include "tav_comm.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// True when the test process has no child left, running or unreaped.
bool no_children_left()
{
    errno = 0;
    // With WNOHANG, waitpid returns 0 while a child still runs and the child's pid when it has
    // ended but was not yet reaped. Only -1 with ECHILD proves that none is left.
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

struct CmdCase {
    const char *name;
    const char *cmd;
    // Full size handed to the call, terminator included, so at most size - 1 characters of output
    // are kept.
    int size;
    const char *expected_out;
    int expected_rc;
};

void PrintTo(const CmdCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommCmdTable : public ::testing::TestWithParam<CmdCase>
{
};

TEST_P(CommCmdTable, KeepsBoundedTerminatedOutputAndReapsTheChild)
{
    const CmdCase &c = GetParam();
    char out[256];
    // The filler makes a missing terminator or a write beyond the size visible, since neither
    // could be told from a zeroed buffer.
    memset(out, 'X', sizeof(out));
    // Checked before the call, because a table row larger than the array would let the command's
    // output run over it.
    ASSERT_LE(c.size, static_cast<int>(sizeof(out)));
    EXPECT_EQ(Tav_Comm_Cmd(c.cmd, out, c.size), c.expected_rc);
    EXPECT_STREQ(out, c.expected_out);
    // Nothing is written past the given size.
    if (c.size < static_cast<int>(sizeof(out))) {
        // For size 5 the kept text is out[0] to out[3], the terminator is out[4], and out[5] must
        // still hold the filler.
        EXPECT_EQ(out[c.size], 'X');
    }
    EXPECT_TRUE(no_children_left());
}

// The expected code is the shell's own: a pipeline gives the status of its last command, so grep
// without a match gives 1, and death by signal 9 is reported as 128 + 9 = 137.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommCmdTable,
    ::testing::Values(CmdCase{"fits", "printf 'abc'", 128, "abc", 0},
                      CmdCase{"pipeline", "printf 'x mmcblk0p1 y\\nz\\n' | grep mmcblk", 128,
                              "x mmcblk0p1 y\n", 0},
                      CmdCase{"cut_to_size_minus_one", "printf '0123456789'", 5, "0123", 0},
                      CmdCase{"exactly_full", "printf '0123'", 5, "0123", 0},
                      CmdCase{"one_byte_buffer", "printf 'abc'", 1, "", 0},
                      CmdCase{"no_output", "true", 16, "", 0},
                      CmdCase{"exit_status", "printf 'e'; exit 3", 16, "e", 3},
                      CmdCase{"no_match_in_grep", "echo sda1 | grep mmcblk", 16, "", 1},
                      CmdCase{"killed_by_signal", "kill -9 $$", 16, "", 128 + 9},
                      CmdCase{"stderr_not_kept", "echo err >&2; printf out", 16, "out", 0}),
    [](const ::testing::TestParamInfo<CmdCase> &param_info) { return std::string(param_info.param.name); });

TEST(CommCmd, LargeOutputDoesNotBlockTheCommand)
{
    // 1 MiB is far more than a pipe holds: the rest must be drained, not left to block.
    char out[128];
    // The last command is printf, so the status is 0 only if the shell got past the whole 1 MiB.
    // The buffer keeps the first 127 characters.
    EXPECT_EQ(Tav_Comm_Cmd("yes a | head -c 1048576; printf END", out, sizeof(out)), 0);
    EXPECT_EQ(strlen(out), sizeof(out) - 1);
    EXPECT_EQ(out[0], 'a');
    EXPECT_TRUE(no_children_left());
}

TEST(CommCmd, ZeroSizeAcceptsNoBuffer)
{
    // A null buffer is accepted only together with size 0; the next test passes null with size 8
    // and expects -1.
    EXPECT_EQ(Tav_Comm_Cmd("printf abc", nullptr, 0), 0);
    EXPECT_TRUE(no_children_left());
}

TEST(CommCmd, BadArgumentsFailWithoutRunning)
{
    char out[8] = "keep";
    EXPECT_EQ(Tav_Comm_Cmd(nullptr, out, sizeof(out)), -1);
    // Even a refused command leaves the buffer as an empty string, so a caller never reads stale
    // text.
    EXPECT_STREQ(out, "");
    EXPECT_EQ(Tav_Comm_Cmd("true", nullptr, 8), -1);
    EXPECT_EQ(Tav_Comm_SystemEx(nullptr), -1);
}

// A daemon may be started with some standard descriptors closed; the pipe
// then takes their numbers, and the command's output must still be caught.
struct ClosedStdCase {
    const char *name;
    bool close_stdin;
    bool close_stdout;
};

void PrintTo(const ClosedStdCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommCmdClosedStd : public ::testing::TestWithParam<ClosedStdCase>
{
};

TEST_P(CommCmdClosedStd, OutputIsStillCaught)
{
    const ClosedStdCase &c = GetParam();
    // Buffered test output must go out while descriptor 1 is still the real stdout.
    fflush(stdout);
    // The copies keep the original open files alive, so that dup2 can put them back under their
    // old numbers.
    const int saved_in = dup(STDIN_FILENO);
    const int saved_out = dup(STDOUT_FILENO);
    ASSERT_GE(saved_in, 0);
    ASSERT_GE(saved_out, 0);
    if (c.close_stdin) {
        close(STDIN_FILENO);
    }
    // New descriptors take the lowest free number: with both closed, a new pipe gets 0 and 1, the
    // very numbers a child's redirection works on.
    if (c.close_stdout) {
        close(STDOUT_FILENO);
    }
    char out[64];
    // The result is only stored here, since a failing expectation would print to a closed stdout.
    const int rc = Tav_Comm_Cmd("printf '/dev/mmcblk0p1 /mnt/mmc'", out, sizeof(out));
    // Nothing is printed until the descriptors are back.
    dup2(saved_in, STDIN_FILENO);
    dup2(saved_out, STDOUT_FILENO);
    close(saved_in);
    close(saved_out);
    EXPECT_EQ(rc, 0);
    EXPECT_STREQ(out, "/dev/mmcblk0p1 /mnt/mmc");
    EXPECT_TRUE(no_children_left());
}

INSTANTIATE_TEST_SUITE_P(Cases, CommCmdClosedStd,
                         ::testing::Values(ClosedStdCase{"stdout_closed", false, true},
                                           ClosedStdCase{"stdin_and_stdout_closed", true, true}),
                         [](const ::testing::TestParamInfo<ClosedStdCase> &param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(CommSystemEx, RunsTheCommandAndWaitsForIt)
{
    ScratchDir dir;
    const std::string target = dir.file("made by sh");
    // The sleep makes an early return show up as a missing file, and the quotes keep the spaces in
    // the file name from splitting it.
    const std::string cmd = "sleep 0.2; printf done > '" + target + "'; exit 7";
    EXPECT_EQ(Tav_Comm_SystemEx(cmd.c_str()), 7);
    EXPECT_EQ(read_whole_file(target), "done");
    EXPECT_TRUE(no_children_left());
}

} // namespace
