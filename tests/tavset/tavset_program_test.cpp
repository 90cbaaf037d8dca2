// The tavset program itself on the build's relocated store: argument lists
// against the exact standard output, errors on standard error, exit status 0.
#include "test_spawn.h"
#include "usage_text.h"
#include "velox_config.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the built tavset binary as a child process for each argument list and compares its exit
// status, standard output and standard error with fixed expectations. The spawning helper wires
// two pipes to the child, drains them to their end, then reaps the process and returns the three
// results together. The store on disk is the only state that passes from one run to the next, so
// the steps of a session depend on their order, and tests that store a key remove it or reset the
// store.
extern char **environ;

namespace
{

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Takes over fd and closes it at the end. An interrupted read is retried; another read error ends
// the loop and returns the text gathered so far.
std::string drain(int fd)
{
    std::string text;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Runs the program with argv[0] given separately from the file run.
Result tavset(const std::string &argv0, std::vector<std::string> args)
{
    int out[2];
    int err[2];
    // A pipe failure returns the default Result, whose status of -1 fails the callers' check for
    // 0.
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // argv needs writable char pointers, so the name is copied here and args is taken by value;
    // both must live until the spawn call returns.
    std::string name = argv0;
    std::vector<char *> argv{name.data()};
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = velox_test_spawn(&pid, TAVSET_PATH, &actions, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Result run;
    // End of file arrives only once no write end is open, which is why the parent closed its own
    // copies first. Draining comes before waitpid because a child with more output than a pipe
    // holds would block in write and not exit.
    run.out = drain(out[0]);
    run.err = drain(err[0]);
    int status = 0;
    // The status stays -1 when the spawn failed or a signal ended the child, so a crash can't pass
    // for exit status 0.
    if (rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

Result tavset(std::vector<std::string> args)
{
    return tavset("tavset", std::move(args));
}

const std::string kDefaults = "Camera.Menu.DeviceLog=OFF\n"
                              "Camera.Menu.ScreenSaver=OFF\n"
                              "Camera.Menu.VoiceLanguage=en_US\n";

enum class Err { none, line };

// The output must match exactly; err defaults to none, which demands an empty standard error.
struct Step {
    std::vector<std::string> args;
    std::string out;
    Err err = Err::none;
};

} // namespace

TEST(TavsetProgram, SessionOfCommands)
{
    // 1023 characters is the longest value accepted. The same text plus one character is refused,
    // and the get that follows prints nothing, so the refused set stored nothing.
    const std::string longest(1023, 'x');
    // Each row is a new process, so a get after a set also proves that the value reached the
    // store. A missing key prints nothing, while a stored empty value prints a bare newline.
    const std::vector<Step> steps = {
        {{"reset"}, ""},
        {{"show", "*"}, kDefaults},
        {{"get", "Camera.Menu.DeviceLog"}, "OFF\n"},
        {{"set", "Camera.Menu.DeviceLog", "ON"}, "set ok\n"},
        {{"get", "Camera.Menu.DeviceLog"}, "ON\n"},
        {{"show", "*Log"}, "Camera.Menu.DeviceLog=ON\n"},
        {{"set", "Wifi.Name", "my car"}, "set ok\n"},
        {{"show", "Camera.*"},
         "Camera.Menu.DeviceLog=ON\nCamera.Menu.ScreenSaver=OFF\nCamera.Menu.VoiceLanguage=en_US\n"},
        {{"get", "Wifi.Name"}, "my car\n"},
        {{"del", "Wifi.Name"}, ""},
        {{"get", "Wifi.Name"}, ""},
        {{"del", "Wifi.Name"}, ""},
        {{"save"}, ""},
        {{"crc"}, ""},
        {{"load"}, ""},
        {{"get", "Camera.Menu.DeviceLog"}, "ON\n"},
        {{"set", "bad key", "v"}, "", Err::line},
        {{"set", "long", longest + "x"}, "", Err::line},
        {{"get", "long"}, ""},
        {{"set", "long", longest}, "set ok\n"},
        {{"get", "long"}, longest + "\n"},
        {{"set", "empty", ""}, "set ok\n"},
        {{"get", "empty"}, "\n"},
        {{"SET", "k", "v"}, usage_text("tavset")},
        {{"get", "k", "extra"}, usage_text("tavset")},
        {{"reset"}, ""},
        {{"show", "*"}, kDefaults},
    };
    for (const Step &step : steps) {
        std::string line;
        for (const std::string &arg : step.args) {
            // Cutting arguments to 40 characters keeps the 1023-character values from flooding a
            // failure message.
            line += " [" + arg.substr(0, 40) + "]";
        }
        const Result run = tavset(step.args);
        EXPECT_EQ(run.status, 0) << line;
        EXPECT_EQ(run.out, step.out) << line;
        if (step.err == Err::none) {
            EXPECT_EQ(run.err, "") << line;
        } else {
            EXPECT_NE(run.err.find("tav_settings: "), std::string::npos) << line << ": " << run.err;
        }
    }
}

TEST(TavsetProgram, UsageNamesTheProgramAsInvoked)
{
    // The program run is TAVSET_PATH whatever argv0 says, so these names need not exist. The one
    // with %s shows that the name is printed as text, not used as a format.
    for (const std::string &argv0 : {std::string(TAVSET_PATH), std::string("tavset"),
                                     std::string("./x/../tavset"), std::string("odd name %s")}) {
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{}, {"help"}, {"set", "k"}, {"a", "b", "c", "d", "e"}}) {
            const Result run = tavset(argv0, args);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, usage_text(argv0)) << argv0 << " with " << args.size() << " arguments";
            EXPECT_EQ(run.err, "");
        }
    }
}

// Stored bytes reach a terminal only escaped; get gives the value back as it is
// (scripts read it), and a refused key is echoed escaped on one line.
TEST(TavsetProgram, ShowAndRefusalsEscapeControls)
{
    // Holds ESC and BEL controls, a backslash and a two-byte UTF-8 letter. Show writes the
    // controls as \x1B and \x07 and doubles the backslash, but leaves the UTF-8 bytes alone.
    const std::string value = "\x1b]0;owned\x07\x1b[2Jnet\\ caf\xc3\xa9";
    ASSERT_EQ(tavset({"set", "Wifi.Name", value}).out, "set ok\n");
    EXPECT_EQ(tavset({"show", "Wifi.*"}).out, "Wifi.Name=\\x1B]0;owned\\x07\\x1B[2Jnet\\\\ caf\xc3\xa9\n");
    EXPECT_EQ(tavset({"get", "Wifi.Name"}).out, value + "\n");
    const Result refused = tavset({"set", "k\x1b[2J\n", "v"});
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("invalid key \"k\\x1B[2J\\x0A\""), std::string::npos) << refused.err;
    tavset({"del", "Wifi.Name"});
}

