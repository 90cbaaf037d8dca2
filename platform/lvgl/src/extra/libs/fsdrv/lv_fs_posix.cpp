// Drive on a host folder through POSIX open/read/write/lseek.
#include "lv_fsdrv.h"

#if LV_USE_FS_POSIX

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "lv_fsdrv_dir.h"

namespace
{

// Serves LVGL file callbacks from a host folder. Opening allocates a record holding the
// descriptor, and its address is the handle that read, write, seek, tell and close cast back;
// closing frees it, so a handle must not be used afterwards. Reads and writes loop until the
// request is met, the file ends or a call fails. Directory callbacks pass straight to the shared
// lv_fsdrv helpers, whose handles are not interchangeable with file handles.
struct PosixFile {
    int fd;
};

void *posix_open(lv_fs_drv_t *, const char *path, lv_fs_mode_t mode)
{
    int flags = 0;
    if (mode == LV_FS_MODE_WR) {
        flags = O_WRONLY | O_CREAT | O_TRUNC; // a rewritten file must not keep the old tail
    } else if (mode == LV_FS_MODE_RD) {
        flags = O_RDONLY;
    } else if (mode == (LV_FS_MODE_WR | LV_FS_MODE_RD)) {
        // No O_TRUNC here, unlike write-only mode: existing content stays readable and is changed
        // in place.
        flags = O_RDWR | O_CREAT;
    } else {
        return nullptr;
    }

    const int fd = ::open(lv_fsdrv::host_path(LV_FS_POSIX_PATH, path).c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    auto file = std::make_unique<PosixFile>();
    file->fd = fd;
    return file.release();
}

lv_fs_res_t posix_close(lv_fs_drv_t *, void *file_p)
{
    // Takes ownership back from the release() in posix_open, so the record is freed on return even
    // when close fails.
    std::unique_ptr<PosixFile> file(static_cast<PosixFile *>(file_p));
    return lv_fsdrv::ok_or_errno(::close(file->fd) == 0);
}

lv_fs_res_t posix_read(lv_fs_drv_t *, void *file_p, void *buf, uint32_t btr, uint32_t *br)
{
    const int fd = static_cast<PosixFile *>(file_p)->fd;
    auto *out = static_cast<uint8_t *>(buf);
    uint32_t done = 0;
    // One read may return less than asked: for btr 100, results of 60 and then 40 give 100, while
    // 60 and then 0 end with *br 60 and LV_FS_RES_OK.
    while (done < btr) {
        const ssize_t n = ::read(fd, out + done, btr - done);
        // A signal arrived before any byte was transferred, so the same request is repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            *br = done;
            return lv_fsdrv::res_from_errno(errno);
        }
        if (n == 0) {
            break; // end of file
        }
        done += static_cast<uint32_t>(n);
    }
    *br = done;
    return LV_FS_RES_OK;
}

lv_fs_res_t posix_write(lv_fs_drv_t *, void *file_p, const void *buf, uint32_t btw, uint32_t *bw)
{
    const int fd = static_cast<PosixFile *>(file_p)->fd;
    const auto *in = static_cast<const uint8_t *>(buf);
    uint32_t done = 0;
    while (done < btw) {
        const ssize_t n = ::write(fd, in + done, btw - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, since retrying without progress could loop forever; it sets
        // no errno, hence the fixed result below. *bw still reports the bytes already written.
        if (n <= 0) {
            *bw = done;
            if (n < 0) {
                return lv_fsdrv::res_from_errno(errno);
            }
            return LV_FS_RES_UNKNOWN;
        }
        done += static_cast<uint32_t>(n);
    }
    *bw = done;
    return LV_FS_RES_OK;
}

lv_fs_res_t posix_seek(lv_fs_drv_t *, void *file_p, uint32_t pos, lv_fs_whence_t whence)
{
    int w = SEEK_SET;
    if (whence == LV_FS_SEEK_CUR) {
        w = SEEK_CUR;
    } else if (whence == LV_FS_SEEK_END) {
        w = SEEK_END;
    } else if (whence != LV_FS_SEEK_SET) {
        return LV_FS_RES_INV_PARAM;
    }
    const off_t r = ::lseek(static_cast<PosixFile *>(file_p)->fd, static_cast<off_t>(pos), w);
    return lv_fsdrv::ok_or_errno(r >= 0);
}

lv_fs_res_t posix_tell(lv_fs_drv_t *, void *file_p, uint32_t *pos_p)
{
    // Moving by 0 from the current position changes nothing and returns the offset.
    const off_t r = ::lseek(static_cast<PosixFile *>(file_p)->fd, 0, SEEK_CUR);
    if (r < 0) {
        return lv_fsdrv::res_from_errno(errno);
    }
    *pos_p = static_cast<uint32_t>(r);
    return LV_FS_RES_OK;
}

void *posix_dir_open(lv_fs_drv_t *, const char *path)
{
    return lv_fsdrv::dir_open(LV_FS_POSIX_PATH, path);
}

lv_fs_res_t posix_dir_read(lv_fs_drv_t *, void *dir_p, char *fn)
{
    return lv_fsdrv::dir_read(dir_p, fn);
}

lv_fs_res_t posix_dir_close(lv_fs_drv_t *, void *dir_p)
{
    return lv_fsdrv::dir_close(dir_p);
}

// Needs static lifetime, because LVGL keeps the pointer it is given at registration.
lv_fs_drv_t posix_drv;

} // namespace

extern "C" void lv_fs_posix_init(void)
{
    // Must come first: it resets the whole struct and would wipe fields set earlier.
    lv_fs_drv_init(&posix_drv);
    posix_drv.letter = LV_FS_POSIX_LETTER;
    // With no LVGL-side cache, read requests go directly to posix_read.
    posix_drv.cache_size = 0;
    posix_drv.open_cb = posix_open;
    posix_drv.close_cb = posix_close;
    posix_drv.read_cb = posix_read;
    posix_drv.write_cb = posix_write;
    posix_drv.seek_cb = posix_seek;
    posix_drv.tell_cb = posix_tell;
    posix_drv.dir_open_cb = posix_dir_open;
    posix_drv.dir_read_cb = posix_dir_read;
    posix_drv.dir_close_cb = posix_dir_close;
    lv_fs_drv_register(&posix_drv);
}

#endif /* LV_USE_FS_POSIX */
