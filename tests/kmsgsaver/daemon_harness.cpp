// Starting the relocated kmsgsaver, feeding its FIFO and collecting its output.
#include "daemon_harness.h"

#include "test_spawn.h"
#include "velox_config.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the daemon as a child process whose stdout and stderr share one pipe. start() spawns it and
// hands the read end to a thread, which appends to out_ under lock_ and wakes wait_output(). Input
// goes the other way: send() and open_and_close() both reach the FIFO through open_fifo(), which
// retries until a reader is there. wait_exit() or the destructor reaps the child and joins the
// thread, which ends only at the pipe's end of file.
extern char **environ;

const RootPaths &root_paths()
{
    static const RootPaths paths = {
        VELOX_PATH("/tmp/kmsg_fifo"),
        VELOX_PATH("/proc/kmsg"),
        VELOX_PATH("/mnt/mmc"),
        VELOX_PATH("/mnt/mmc/.kmsg_new.txt"),
        VELOX_PATH("/mnt/mmc/.kmsg_old.txt"),
        VELOX_PATH("/tmp/tav_print_level"),
    };
    return paths;
}

SaverProcess::~SaverProcess()
{
    if (pid_ > 0) {
        // The daemon and what it started (df, sync), even after the daemon itself ended.
        velox_test_end_group(pid_);
        // After wait_exit() has reaped the child, its pid no longer belongs to it, so it must not
        // be waited for again.
        if (!reaped_) {
            waitpid(pid_, nullptr, 0);
        }
    }
    if (reader_.joinable()) {
        reader_.join();
    }
}

void SaverProcess::start(const std::string &bin_dir)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates lose O_CLOEXEC, so the child keeps the pipe only as its stdout and stderr.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);

    const char *path = getenv("PATH");
    std::vector<std::string> env_text;
    // The inherited PATH is dropped so that the one added below, with bin_dir searched first, is
    // the only one.
    for (char **e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("PATH=", 0) != 0) {
            env_text.emplace_back(*e);
        }
    }
    env_text.push_back("PATH=" + bin_dir + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    // These pointers lead into env_text, which must not change from here until the spawn.
    std::vector<char *> env;
    for (auto &e : env_text) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    std::string program = KMSGSAVER_BIN;
    char *argv[] = {program.data(), nullptr};
    if (velox_test_spawn(&pid_, program.c_str(), &actions, argv, env.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With this write end left open, the reader would never see end of file and joining it would
    // hang.
    close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { collect(fd); });
}

void SaverProcess::collect(int fd)
{
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof(buf));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        std::lock_guard<std::mutex> guard(lock_);
        out_.append(buf, static_cast<size_t>(n));
        grew_.notify_all();
    }
    close(fd);
}

// Returns the offset just past the match, fit to be the next call's from: a 5-character needle
// found at 10 gives 15. A timeout gives npos.
size_t SaverProcess::wait_output(const std::string &needle, size_t from, Seconds timeout)
{
    std::unique_lock<std::mutex> guard(lock_);
    size_t at = std::string::npos;
    grew_.wait_for(guard, timeout, [&] {
        at = out_.find(needle, from);
        return at != std::string::npos;
    });
    return at == std::string::npos ? at : at + needle.size();
}

std::string SaverProcess::output()
{
    std::lock_guard<std::mutex> guard(lock_);
    return out_;
}

int SaverProcess::open_fifo(ino_t stale_fifo)
{
    int fd = -1;
    const std::string &path = root_paths().fifo;
    eventually([&] {
        struct stat st {
        };
        // Until a first open succeeds, a FIFO with the stale inode counts as a leftover from
        // before this daemon.
        if (lstat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode) ||
            (!fifo_seen_ && st.st_ino == stale_fifo)) {
            return false;
        }
        // Succeeds only while the daemon has the FIFO open (or is opening it) for reading.
        fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0;
    });
    if (fd >= 0) {
        fifo_seen_ = true;
    }
    return fd;
}

bool SaverProcess::send(const std::string &text, ino_t stale_fifo)
{
    const int fd = open_fifo(stale_fifo);
    if (fd < 0) {
        return false;
    }
    // A short write counts as failure too.
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

bool SaverProcess::open_and_close()
{
    const int fd = open_fifo(0);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

int SaverProcess::wait_exit(Seconds timeout)
{
    int status = 0;
    const bool ended = eventually(
        [&] {
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            return r == pid_;
        },
        timeout);
    if (!ended) {
        return -1;
    }
    reaped_ = true;
    if (reader_.joinable()) {
        // Once the reader has ended, output() holds everything written to the pipe.
        reader_.join();
    }
    // Death by a signal is reported shell-style: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long SaverProcess::cpu_ticks() const
{
    // The name may itself contain parentheses, hence the search for the last one.
    const std::string text = read_whole_file("/proc/" + std::to_string(pid_) + "/stat");
    // Fields after the command name in parentheses; utime and stime are fields 14 and 15.
    const size_t close_paren = text.rfind(')');
    if (close_paren == std::string::npos) {
        return -1;
    }
    // Skipping ") " makes the first word read field 3, where the loop starts counting.
    std::istringstream fields(text.substr(close_paren + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            utime = std::stol(field);
        } else if (i == 15) {
            stime = std::stol(field);
        }
    }
    return utime + stime;
}
