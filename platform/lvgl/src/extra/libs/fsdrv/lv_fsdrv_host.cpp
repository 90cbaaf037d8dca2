// Drives on host folders: one backend (POSIX open/read/write/lseek and opendir) behind the two drive
// registrations of the configuration, LV_USE_FS_POSIX and LV_USE_FS_STDIO, each on its own folder.
#include "lv_fsdrv.h"

#if LV_USE_FS_POSIX || LV_USE_FS_STDIO

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../../../misc/lv_fs.h"
#include "../../../misc/lv_new.hpp"

namespace
{

/* A registered drive and the folder it stands for; the library hands the callbacks the address of drv. */
struct HostDrive {
    lv_fs_drv_t drv;
    const char *root;
};

const char *drive_root(const lv_fs_drv_t *drv)
{
    return reinterpret_cast<const HostDrive *>(drv)->root;
}

/* root + path, as the drive's folder and the path on the drive. */
std::string host_path(const char *root, const char *path)
{
    std::string full(root);
    full += path;
    return full;
}

/* A file-system result for an errno value. */
lv_fs_res_t res_from_errno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return LV_FS_RES_NOT_EX;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return LV_FS_RES_DENIED;
    case ENOSPC:
    case EDQUOT:
        return LV_FS_RES_FULL;
    case ENOMEM:
        return LV_FS_RES_OUT_OF_MEM;
    case EBUSY:
    case EAGAIN:
        return LV_FS_RES_BUSY;
    case EIO:
        return LV_FS_RES_HW_ERR;
    case EINVAL:
    case EBADF:
        return LV_FS_RES_INV_PARAM;
    default:
        return LV_FS_RES_UNKNOWN;
    }
}

/* LV_FS_RES_OK when ok, else the result for the current errno. */
lv_fs_res_t ok_or_errno(bool ok)
{
    if (ok) {
        return LV_FS_RES_OK;
    }
    return res_from_errno(errno);
}

