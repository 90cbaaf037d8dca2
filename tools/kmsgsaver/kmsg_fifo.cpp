// The control FIFO: made anew at the first poll, then read for a control word at every poll.
#include "kmsg_fifo.h"

#include "kmsg_paths.h"
#include "kmsg_words.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

int s_pipe_fd_r = -1;

// The failure the last poll reported (0: none). The poll is retried every 50 ms,
// so a failure is said once and again only after the situation has changed.
int s_LastFifoFailure = 0;

bool FirstReport(int failure)
{
    const bool first = failure != s_LastFifoFailure;
    s_LastFifoFailure = failure;
    return first;
}

} // namespace

int TavKmsgFifoInUse(void)
{
    const char *path = TavKmsgPaths().fifo;
    struct stat st {
    };
    if (lstat(path, &st) != 0 || !S_ISFIFO(st.st_mode)) {
        return 0;
    }
    // Opening for writing without waiting succeeds only while someone reads
    // (ENXIO otherwise). Closing again at once is harmless to that reader: its
    // read sees no writer and returns nothing.
    const int fd = open(path, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    close(fd);
    printf("%s:%d %s is in use by another reader, exit.\n", __func__, __LINE__, path);
    fflush(stdout);
    return 1;
}

int TavKmsgGetMsg(void)
{
    char buf[KMSG_FIFO_READ_SIZE + 1] = {}; // room for the terminator behind the bytes read
    const char *path = TavKmsgPaths().fifo;

    if (s_pipe_fd_r == -1) {
        // A FIFO another saver listens on stays: removing it would cut that one off.
        if (TavKmsgFifoInUse()) {
            return KMSG_FIFO_IN_USE;
        }
        // Whatever an earlier run left here (a FIFO, a file, a dangling link) goes.
        struct stat st {
        };
        if (lstat(path, &st) == 0 && remove(path) != 0) {
            if (FirstReport(-1)) {
                printf("%s:%d removed %s.", __func__, __LINE__, path);
                fflush(stdout);
            }
            return -1;
        }
        if (mkfifo(path, KMSG_FIFO_MODE) != 0) {
            if (FirstReport(-2)) {
                printf("%s:%d Could not create fifo %s\n", __func__, __LINE__, path);
            }
            return -2;
        }
        // Blocks until the first writer opens the FIFO.
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return -3;
        }
        s_pipe_fd_r = fd;
        s_LastFifoFailure = 0;
    }

    ssize_t n;
    do {
        n = read(s_pipe_fd_r, buf, KMSG_FIFO_READ_SIZE);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        return EKMSG_SAVE_MSG_NONE; // no writer, or nothing written
    }
    return TavKmsgFindWord(buf);
}

void TavKmsgCloseFifo(void)
{
    if (s_pipe_fd_r >= 0) {
        close(s_pipe_fd_r);
    }
    s_pipe_fd_r = -1;
    s_LastFifoFailure = 0;
}
