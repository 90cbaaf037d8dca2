// Captures what the code under test prints on standard output (file descriptor 1),
// from any thread, into a string.
#ifndef TESTS_STDOUT_CAPTURE_H
#define TESTS_STDOUT_CAPTURE_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

class StdoutCapture
{
  public:
    StdoutCapture()
    {
        fflush(stdout);
        file_ = memfd_create("stdout_capture", MFD_CLOEXEC);
        saved_ = dup(1);
        dup2(file_, 1);
    }
    ~StdoutCapture()
    {
        restore();
        close(file_);
    }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Everything printed since the capture began; stops the capture.
    std::string take()
    {
        restore();
        return read_all();
    }

    // Everything printed so far, the capture going on (for waiting on another thread's line).
    std::string peek()
    {
        fflush(stdout);
        return read_all();
    }

  private:
    std::string read_all()
    {
        std::string out;
        char buf[4096];
        off_t off = 0;
        for (;;) {
            const ssize_t n = pread(file_, buf, sizeof buf, off);
            if (n <= 0) {
                break;
            }
            out.append(buf, static_cast<size_t>(n));
            off += n;
        }
        return out;
    }

    void restore()
    {
        if (saved_ >= 0) {
            fflush(stdout);
            dup2(saved_, 1);
            close(saved_);
            saved_ = -1;
        }
    }
    int file_ = -1;
    int saved_ = -1;
};

#endif
