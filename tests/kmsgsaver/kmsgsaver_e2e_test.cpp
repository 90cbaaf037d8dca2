// The real daemon, built relocated, driven through its FIFO.
#include "daemon_harness.h"
#include "tav_settings.h"
#include "velox_config.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The line of out (without its line end) holding needle at or after from.
std::string line_with(const std::string &out, const std::string &needle, size_t from = 0)
{
    const size_t at = out.find(needle, from);
    if (at == std::string::npos) {
        return "";
    }
    const size_t begin = out.rfind('\n', at);
    const size_t start = begin == std::string::npos ? 0 : begin + 1;
    const size_t end = out.find('\n', at);
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The running time of a diagnostic line, in tenths: "[<date> <time> 000123.4]".
int running_tenths(const std::string &line)
{
    const size_t close = line.find("][");
    if (close == std::string::npos || close < 8) {
        return -1;
    }
    return std::stoi(line.substr(close - 8, 6)) * 10 + (line[close - 1] - '0');
}

// Longer than one wait between passes (3 s), so a pass that was due has run.
const Seconds kQuietWindow = 4s;

class KmsgSaverE2E : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const RootPaths &p = root_paths();
        fs::create_directories(fs::path(p.fifo).parent_path());
        fs::create_directories(fs::path(p.kmsg).parent_path());
        fs::remove(p.fifo);
        fs::remove(p.kmsg);
        fs::remove_all(p.card);
        fs::create_directories(p.card);
        ASSERT_EQ(mkfifo(p.kmsg.c_str(), 0600), 0);
        // Held open for reading and writing: what the test writes waits for the daemon.
        kmsg_rw_ = open(p.kmsg.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(kmsg_rw_, 0);

        card_flag_ = bin_.file("card-present");
        write_whole_file(bin_.file("df"), "#!/bin/sh\n"
                                          "echo 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
                                          "echo '/dev/root 1000 500 500 50% /'\n"
                                          "if [ -e '" +
                                              card_flag_ +
                                              "' ]; then\n"
                                              "  echo '/dev/mmcblk0p1 30000000 100 29999900 1% /mnt/mmc'\n"
                                              "fi\n");
        ASSERT_EQ(chmod(bin_.file("df").c_str(), 0755), 0);
        card_in(true);
        print_level(4);
        device_log("ON");
    }

    void TearDown() override
    {
        if (!hang_flag_.empty()) {
            fs::remove(hang_flag_); // lets a stuck "df" end
        }
        if (kmsg_rw_ >= 0) {
            close(kmsg_rw_);
        }
        fs::remove(root_paths().level);
    }

    void card_in(bool present)
    {
        if (present) {
            write_whole_file(card_flag_, "");
        } else {
            fs::remove(card_flag_);
        }
    }

    void print_level(int level)
    {
        write_whole_file(root_paths().level, std::to_string(level) + "\n");
    }

    void device_log(const char *value)
    {
        Tav_Settings_Start(0);
        ASSERT_EQ(Tav_Settings_Set("Camera.Menu.DeviceLog", value), 0);
        Tav_Settings_Stop(0);
    }

    void kernel_says(const std::string &text)
    {
        ASSERT_EQ(write(kmsg_rw_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    int kernel_backlog() const
    {
        int n = 0;
        ioctl(kmsg_rw_, FIONREAD, &n);
        return n;
    }

    static std::string log_new()
    {
        return read_whole_file(root_paths().logNew);
    }

    bool saved(const std::string &text, Seconds timeout = Seconds(20))
    {
        return eventually([&] { return log_new().find(text) != std::string::npos; }, timeout);
    }

    // Ends the daemon with "Quit" and checks how it ends.
    void quit()
    {
        ASSERT_TRUE(saver_.send("Quit\n"));
        EXPECT_EQ(saver_.wait_exit(), 0);
        const std::string out = saver_.output();
        const std::string tail = "TavKmsgGetMsg EKMSG_SAVE_MSG_QUIT\nkmsg saver exit\n";
        ASSERT_GE(out.size(), tail.size()) << out;
        EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    }

    ScratchDir bin_;
    std::string card_flag_;
    std::string hang_flag_;
    int kmsg_rw_ = -1;
    SaverProcess saver_;
};

TEST_F(KmsgSaverE2E, SavesWhileOnWithCardAndQuitEndsWithStatusZero)
{
    kernel_says("<6>first line\n");
    saver_.start(bin_.path());
    ASSERT_TRUE(saved("<6>first line\n"));
    // The first pass after the card is found is verbose. Its lines may reach
    // us a little after the file shows the bytes, so they are waited for.
    EXPECT_NE(saver_.wait_output("ok (14 (14)bytes)!\n"), std::string::npos) << saver_.output();
    const std::string out = saver_.output();
    const std::string mount_line = line_with(out, ":MountDev=");
    EXPECT_TRUE(matches_shape(
        mount_line, "\033[0;33m[####-##-## ##:##:## ######.#][DBG]\033[m TavLogSave + :MountDev=1!"))
        << mount_line;
    // Later passes pick up what comes later, without any word on the FIFO.
    kernel_says("<6>second line\n");
    ASSERT_TRUE(saved("<6>second line\n"));
    EXPECT_EQ(log_new(), "<6>first line\n<6>second line\n");
    quit();
}

TEST_F(KmsgSaverE2E, SettingsDamagedWhileSavingAreRepairedAndSavingGoesOn)
{
    // A saved store has its backup.
    Tav_Settings_Start(0);
    Tav_Settings_Stop(1);
    kernel_says("<6>before the damage\n");
    saver_.start(bin_.path());
    ASSERT_TRUE(saved("<6>before the damage\n"));

    // Torn pages in place, past the first page; then another program opens the store.
    const std::string db = std::string(VELOX_SETTINGS_DIR) + "/settings.db";
    {
        std::fstream file(db, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(4096);
        for (int i = 0; i < 4096; ++i) {
            file.put(static_cast<char>((i * 151 + 7) & 0xff));
        }
        ASSERT_TRUE(file.good());
    }
    Tav_Settings_Start(1);
    EXPECT_EQ(Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", "ON"), 0) << "restored from the backup";
    Tav_Settings_Stop(0);

    // The daemon reads the repaired store at its next pass and goes on saving.
    kernel_says("<6>after the repair\n");
    ASSERT_TRUE(saved("<6>after the repair\n"));
    quit();
}

// The DBG lines of a verbose pass, all in the name of the save pass: the
// follow-up read of the first pass, then a power-off pass whose append fails.
TEST_F(KmsgSaverE2E, VerbosePassLinesNameTheSavePass)
{
    kernel_says(std::string(6144 + 100, 'd'));
    saver_.start(bin_.path());
    const size_t drain_at = saver_.wait_output(":ok0 (100 bytes) sync!\n");
    ASSERT_NE(drain_at, std::string::npos) << saver_.output();
    const std::string shape = "\033[0;33m[####-##-## ##:##:## ######.#][DBG]\033[m TavLogSave + :";
    std::string out = saver_.output();
    const std::string ok_line = line_with(out, ":ok (");
    const std::string drain_line = line_with(out, ":ok0 (");
    EXPECT_TRUE(matches_shape(ok_line, shape + "ok (6144 (6144)bytes)!")) << ok_line;
    EXPECT_TRUE(matches_shape(drain_line, shape + "ok0 (100 bytes) sync!")) << drain_line;
    EXPECT_EQ(fs::file_size(root_paths().logNew), 6244u);

    fs::remove_all(root_paths().card);
    kernel_says("<6>no folder\n");
    ASSERT_TRUE(saver_.send("PwrOff\n"));
    ASSERT_NE(saver_.wait_output(":error!\n", drain_at), std::string::npos) << saver_.output();
    out = saver_.output();
    const std::string error_line = line_with(out, ":error!", drain_at);
    EXPECT_TRUE(matches_shape(error_line, shape + "error!")) << error_line;
    quit();
}

TEST_F(KmsgSaverE2E, SettingOffLeavesKernelLogAndCardAloneUntilItIsOn)
{
    device_log("OFF");
    kernel_says("<6>kept in the kernel\n");
    saver_.start(bin_.path());
    ASSERT_NE(saver_.wait_output("TavLogKmsgTask"), std::string::npos);
    std::this_thread::sleep_for(kQuietWindow);
    EXPECT_EQ(kernel_backlog(), 22);
    EXPECT_FALSE(fs::exists(root_paths().logNew));
    // The setting is read before every pass: switching it on is enough.
    device_log("ON");
    ASSERT_TRUE(saved("<6>kept in the kernel\n"));
    quit();
}

TEST_F(KmsgSaverE2E, NoCardNoSavingUntilTheCardComes)
{
    card_in(false);
    kernel_says("<6>waiting for a card\n");
    saver_.start(bin_.path());
    ASSERT_NE(saver_.wait_output("TavLogKmsgTask"), std::string::npos);
    std::this_thread::sleep_for(kQuietWindow);
    EXPECT_EQ(kernel_backlog(), 22);
    EXPECT_FALSE(fs::exists(root_paths().logNew));
    card_in(true);
    ASSERT_TRUE(saved("<6>waiting for a card\n"));
    quit();
}

TEST_F(KmsgSaverE2E, CardRemovedOrFolderGoneWhileSavingThenBack)
{
    saver_.start(bin_.path());
    kernel_says("<6>one\n");
    ASSERT_TRUE(saved("<6>one\n"));

    // Card removed: nothing is read, so nothing is lost.
    card_in(false);
    std::this_thread::sleep_for(kQuietWindow); // a pass that already tested the card has ended
    kernel_says("<6>two\n");
    std::this_thread::sleep_for(kQuietWindow);
    EXPECT_EQ(kernel_backlog(), 7);
    card_in(true);
    ASSERT_TRUE(saved("<6>two\n"));

    // Folder gone: the append fails, the pass ends, the daemon keeps running
    // and keeps the bytes it read until the folder is back.
    fs::remove_all(root_paths().card);
    kernel_says("<6>three\n");
    ASSERT_TRUE(eventually([&] { return kernel_backlog() == 0; }));
    fs::create_directories(root_paths().card);
    kernel_says("<6>four\n");
    ASSERT_TRUE(saved("<6>four\n"));
    EXPECT_EQ(log_new(), "<6>three\n<6>four\n");
    quit();
}

struct StopCase {
    const char *name;
    const char *text;
};

void PrintTo(const StopCase &c, std::ostream *os)
{
    *os << c.name;
}

class KmsgSaverStop : public KmsgSaverE2E, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(KmsgSaverStop, PausesSoonAndStartResumes)
{
    saver_.start(bin_.path());
    kernel_says("<6>before\n");
    ASSERT_TRUE(saved("<6>before\n"));

    ASSERT_TRUE(saver_.send(GetParam().text));
    const size_t stop_at = saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_STOP\n");
    ASSERT_NE(stop_at, std::string::npos) << saver_.output();
    const size_t exit_at = saver_.wait_output(":exit\r\n", stop_at);
    ASSERT_NE(exit_at, std::string::npos) << saver_.output();
    EXPECT_EQ(saver_.output().find("EKMSG_SAVE_MSG_START"), std::string::npos);
    // The pause request takes 100 to 400 ms by its own running clock; 2 s
    // leaves room for a loaded machine and still shows it does not wait for
    // the 3 s between passes.
    const std::string out = saver_.output();
    const std::string enter_line = line_with(out, "m Tav_Dbg_StopLogKmsg", stop_at);
    const std::string exit_line = line_with(out, ":exit\r", stop_at);
    const std::string shape = "\033[0;35m[####-##-## ##:##:## ######.#][INF]\033[m Tav_Dbg_StopLogKmsg + :";
    ASSERT_TRUE(matches_shape(enter_line, shape + "enter\r")) << enter_line;
    ASSERT_TRUE(matches_shape(exit_line, shape + "exit\r")) << exit_line;
    EXPECT_LE(running_tenths(exit_line) - running_tenths(enter_line), 20);

    std::this_thread::sleep_for(1s); // a pass already under way when the request returned has ended
    const std::string paused_line = "<6>while paused\n";
    kernel_says(paused_line);
    std::this_thread::sleep_for(kQuietWindow);
    EXPECT_EQ(kernel_backlog(), static_cast<int>(paused_line.size()));
    EXPECT_EQ(log_new().find("while paused"), std::string::npos);

    ASSERT_TRUE(saver_.send("Start\n"));
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_START\n", exit_at), std::string::npos);
    ASSERT_NE(saver_.wait_output("[WAR]\033[m Tav_Dbg_StartLogKmsg", exit_at), std::string::npos);
    EXPECT_NE(saver_.output().find(" :allready running...\n", exit_at), std::string::npos);
    ASSERT_TRUE(saved("<6>while paused\n"));
    quit();
}

INSTANTIATE_TEST_SUITE_P(Words, KmsgSaverStop,
                         ::testing::Values(StopCase{"Stop", "Stop\n"},
                                           StopCase{"StartStop_counts_as_Stop", "StartStop"}),
                         [](const ::testing::TestParamInfo<StopCase> &param_info) {
                             return std::string(param_info.param.name);
                         });

struct LevelCase {
    int level;
    bool war;
    bool inf;
};

void PrintTo(const LevelCase &c, std::ostream *os)
{
    *os << "level " << c.level;
}

class KmsgSaverLevel : public KmsgSaverE2E, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(KmsgSaverLevel, StartWhileRunningWarnsFromLevelTwo)
{
    print_level(GetParam().level);
    saver_.start(bin_.path());
    ASSERT_TRUE(saver_.send("Start\n"));
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_START\n"), std::string::npos);
    if (GetParam().inf) {
        // The task's first line comes from the other thread; on a busy machine
        // it may not be out yet when "Quit" ends the process.
        ASSERT_NE(saver_.wait_output("[INF]\033[m TavLogKmsgTask"), std::string::npos) << saver_.output();
    }
    quit();
    const std::string out = saver_.output();
    EXPECT_EQ(out.find("[WAR]\033[m Tav_Dbg_StartLogKmsg") != std::string::npos, GetParam().war) << out;
    EXPECT_EQ(out.find(" :allready running...\n") != std::string::npos, GetParam().war) << out;
    EXPECT_EQ(out.find("[INF]") != std::string::npos, GetParam().inf) << out;
    EXPECT_EQ(out.find("[DBG]"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Levels, KmsgSaverLevel,
                         ::testing::Values(LevelCase{1, false, false}, LevelCase{2, true, false},
                                           LevelCase{3, true, true}),
                         [](const ::testing::TestParamInfo<LevelCase> &param_info) {
                             return "level" + std::to_string(param_info.param.level);
                         });

TEST_F(KmsgSaverE2E, PwrOffSavesAtOnceWhilePausedThenEverySecond)
{
    saver_.start(bin_.path());
    kernel_says("<6>boot\n");
    ASSERT_TRUE(saved("<6>boot\n"));
    ASSERT_TRUE(saver_.send("Stop\n"));
    const size_t exit_at = saver_.wait_output(":exit\r\n");
    ASSERT_NE(exit_at, std::string::npos);
    std::this_thread::sleep_for(1s);

    // Paused, yet "PwrOff" saves on the spot (a verbose pass on the main thread).
    kernel_says("<6>power key\n");
    ASSERT_TRUE(saver_.send("PwrOff\n"));
    const size_t pwroff_at = saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_PWROFF\n", exit_at);
    ASSERT_NE(pwroff_at, std::string::npos);
    ASSERT_TRUE(saved("<6>power key\n"));
    EXPECT_NE(saver_.wait_output(":MountDev=1!\n", pwroff_at), std::string::npos) << saver_.output();

    // The periodic passes stay paused.
    kernel_says("<6>still paused\n");
    std::this_thread::sleep_for(kQuietWindow);
    EXPECT_EQ(kernel_backlog(), 16);

    // Resumed, the passes come every second: four lines written one after the
    // other's saving take about 4 s (about 12 s at the usual 3 s).
    ASSERT_TRUE(saver_.send("Start\n"));
    ASSERT_TRUE(saved("<6>still paused\n"));
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        const std::string line = "<6>tick " + std::to_string(i) + "\n";
        kernel_says(line);
        ASSERT_TRUE(saved(line));
    }
    const Seconds took = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(took.count(), 9.0);
    quit();
}

TEST_F(KmsgSaverE2E, CurrentFileMovesToOldPastFiveMebibytesInTheSamePass)
{
    const std::string big(5242880 - 5, 'k');
    write_whole_file(root_paths().logNew, big);
    write_whole_file(root_paths().logOld, "previous old file\n");
    kernel_says("<6>over the top\n"); // 16 bytes: 5 242 891 in all
    saver_.start(bin_.path());
    ASSERT_TRUE(eventually([] { return !fs::exists(root_paths().logNew); }));
    ASSERT_NE(saver_.wait_output(":switch kmsg file!\n"), std::string::npos);
    EXPECT_EQ(fs::file_size(root_paths().logOld), 5242880u + 11u);
    EXPECT_EQ(read_whole_file(root_paths().logOld), big + "<6>over the top\n");
    // The next append starts a new current file.
    kernel_says("<6>fresh\n");
    ASSERT_TRUE(saved("<6>fresh\n"));
    EXPECT_EQ(log_new(), "<6>fresh\n");
    quit();
}

struct StaleCase {
    const char *name;
    bool fifo;
};

void PrintTo(const StaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class KmsgSaverStale : public KmsgSaverE2E, public ::testing::WithParamInterface<StaleCase>
{
};

TEST_P(KmsgSaverStale, EntryLeftAtTheFifoPathIsReplaced)
{
    const std::string &fifo = root_paths().fifo;
    const std::string keep = bin_.file("old-fifo");
    ino_t stale = 0;
    if (GetParam().fifo) {
        ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
        ASSERT_EQ(link(fifo.c_str(), keep.c_str()), 0); // keeps its inode number taken
        struct stat st {
        };
        ASSERT_EQ(stat(fifo.c_str(), &st), 0);
        stale = st.st_ino;
    } else {
        write_whole_file(fifo, "Quit\n");
    }
    saver_.start(bin_.path());
    ASSERT_TRUE(saver_.send("Stop\n", stale));
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_STOP\n"), std::string::npos);
    struct stat st {
    };
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_NE(st.st_ino, stale);
    // Owner and group only.
    EXPECT_EQ(st.st_mode & 0007, 0u);
    quit();
}

INSTANTIATE_TEST_SUITE_P(Entries, KmsgSaverStale,
                         ::testing::Values(StaleCase{"stale_fifo", true}, StaleCase{"regular_file", false}),
                         [](const ::testing::TestParamInfo<StaleCase> &param_info) {
                             return std::string(param_info.param.name);
                         });

TEST_F(KmsgSaverE2E, BadInputNeitherCrashesNorSpins)
{
    saver_.start(bin_.path());
    // The first writer opens and closes without a word.
    ASSERT_TRUE(saver_.open_and_close());
    // Garbage, a long text without a word, a word in pieces.
    std::string garbage;
    for (int i = 0; i < 300; ++i) {
        garbage += static_cast<char>((i * 73 + 5) & 0xff);
    }
    ASSERT_TRUE(saver_.send(garbage));
    ASSERT_TRUE(saver_.send(std::string(200, 'x')));
    ASSERT_TRUE(saver_.send("Sta"));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(saver_.send("rt"));
    ASSERT_TRUE(saver_.open_and_close());

    // No writer now: every poll returns at once, and the 50 ms sleep keeps the
    // daemon near idle. A spinning loop would use the whole 3 s.
    const long hz = sysconf(_SC_CLK_TCK);
    const long before = saver_.cpu_ticks();
    std::this_thread::sleep_for(3s);
    const long used = saver_.cpu_ticks() - before;
    EXPECT_LT(used, hz / 2) << used << " ticks in 3 s";

    // Still listening and saving.
    kernel_says("<6>after the noise\n");
    ASSERT_TRUE(saved("<6>after the noise\n"));
    quit();
}

// Card file names taken by symbolic links: the daemon's writes go through
// neither. The current file's link points at a file outside the card.
TEST_F(KmsgSaverE2E, LinkAtTheCurrentFileIsNotFollowed)
{
    const std::string target = bin_.file("target");
    write_whole_file(target, "target\n");
    ASSERT_EQ(symlink(target.c_str(), root_paths().logNew.c_str()), 0);
    kernel_says("<6>not through the link\n");
    saver_.start(bin_.path());
    // The first pass's append is refused; its bytes wait for a usable file.
    ASSERT_NE(saver_.wait_output(":error!\n"), std::string::npos) << saver_.output();
    ASSERT_TRUE(saver_.send("Start\n")); // marks the files hidden again
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_START\n"), std::string::npos);
    EXPECT_EQ(read_whole_file(target), "target\n");
    EXPECT_TRUE(fs::is_symlink(root_paths().logNew));
    // The link gone, the kept bytes are saved.
    fs::remove(root_paths().logNew);
    ASSERT_TRUE(saved("<6>not through the link\n"));
    EXPECT_EQ(read_whole_file(target), "target\n");
    quit();
}

// The old file's name is a link to a folder: the rotation replaces the link
// instead of moving the current file into the folder.
TEST_F(KmsgSaverE2E, RotationReplacesALinkAtTheOldFile)
{
    const std::string folder = bin_.file("folder");
    fs::create_directories(folder);
    ASSERT_EQ(symlink(folder.c_str(), root_paths().logOld.c_str()), 0);
    const std::string big(5242880 - 5, 'k');
    write_whole_file(root_paths().logNew, big);
    kernel_says("<6>over the top\n");
    saver_.start(bin_.path());
    ASSERT_NE(saver_.wait_output(":switch kmsg file!\n"), std::string::npos) << saver_.output();
    ASSERT_TRUE(eventually([] { return !fs::exists(root_paths().logNew); }));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::is_symlink(root_paths().logOld));
    EXPECT_EQ(read_whole_file(root_paths().logOld), big + "<6>over the top\n");
    quit();
}

// A second daemon finds the first one's FIFO in use: it says so in one line
// and ends, and the first one goes on answering its FIFO.
TEST_F(KmsgSaverE2E, SecondDaemonEndsAndLeavesTheFirstAlone)
{
    saver_.start(bin_.path());
    ASSERT_TRUE(saver_.send("Start\n"));
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_START\n"), std::string::npos);
    struct stat before {
    };
    ASSERT_EQ(lstat(root_paths().fifo.c_str(), &before), 0);

    SaverProcess second;
    second.start(bin_.path());
    EXPECT_EQ(second.wait_exit(Seconds(15)), 1);
    const std::string out = second.output();
    EXPECT_TRUE(matches_shape(out, "TavKmsgFifoInUse:+ " + root_paths().fifo +
                                       " is in use by another reader, exit.\n"))
        << out;

    struct stat after {
    };
    ASSERT_EQ(lstat(root_paths().fifo.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    const size_t mark = saver_.output().size();
    ASSERT_TRUE(saver_.send("Stop\n"));
    EXPECT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_STOP\n", mark), std::string::npos)
        << saver_.output();
    // Each word is read before the next is sent: two words in the FIFO at once are one read,
    // which takes the first (a slow machine, or the emulator, gets there).
    const size_t restart = saver_.output().size();
    ASSERT_TRUE(saver_.send("Start\n"));
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_START\n", restart), std::string::npos)
        << saver_.output();
    kernel_says("<6>first still here\n");
    ASSERT_TRUE(saved("<6>first still here\n"));
    quit();
}

// The power-off sequence while a save pass hangs in the card test ("df" stuck
// on a dying card): "PwrOff" gives up waiting for the pass and "Quit" still
// ends the daemon, each wait bounded by KMSG_HOLD_WAIT_MS (2 s).
TEST_F(KmsgSaverE2E, PwrOffThenQuitEndWhileAPassHangs)
{
    const std::string hang = bin_.file("hang");
    const std::string started = bin_.file("df-started");
    // The stuck "df" ends by itself after a minute at most, and at once when the
    // test removes the flag (at its end, passed or failed).
    write_whole_file(bin_.file("df"), "#!/bin/sh\n"
                                      "if [ -e '" +
                                          hang +
                                          "' ]; then\n"
                                          "  touch '" +
                                          started +
                                          "'\n"
                                          "  n=0\n"
                                          "  while [ -e '" +
                                          hang +
                                          "' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n+1)); done\n"
                                          "fi\n"
                                          "echo '/dev/mmcblk0p1 30000000 100 29999900 1% /mnt/mmc'\n");
    hang_flag_ = hang;
    kernel_says("<6>boot\n");
    saver_.start(bin_.path());
    ASSERT_TRUE(saved("<6>boot\n"));
    write_whole_file(hang, "");
    // The next periodic pass holds the pass lock in its card test.
    ASSERT_TRUE(eventually([&] { return fs::exists(started); }));
    const size_t mark = saver_.output().size();
    ASSERT_TRUE(saver_.send("PwrOff\n"));
    ASSERT_NE(saver_.wait_output("TavKmsgGetMsg EKMSG_SAVE_MSG_PWROFF\n", mark), std::string::npos);
    ASSERT_TRUE(saver_.send("Quit\n"));
    // Ended, not yet reaped: the stuck card test's shells still hold the daemon's
    // output open, and collecting it would wait for them.
    const bool ended = eventually(
        [&] {
            siginfo_t info{};
            return waitid(P_PID, static_cast<id_t>(saver_.pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                   info.si_pid == saver_.pid();
        },
        Seconds(15));
    fs::remove(hang);
    EXPECT_TRUE(ended) << "the daemon did not end within 15 s";
    EXPECT_EQ(saver_.wait_exit(), 0) << saver_.output();
    const std::string out = saver_.output();
    EXPECT_NE(out.find("TavKmsgGetMsg EKMSG_SAVE_MSG_QUIT\nkmsg saver exit\n", mark), std::string::npos)
        << out;
}

} // namespace
