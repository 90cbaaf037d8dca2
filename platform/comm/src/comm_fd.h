// A descriptor that is closed on every path out of a scope.
#ifndef TAV_COMM_FD_H
#define TAV_COMM_FD_H

#include <unistd.h>

namespace tav_comm
{

class FdGuard
{
  public:
    explicit FdGuard(int fd = -1) : fd_(fd) {}
    FdGuard(const FdGuard &) = delete;
    FdGuard &operator=(const FdGuard &) = delete;
    ~FdGuard()
    {
        (void)close_now();
    }
    int get() const
    {
        return fd_;
    }
    // Gives the descriptor up without closing it.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes at once and reports the result (a delayed write error shows up here).
    int close_now()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd >= 0 ? close(fd) : 0;
    }

  private:
    int fd_;
};

} // namespace tav_comm

#endif
