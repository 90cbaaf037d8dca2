// Shell commands: /bin/sh -c with the standard output captured or left alone.
#include "tav_comm.h"

#include "comm_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using tav_comm::FdGuard;

namespace
{

int exit_code_of(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

int reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return exit_code_of(status);
}

// Starts /bin/sh -c cmd; when out_fd >= 0 it becomes the child's standard output.
// posix_spawn is used instead of fork so that a multi-threaded caller is safe.
// Every other descriptor of ours is close-on-exec, so the child gets no pipe
// end but its standard output. (No explicit close: when our standard output
// was closed, the pipe's read end may be descriptor 1, and closing it in the
// child would close the output just set up.)
int spawn_shell(const char *cmd, int out_fd, pid_t *pid)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    int rc = 0;
    if (out_fd >= 0) {
        rc = posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
    }
    if (rc == 0) {
        char sh[] = "/bin/sh";
        char dash_c[] = "-c";
        // The argument vector of posix_spawn is not const; the command is only read.
        char *argv[] = {sh, dash_c, const_cast<char *>(cmd), nullptr};
        rc = posix_spawn(pid, "/bin/sh", &actions, nullptr, argv, environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? 0 : -1;
}

} // namespace

extern "C" int Tav_Comm_SystemEx(const char *cmd)
{
    if (cmd == nullptr) {
        return -1;
    }
    pid_t pid = 0;
    if (spawn_shell(cmd, -1, &pid) != 0) {
        return -1;
    }
    return reap(pid);
}

extern "C" int Tav_Comm_Cmd(const char *cmd, char *out, int size)
{
    if (out != nullptr && size > 0) {
        out[0] = '\0';
    }
    if (cmd == nullptr || size < 0 || (out == nullptr && size > 0)) {
        return -1;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return -1;
    }
    FdGuard read_end(fds[0]);
    FdGuard write_end(fds[1]);
    pid_t pid = 0;
    if (spawn_shell(cmd, write_end.get(), &pid) != 0) {
        return -1;
    }
    (void)write_end.close_now(); // so the read below sees the end of the output

    size_t kept = 0;
    const size_t room = size > 0 ? static_cast<size_t>(size) - 1 : 0;
    char spill[256];
    for (;;) {
        char *dst = kept < room ? out + kept : spill;
        const size_t want = kept < room ? room - kept : sizeof(spill);
        const ssize_t n = read(read_end.get(), dst, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        if (dst != spill) {
            kept += static_cast<size_t>(n);
        }
    }
    if (size > 0) {
        out[kept] = '\0';
    }
    (void)read_end.close_now();
    return reap(pid);
}