// The files of a store that tavset creates are the owner's alone under the
// usual umask 022 (the store may hold a Wi-Fi key).
TEST(TavsetProgram, StoreFilesAreOwnerOnlyUnderUmask022)
{
    namespace fs = std::filesystem;
    const std::string db = std::string(VELOX_SETTINGS_DIR) + "/settings.db";
    // Old files would keep their old modes, so they are removed to make this test's runs create
    // them.
    for (const char *suffix : {"", "-wal", "-shm", ".bak"}) {
        fs::remove(db + suffix);
    }
    // The child inherits this umask. A file created with mode 0666 would come out as 0644, so 0600
    // below must be the program's doing. The old mask returns before the assertions, which may
    // leave the test early.
    const mode_t saved = umask(022);
    const Result set = tavset({"set", "Wifi.Key", "secret"});
    const Result save = tavset({"save"});
    umask(saved);
    EXPECT_EQ(set.out, "set ok\n");
    EXPECT_EQ(save.err, "");
    for (const char *suffix : {"", "-wal", ".bak"}) {
        struct stat st {
        };
        ASSERT_EQ(lstat((db + suffix).c_str(), &st), 0) << suffix;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << db << suffix;
    }
    // Covers whatever else lies in the directory, such as a -shm file, which the list above leaves
    // out because it need not exist.
    for (const auto &entry : fs::directory_iterator(VELOX_SETTINGS_DIR)) {
        EXPECT_EQ(entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << entry.path();
    }
    tavset({"reset"});
}
