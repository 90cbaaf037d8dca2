/*
 * Maps drive paths to host paths, lists host folders and turns errno values into LVGL results. A
 * listing goes through dir_open, repeated dir_read calls and one dir_close, with the DIR stream
 * passed between them as an opaque pointer. Failures come back through errno, so no other call may
 * come between a failing call and its translation.
 */
#include "lv_fsdrv_dir.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace lv_fsdrv
{

// Plain joining without a separator: "/data" and "a.txt" give "/dataa.txt", so one side must bring
// the slash.
std::string host_path(const char *root, const char *path)
{
    std::string full(root);
    full += path;
    return full;
}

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

lv_fs_res_t ok_or_errno(bool ok)
{
    if (ok) {
        return LV_FS_RES_OK;
    }
    return res_from_errno(errno);
}

void *dir_open(const char *root, const char *path)
{
    return opendir(host_path(root, path).c_str());
}

lv_fs_res_t dir_read(void *dir_d, char *fn)
{
    auto *dir = static_cast<DIR *>(dir_d);
    fn[0] = '\0';
    for (;;) {
        // readdir returns null both at the end and on error, and only errno tells them apart. At
        // the end the result is OK with an empty fn.
        errno = 0;
        const dirent *entry = readdir(dir);
        if (entry == nullptr) {
            return ok_or_errno(errno == 0);
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        // Folders are marked with a leading '/'; names are cut to fit a path buffer.
        const bool is_dir = entry->d_type == DT_DIR;
        // Leaves space for the terminator and the slash: with a limit of 64, a folder name gets 62
        // bytes.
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

lv_fs_res_t dir_close(void *dir_d)
{
    return ok_or_errno(closedir(static_cast<DIR *>(dir_d)) == 0);
}

} // namespace lv_fsdrv
