// File helpers: non-blocking device reads, all-or-nothing appends, sizes and
// the hidden mark of files on the memory card.
#include "tav_comm.h"

#include "comm_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <unistd.h>

using tav_comm::FdGuard;

namespace
{

int open_retry(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens a file on the card without following a symbolic link at its name and
// without waiting (a FIFO planted there would block a plain open), and keeps
// the descriptor only when it is a regular file: a link could point the
// daemon's writes at any file it may write, a device or FIFO could hang it.
int open_card_file(const char *path, int flags, mode_t mode = 0)
{
    FdGuard fd(open_retry(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (fd.get() < 0) {
        return -1;
    }
    struct stat st {
    };
    if (fstat(fd.get(), &st) != 0) {
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // Writes to a regular file never wait; the flag only guarded the open.
    const int fl = fcntl(fd.get(), F_GETFL);
    if (fl < 0 || fcntl(fd.get(), F_SETFL, fl & ~O_NONBLOCK) != 0) {
        return -1;
    }
    const int kept = fd.get();
    fd.release();
    return kept;
}

} // namespace

extern "C" int Tav_Comm_ReadDev_NonBlock(const char *path, void *buf, int max)
{
    if (path == nullptr || buf == nullptr || max <= 0) {
        return -1;
    }
    FdGuard fd(open_retry(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return -1;
    }
    ssize_t n;
    do {
        n = read(fd.get(), buf, static_cast<size_t>(max));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
    return static_cast<int>(n);
}

extern "C" int Tav_Comm_AppendFile(const char *path, const void *data, int count)
{
    if (path == nullptr || count < 0 || (data == nullptr && count > 0)) {
        return -1;
    }
    FdGuard fd(open_card_file(path, O_WRONLY | O_APPEND | O_CREAT, 0666));
    if (fd.get() < 0) {
        return -1;
    }
    struct stat before {
    };
    if (fstat(fd.get(), &before) != 0) {
        return -1;
    }
    const auto *p = static_cast<const unsigned char *>(data);
    size_t left = static_cast<size_t>(count);
    while (left > 0) {
        const ssize_t n = write(fd.get(), p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Disk full or the card went away: take back the part that was written
            // so that the file never holds a torn record.
            (void)ftruncate(fd.get(), before.st_size);
            return -1;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return fd.close_now() == 0 ? 0 : -1;
}

extern "C" long long Tav_Comm_GetFileSize(const char *path)
{
    struct stat st {
    };
    if (path == nullptr || stat(path, &st) != 0) {
        return -1;
    }
    return static_cast<long long>(st.st_size);
}

extern "C" int Tav_Comm_SetFileHide(const char *path, int hide)
{
    if (path == nullptr) {
        return -1;
    }
    FdGuard fd(open_card_file(path, O_RDONLY));
    if (fd.get() < 0) {
        return -1;
    }
    struct statfs fs {
    };
    if (fstatfs(fd.get(), &fs) != 0) {
        return -1;
    }
    if (fs.f_type != MSDOS_SUPER_MAGIC) {
        return 0; // a dot at the start of the name already hides the file here
    }
    __u32 attr = 0;
    if (ioctl(fd.get(), FAT_IOCTL_GET_ATTRIBUTES, &attr) != 0) {
        return -1;
    }
    const __u32 wanted = hide != 0 ? (attr | ATTR_HIDDEN) : (attr & ~static_cast<__u32>(ATTR_HIDDEN));
    if (wanted == attr) {
        return 0;
    }
    return ioctl(fd.get(), FAT_IOCTL_SET_ATTRIBUTES, &wanted) == 0 ? 0 : -1;
}
