// Drive on a host folder through C stdio (fopen/fread/fwrite/fseek).
#include "lv_fsdrv.h"

#if LV_USE_FS_STDIO

#include <cerrno>
#include <cstdio>

#include "lv_fsdrv_dir.h"

namespace
{

// Maps the three supported LVGL modes to fopen flags and returns the FILE* as the opaque handle
// that the other callbacks cast back. Null means failure, either for an unsupported mode or
// because fopen failed.
void *stdio_open(lv_fs_drv_t *, const char *path, lv_fs_mode_t mode)
{
    const char *flags = nullptr;
    if (mode == LV_FS_MODE_WR) {
        // Write-only creates a missing file and cuts an existing one to zero length. The trailing
        // e asks for close-on-exec, so child programs do not inherit the descriptor.
        flags = "wbe";
    } else if (mode == LV_FS_MODE_RD) {
        flags = "rbe";
    } else if (mode == (LV_FS_MODE_WR | LV_FS_MODE_RD)) {
        // Read-write keeps the existing content and fails when the file does not exist.
        flags = "rb+e";
    } else {
        return nullptr;
    }
    return std::fopen(lv_fsdrv::host_path(LV_FS_STDIO_PATH, path).c_str(), flags);
}

// fclose flushes the stdio buffer, so a write that seemed to succeed can still fail here. The
// stream is gone either way and file_p must not be used again.
lv_fs_res_t stdio_close(lv_fs_drv_t *, void *file_p)
{
    return lv_fsdrv::ok_or_errno(std::fclose(static_cast<FILE *>(file_p)) == 0);
}

lv_fs_res_t stdio_read(lv_fs_drv_t *, void *file_p, void *buf, uint32_t btr, uint32_t *br)
{
    auto *f = static_cast<FILE *>(file_p);
    *br = static_cast<uint32_t>(std::fread(buf, 1, btr, f));
    // A short count alone is not an error: with 10 bytes left and btr 4096, br becomes 10 and the
    // result is OK. Only the stream's error flag tells a failure from the end of the file.
    if (std::ferror(f)) {
        return LV_FS_RES_UNKNOWN;
    }
    return LV_FS_RES_OK;
}

lv_fs_res_t stdio_write(lv_fs_drv_t *, void *file_p, const void *buf, uint32_t btw, uint32_t *bw)
{
    auto *f = static_cast<FILE *>(file_p);
    *bw = static_cast<uint32_t>(std::fwrite(buf, 1, btw, f));
    return lv_fsdrv::ok_or_errno(*bw == btw);
}

lv_fs_res_t stdio_seek(lv_fs_drv_t *, void *file_p, uint32_t pos, lv_fs_whence_t whence)
{
    int w = SEEK_SET;
    if (whence == LV_FS_SEEK_CUR) {
        w = SEEK_CUR;
    } else if (whence == LV_FS_SEEK_END) {
        w = SEEK_END;
    } else if (whence != LV_FS_SEEK_SET) {
        return LV_FS_RES_INV_PARAM;
    }
    return lv_fsdrv::ok_or_errno(std::fseek(static_cast<FILE *>(file_p), static_cast<long>(pos), w) == 0);
}

lv_fs_res_t stdio_tell(lv_fs_drv_t *, void *file_p, uint32_t *pos_p)
{
    const long r = std::ftell(static_cast<FILE *>(file_p));
    // On failure pos_p is left unwritten, so callers must check the result first.
    if (r < 0) {
        return lv_fsdrv::res_from_errno(errno);
    }
    *pos_p = static_cast<uint32_t>(r);
    return LV_FS_RES_OK;
}

void *stdio_dir_open(lv_fs_drv_t *, const char *path)
{
    return lv_fsdrv::dir_open(LV_FS_STDIO_PATH, path);
}

lv_fs_res_t stdio_dir_read(lv_fs_drv_t *, void *dir_p, char *fn)
{
    return lv_fsdrv::dir_read(dir_p, fn);
}

lv_fs_res_t stdio_dir_close(lv_fs_drv_t *, void *dir_p)
{
    return lv_fsdrv::dir_close(dir_p);
}

// Static storage, because the registered driver is used long after the init function has returned.
lv_fs_drv_t stdio_drv;

} // namespace

extern "C" void lv_fs_stdio_init(void)
{
    lv_fs_drv_init(&stdio_drv);
    stdio_drv.letter = LV_FS_STDIO_LETTER;
    stdio_drv.cache_size = 0;
    stdio_drv.open_cb = stdio_open;
    stdio_drv.close_cb = stdio_close;
    stdio_drv.read_cb = stdio_read;
    stdio_drv.write_cb = stdio_write;
    stdio_drv.seek_cb = stdio_seek;
    stdio_drv.tell_cb = stdio_tell;
    stdio_drv.dir_open_cb = stdio_dir_open;
    stdio_drv.dir_read_cb = stdio_dir_read;
    stdio_drv.dir_close_cb = stdio_dir_close;
    lv_fs_drv_register(&stdio_drv);
}

#endif /* LV_USE_FS_STDIO */
