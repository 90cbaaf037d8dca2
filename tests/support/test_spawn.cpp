// Starting programs from tests, natively or through the emulator, under the guard that ends
// them with the test program.
#include "test_spawn.h"

#include "test_emulator.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace
{

// The guard: bash (whose kill takes a process group) in a process group of its own (a terminal's Ctrl-C does
// not reach it) that reads one kill target a line (-pgid for a group, pid for a process) until the test
// program's end closes the pipe, then sends SIGKILL to every target. A plain shell rather
// than a fork of the test program: it needs no care about the test's threads and runs the
// same in a cross build, where the test program itself is emulated.
constexpr const char *kGuardScript = "trap '' INT TERM HUP; targets=; "
                                     "while read -r t; do targets=\"$targets $t\"; done; "
                                     "for t in $targets; do kill -KILL -- \"$t\" 2>/dev/null; done; exit 0";

std::mutex g_guard_mutex;
int g_guard_fd = -1; // write end of the guard's pipe; closed by the kernel when the test ends

// Starts the guard on first use; returns the descriptor its targets are written to, or -1.
int guard_fd_locked()
{
    if (g_guard_fd >= 0) {
        return g_guard_fd;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The guard outlives every other child: it must hold none of the test's descriptors.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    char *argv[] = {const_cast<char *>("bash"), const_cast<char *>("-c"), const_cast<char *>(kGuardScript),
                    nullptr};
    pid_t guard = -1;
    const int rc = posix_spawn(&guard, "/bin/bash", &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return -1;
    }
    // The guard is not waited for: it ends after the test program, and init reaps it.
    g_guard_fd = fds[1];
    return g_guard_fd;
}

// Hands one kill target to the guard. A write to a pipe of this size is atomic.
void guard_target(pid_t target)
{
    const std::lock_guard<std::mutex> lock(g_guard_mutex);
    const int fd = guard_fd_locked();
    if (fd < 0) {
        return;
    }
    const std::string line = std::to_string(target) + "\n";
    const ssize_t n = write(fd, line.data(), line.size());
    (void)n; // a guard that is gone leaves teardown to end the program, as before
}

// The emulator's command, without the empty entry that ends the generated list.
std::vector<std::string> emulator_command()
{
    const char *const args[] = {VELOX_TEST_EMULATOR_ARGS};
    return std::vector<std::string>(std::begin(args), std::end(args) - 1);
}

// The environment a started program gets: the caller's, with the test run's owner mark
// added when the caller's list lacks it (the mark is what the check after a run looks for).
std::vector<char *> marked_environment(char *const envp[], std::string &mark_store)
{
    std::vector<char *> env;
    bool marked = false;
    const std::string prefix = std::string(VELOX_TEST_OWNER_VAR) + "=";
    for (char *const *e = envp != nullptr ? envp : environ; *e != nullptr; ++e) {
        marked = marked || std::string(*e).rfind(prefix, 0) == 0;
        env.push_back(*e);
    }
    const char *owner = std::getenv(VELOX_TEST_OWNER_VAR);
    if (!marked && owner != nullptr) {
        mark_store = prefix + owner;
        env.push_back(mark_store.data());
    }
    env.push_back(nullptr);
    return env;
}

// posix_spawn(p) into a new process group, handed to the guard.
int spawn_guarded(pid_t *pid, const char *file, bool search_path, const posix_spawn_file_actions_t *actions,
                  char *const argv[], char *const envp[])
{
    std::string mark;
    std::vector<char *> env = marked_environment(envp, mark);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const int rc = search_path ? posix_spawnp(pid, file, actions, &attr, argv, env.data())
                               : posix_spawn(pid, file, actions, &attr, argv, env.data());
    posix_spawnattr_destroy(&attr);
    if (rc == 0) {
        guard_target(-*pid);
    }
    return rc;
}

} // namespace

bool velox_test_emulated()
{
    return !emulator_command().empty();
}

void velox_test_end_group(pid_t pid)
{
    if (pid > 0) {
        kill(-pid, SIGKILL);
    }
}

void velox_test_guard_pid(pid_t pid)
{
    if (pid > 0) {
        guard_target(pid);
    }
}

int velox_test_spawn_host(pid_t *pid, const char *file, const posix_spawn_file_actions_t *actions,
                          char *const argv[], char *const envp[])
{
    return spawn_guarded(pid, file, true, actions, argv, envp);
}

int velox_test_spawn(pid_t *pid, const char *program, const posix_spawn_file_actions_t *actions,
                     char *const argv[], char *const envp[])
{
    std::vector<std::string> words = emulator_command();
    if (words.empty()) {
        return spawn_guarded(pid, program, false, actions, argv, envp);
    }
    // A library to preload belongs to the emulated program, not to the emulator: it goes
    // to the program's environment through -E.
    std::vector<char *> host_env;
    for (char *const *e = envp; e != nullptr && *e != nullptr; ++e) {
        if (std::string(*e).rfind("LD_PRELOAD=", 0) == 0) {
            words.push_back("-E");
            words.push_back(*e);
        } else {
            host_env.push_back(*e);
        }
    }
    host_env.push_back(nullptr);
    // qemu-user: -0 sets the argv[0] the program sees, then the program and its arguments.
    const bool has_argv0 = argv != nullptr && argv[0] != nullptr;
    if (has_argv0) {
        words.push_back("-0");
        words.push_back(argv[0]);
    }
    words.push_back(program);
    if (has_argv0) {
        for (char *const *arg = argv + 1; *arg != nullptr; ++arg) {
            words.push_back(*arg);
        }
    }
    std::vector<char *> emulated_argv;
    for (std::string &w : words) {
        emulated_argv.push_back(w.data());
    }
    emulated_argv.push_back(nullptr);
    return spawn_guarded(pid, emulated_argv[0], false, actions, emulated_argv.data(),
                         envp != nullptr ? host_env.data() : nullptr);
}
