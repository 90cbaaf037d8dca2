// The programs a test starts end with the test program, however it ends, and the check
// after a run names and ends what is still running.
#include "test_spawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

namespace fs = std::filesystem;

// False once the process is gone or a zombie waiting to be reaped.
bool alive(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) {
        return false;
    }
    const std::size_t end_of_name = text.rfind(')');
    return end_of_name != std::string::npos && end_of_name + 2 < text.size() && text[end_of_name + 2] != 'Z';
}

bool gone_within(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (alive(pid)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

fs::path scratch(const std::string &name)
{
    const fs::path dir = fs::path(SPAWN_GUARD_WORK_DIR) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs a program to its end and returns its wait status: one of the project's programs
// (emulated in a cross build), or with host set one of the machine's.
int run(std::vector<std::string> words, bool host = false)
{
    std::vector<char *> argv;
    for (std::string &w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = host ? velox_test_spawn_host(&pid, argv[0], nullptr, argv.data(), environ)
                        : velox_test_spawn(&pid, argv[0], nullptr, argv.data(), environ);
    if (rc != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// How the test program ends: exit() as a library may call it, killed by a runner's time-out,
// or a crash.
class GuardEndsPrograms : public ::testing::TestWithParam<const char *>
{
};

TEST_P(GuardEndsPrograms, WhenTheTestProgramEnds)
{
    const fs::path pids = scratch(std::string("guard_") + GetParam()) / "pids";
    run({GUARD_PROBE_PROGRAM, pids.string(), GetParam()});
    std::ifstream in(pids);
    pid_t shell = 0;
    pid_t sleeper = 0;
    std::string ready;
    in >> shell >> sleeper >> ready;
    ASSERT_EQ(ready, "ready") << "the probe did not start its shell";
    // The shell was started by the probe in a group of its own; the sleep by the shell.
    EXPECT_TRUE(gone_within(shell, std::chrono::seconds(5))) << "shell " << shell << " outlived the probe";
    EXPECT_TRUE(gone_within(sleeper, std::chrono::seconds(5)))
        << "sleep " << sleeper << " outlived the probe";
    kill(shell, SIGKILL);
    kill(sleeper, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Ends, GuardEndsPrograms, ::testing::Values("exit", "kill", "abort"),
                         [](const auto &param_info) { return std::string(param_info.param); });

// The check after a run, on a folder of its own standing in for the build folder: a process
// carrying that folder's mark is named, ended and fails the check; without one it passes.
TEST(NoLeftovers, NamesAndEndsAProcessOfTheBuildAndPassesWithoutOne)
{
    const fs::path build = scratch("leftovers");
    const fs::path report = build / "report";
    const std::string check = NO_LEFTOVERS_SCRIPT;
    const std::string mark = std::string(VELOX_TEST_OWNER_VAR) + "=" + build.string();

    const std::string check_command = check + " '" + build.string() + "' > '" + report.string() + "' 2>&1";
    EXPECT_EQ(run({"/bin/sh", "-c", check_command}, true), 0);

    std::vector<std::string> env = {mark};
    char *argv[] = {const_cast<char *>("sleep"), const_cast<char *>("300"), nullptr};
    std::vector<char *> cenv;
    for (char **e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind(std::string(VELOX_TEST_OWNER_VAR) + "=", 0) != 0) {
            cenv.push_back(*e);
        }
    }
    cenv.push_back(env[0].data());
    cenv.push_back(nullptr);
    pid_t left = -1;
    ASSERT_EQ(velox_test_spawn_host(&left, "sleep", nullptr, argv, cenv.data()), 0);

    const int status = run({"/bin/sh", "-c", check_command}, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(report);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    EXPECT_NE(text.find("pid " + std::to_string(left) + ": sleep 300"), std::string::npos) << text;
    int left_status = 0;
    EXPECT_EQ(waitpid(left, &left_status, 0), left);
    EXPECT_TRUE(WIFSIGNALED(left_status) && WTERMSIG(left_status) == SIGKILL) << "the check ended it";
}

} // namespace