lv_fs_res_t host_dir_read(lv_fs_drv_t *, void *dir_d, char *fn)
{
    auto *dir = static_cast<DIR *>(dir_d);
    fn[0] = '\0';
    for (;;) {
        errno = 0;
        // NOLINTNEXTLINE(concurrency-mt-unsafe) each open folder has its own stream, read by one thread
        const dirent *entry = readdir(dir);
        if (entry == nullptr) {
            return ok_or_errno(errno == 0);
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        // Folders are marked with a leading '/'; names are cut to fit a path buffer.
        const bool is_dir = entry->d_type == DT_DIR;
        const size_t room = LV_FS_MAX_PATH_LENGTH - 1 - (is_dir ? 1 : 0);
        size_t n = std::strlen(entry->d_name);
        if (n > room) {
            n = room;
        }
        size_t at = 0;
        if (is_dir) {
            fn[at++] = '/';
        }
        std::memcpy(fn + at, entry->d_name, n);
        fn[at + n] = '\0';
        return LV_FS_RES_OK;
    }
}

lv_fs_res_t host_dir_close(lv_fs_drv_t *, void *dir_d)
{
    return ok_or_errno(closedir(static_cast<DIR *>(dir_d)) == 0);
}

struct HostFile {
    int fd;
};

/* Mode of a file the drive creates: the owner writes, everyone reads. */
constexpr mode_t CREATE_MODE = 0644;

/* Opens a file to be written. A name planted on the card (a symbolic link, a FIFO, a
 * folder, a second name of another file) is refused rather than followed: a link is not
 * followed (O_NOFOLLOW), no open waits for a FIFO's reader (O_NONBLOCK), and the file is cut
 * only once it is known to be a regular file of its own. -1 with errno set on failure. */
int open_for_writing(const char *path, int flags, bool truncate)
{
    const int fd = ::open(path, flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, CREATE_MODE);
    if (fd < 0) {
        return -1;
    }
    struct stat st {
    };
    // A failed call leaves its errno; a name planted on the card (not a plain file of its own) is EPERM.
    const bool stat_ok = ::fstat(fd, &st) == 0;
    const bool plain = stat_ok && S_ISREG(st.st_mode) && st.st_nlink <= 1;
    int err = 0;
    if (!plain) {
        err = stat_ok ? EPERM : errno;
    } else if (::fcntl(fd, F_SETFL, flags & ~O_ACCMODE) != 0 || (truncate && ::ftruncate(fd, 0) != 0)) {
        err = errno;
    }
    if (err != 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

void *host_open(lv_fs_drv_t *drv, const char *path, lv_fs_mode_t mode)
{
    const std::string full = host_path(drive_root(drv), path);
    int fd = -1;
    if (mode == LV_FS_MODE_WR) {
        fd = open_for_writing(full.c_str(), O_WRONLY, true); // a rewritten file must not keep the old tail
    } else if (mode == LV_FS_MODE_RD) {
        fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    } else if (mode == (LV_FS_MODE_WR | LV_FS_MODE_RD)) {
        fd = open_for_writing(full.c_str(), O_RDWR, false);
    } else {
        return nullptr;
    }
    if (fd < 0) {
        return nullptr;
    }
    std::unique_ptr<HostFile> file = lv_new_record<HostFile>();
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    file->fd = fd;
    return file.release();
}

lv_fs_res_t host_close(lv_fs_drv_t *, void *file_p)
{
    std::unique_ptr<HostFile> file(static_cast<HostFile *>(file_p));
    return ok_or_errno(::close(file->fd) == 0);
}

lv_fs_res_t host_read(lv_fs_drv_t *, void *file_p, void *buf, uint32_t btr, uint32_t *br)
{
    const int fd = static_cast<HostFile *>(file_p)->fd;
    auto *out = static_cast<uint8_t *>(buf);
    uint32_t done = 0;
    while (done < btr) {
        const ssize_t n = ::read(fd, out + done, btr - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *br = done;
            return res_from_errno(errno);
        }
        if (n == 0) {
            break; // end of file
        }
        done += static_cast<uint32_t>(n);
    }
    *br = done;
    return LV_FS_RES_OK;
}

lv_fs_res_t host_write(lv_fs_drv_t *, void *file_p, const void *buf, uint32_t btw, uint32_t *bw)
{
    const int fd = static_cast<HostFile *>(file_p)->fd;
    const auto *in = static_cast<const uint8_t *>(buf);
    uint32_t done = 0;
    while (done < btw) {
        const ssize_t n = ::write(fd, in + done, btw - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *bw = done;
            if (n < 0) {
                return res_from_errno(errno);
            }
            return LV_FS_RES_UNKNOWN;
        }
        done += static_cast<uint32_t>(n);
    }
    *bw = done;
    return LV_FS_RES_OK;
}

lv_fs_res_t host_seek(lv_fs_drv_t *, void *file_p, uint32_t pos, lv_fs_whence_t whence)
{
    int w = SEEK_SET;
    if (whence == LV_FS_SEEK_CUR) {
        w = SEEK_CUR;
    } else if (whence == LV_FS_SEEK_END) {
        w = SEEK_END;
    } else if (whence != LV_FS_SEEK_SET) {
        return LV_FS_RES_INV_PARAM;
    }
    const off_t r = ::lseek(static_cast<HostFile *>(file_p)->fd, static_cast<off_t>(pos), w);
    return ok_or_errno(r >= 0);
}

lv_fs_res_t host_tell(lv_fs_drv_t *, void *file_p, uint32_t *pos_p)
{
    const off_t r = ::lseek(static_cast<HostFile *>(file_p)->fd, 0, SEEK_CUR);
    if (r < 0) {
        return res_from_errno(errno);
    }
    *pos_p = static_cast<uint32_t>(r);
    return LV_FS_RES_OK;
}

void *host_dir_open(lv_fs_drv_t *drv, const char *path)
{
    return opendir(host_path(drive_root(drv), path).c_str());
}

void register_drive(HostDrive &host, char letter, const char *root)
{
    lv_fs_drv_t *drv = &host.drv;
    lv_fs_drv_init(drv);
    host.root = root;
    drv->letter = letter;
    drv->cache_size = 0;
    drv->open_cb = host_open;
    drv->close_cb = host_close;
    drv->read_cb = host_read;
    drv->write_cb = host_write;
    drv->seek_cb = host_seek;
    drv->tell_cb = host_tell;
    drv->dir_open_cb = host_dir_open;
    drv->dir_read_cb = host_dir_read;
    drv->dir_close_cb = host_dir_close;
    lv_fs_drv_register(drv);
}

} // namespace

#if LV_USE_FS_POSIX
extern "C" void lv_fs_posix_init(void)
{
    static HostDrive drive;
    register_drive(drive, LV_FS_POSIX_LETTER, LV_FS_POSIX_PATH);
}
#endif

#if LV_USE_FS_STDIO
extern "C" void lv_fs_stdio_init(void)
{
    static HostDrive drive;
    register_drive(drive, LV_FS_STDIO_LETTER, LV_FS_STDIO_PATH);
}
#endif

#endif /* LV_USE_FS_POSIX || LV_USE_FS_STDIO */
