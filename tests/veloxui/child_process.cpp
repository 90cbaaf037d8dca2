// Starting, watching and stopping the programs of an end-to-end run.
#include "child_process.h"

#include "test_spawn.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a program with its output going to a file, polls it without blocking, and ends it by
// signal. pid_ is positive only between a successful start and the moment the end is collected, so
// every method tests it first. running() and stop() hand the wait status to reap(), which keeps
// the result in status_ and clears pid_. wait() is a loop over running(), and run_program() puts
// start, wait and a forced stop together for short commands.
extern char **environ;

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        stop(SIGKILL, std::chrono::milliseconds(2000));
    }
    // What the program started itself, even after the program ended.
    velox_test_end_group(group_);
}

bool ChildProcess::start(const std::vector<std::string> &argv, const std::string &output_path,
                         const std::vector<std::string> &extra_env)
{
    output_path_ = output_path;
    std::vector<std::string> args = argv;
    std::vector<char *> cargv;
    for (std::string &a : args) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);

    std::vector<std::string> env_store = extra_env;
    std::vector<char *> cenv;
    for (char **e = environ; *e != nullptr; ++e) {
        cenv.push_back(*e);
    }
    for (std::string &e : env_store) {
        cenv.push_back(e.data());
    }
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Error output shares the descriptor just opened, and so its file position. Two separate opens
    // would let the streams overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int rc = velox_test_spawn(&pid_, cargv[0], &actions, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        return false;
    }
    status_ = -1;
    group_ = pid_;
    return true;
}

void ChildProcess::reap(int wait_status)
{
    if (WIFEXITED(wait_status)) {
        status_ = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        // SIGKILL, number 9, gives 137.
        status_ = 128 + WTERMSIG(wait_status);
    } else {
        status_ = -1;
    }
    // Once collected, the number may belong to another process, so nothing may signal or wait for
    // it again.
    pid_ = -1;
}

bool ChildProcess::running()
{
    if (pid_ <= 0) {
        return false;
    }
    int ws = 0;
    if (waitpid(pid_, &ws, WNOHANG) == pid_) {
        reap(ws);
        return false;
    }
    return true;
}

int ChildProcess::wait(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() >= end) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

int ChildProcess::stop(int signal, std::chrono::milliseconds timeout)
{
    if (!running()) {
        return status_;
    }
    kill(pid_, signal);
    // A -1 from wait() can also be a kept status, so pid_ tells whether the program really still
    // runs. The waitpid below may block because SIGKILL cannot be caught.
    if (wait(timeout) == -1 && pid_ > 0) {
        kill(pid_, SIGKILL);
        int ws = 0;
        waitpid(pid_, &ws, 0);
        reap(ws);
    }
    return status_;
}

std::string ChildProcess::output() const
{
    std::ifstream in(output_path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int run_program(const std::vector<std::string> &argv, const std::string &output_path,
                std::chrono::milliseconds timeout)
{
    ChildProcess p;
    if (!p.start(argv, output_path)) {
        return -1;
    }
    const int status = p.wait(timeout);
    if (status == -1) {
        p.stop(SIGKILL, std::chrono::milliseconds(1000));
        return -1;
    }
    return status;
}
