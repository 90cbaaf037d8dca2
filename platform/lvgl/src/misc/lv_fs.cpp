// File access through drive letters: "D:name" is handed to the driver
// registered for 'D' as "name".
#include "lv_fs.h"
#include "lv_new.hpp"

#include <cstring>
#include <vector>

namespace
{

// Registered drivers, newest last; the newest with a letter wins.
std::vector<lv_fs_drv_t *> &drivers()
{
    // A static inside the function is built on the first call, so the list exists even when a
    // driver is registered from another file's static initialiser. It stores bare pointers: the
    // descriptors stay with whoever registered them.
    static std::vector<lv_fs_drv_t *> list;
    return list;
}

// The path after "X:" (or after "X" when the colon is missing).
const char *path_on_drive(const char *path)
{
    // Skips the letter unread, so path must not be empty; both open functions check that first.
    // "D:a.txt" and "Da.txt" both give "a.txt", and "D:" gives "". The result points into the
    // caller's string.
    path++;
    if (*path == ':') {
        path++;
    }
    return path;
}

} // namespace

extern "C" void _lv_fs_init(void)
{
    // Drops the pointers only. Files already open keep their own drv pointer and still reach their
    // driver.
    drivers().clear();
}

extern "C" void lv_fs_drv_init(lv_fs_drv_t *drv)
{
    if (drv != nullptr) {
        // Null callbacks are what the functions below test for, so a driver has to be zeroed
        // before it sets the ones it supports.
        std::memset(drv, 0, sizeof(*drv));
    }
}

extern "C" void lv_fs_drv_register(lv_fs_drv_t *drv)
{
    if (drv == nullptr) {
        return;
    }
    auto &list = drivers();
    // Registering the same descriptor again moves it to the front.
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Compares descriptors, not letters: two descriptors may share a letter, and the older one
        // stays in the list, hidden by the newer.
        if (*it == drv) {
            list.erase(it);
            break;
        }
    }
    // The end of the vector is the place lv_fs_get_drv looks at first. After an erase there is
    // spare capacity, so re-adding needs no memory; a new descriptor that finds none is logged by
    // lv_grow and stays unregistered.
    lv_grow([&] { list.push_back(drv); });
}

extern "C" lv_fs_drv_t *lv_fs_get_drv(char letter)
{
    const auto &list = drivers();
    // Walks backwards so that the latest registration is met first. With S1 and then S2 both on
    // 'S', S2 is returned.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->letter == letter) {
            return *it;
        }
    }
    return nullptr;
}

extern "C" bool lv_fs_is_ready(char letter)
{
    lv_fs_drv_t *drv = lv_fs_get_drv(letter);
    if (drv == nullptr) {
        return false;
    }
    // The callback is optional; a driver without one counts as ready, and the open functions apply
    // the same rule.
    if (drv->ready_cb == nullptr) {
        return true;
    }
    return drv->ready_cb(drv);
}

extern "C" lv_fs_res_t lv_fs_open(lv_fs_file_t *file_p, const char *path, lv_fs_mode_t mode)
{
    if (file_p == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    // Cleared before the path and driver checks, so that after a failed open drv is null and the
    // other file calls answer LV_FS_RES_INV_PARAM instead of using stale handles.
    file_p->file_d = nullptr;
    file_p->drv = nullptr;
    file_p->cache = nullptr;
    if (path == nullptr || path[0] == '\0') {
        return LV_FS_RES_INV_PARAM;
    }

    lv_fs_drv_t *drv = lv_fs_get_drv(path[0]);
    if (drv == nullptr) {
        return LV_FS_RES_NOT_EX;
    }
    if (drv->ready_cb != nullptr && !drv->ready_cb(drv)) {
        return LV_FS_RES_HW_ERR;
    }
    if (drv->open_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }

    void *file_d = drv->open_cb(drv, path_on_drive(path), mode);
    // NOLINTNEXTLINE(performance-no-int-to-ptr) LVGL's drivers report a failed open as (void *)-1
    if (file_d == nullptr || file_d == reinterpret_cast<void *>(-1)) {
        return LV_FS_RES_UNKNOWN;
    }

    // Filled in only after the driver has succeeded; a non-null drv is how the other calls
    // recognise an open file.
    file_p->file_d = file_d;
    file_p->drv = drv;
    return LV_FS_RES_OK;
}

extern "C" lv_fs_res_t lv_fs_close(lv_fs_file_t *file_p)
{
    if (file_p == nullptr || file_p->drv == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    if (file_p->drv->close_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    const lv_fs_res_t res = file_p->drv->close_cb(file_p->drv, file_p->file_d);
    // Cleared whatever close_cb returned, so a handle is handed to the driver for closing only
    // once; a second close gives LV_FS_RES_INV_PARAM.
    file_p->file_d = nullptr;
    file_p->drv = nullptr;
    file_p->cache = nullptr;
    return res;
}

extern "C" lv_fs_res_t lv_fs_read(lv_fs_file_t *file_p, void *buf, uint32_t btr, uint32_t *br)
{
    // Zeroed before any check, so a caller that reads the count after an early failure sees 0.
    if (br != nullptr) {
        *br = 0;
    }
    if (file_p == nullptr || file_p->drv == nullptr || (buf == nullptr && btr > 0)) {
        return LV_FS_RES_INV_PARAM;
    }
    if (file_p->drv->read_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    // A local counter gives the driver a valid pointer even when the caller passes a null br. The
    // count is passed on even if res is an error, so a partial read stays visible.
    uint32_t done = 0;
    const lv_fs_res_t res = file_p->drv->read_cb(file_p->drv, file_p->file_d, buf, btr, &done);
    if (br != nullptr) {
        *br = done;
    }
    return res;
}

extern "C" lv_fs_res_t lv_fs_write(lv_fs_file_t *file_p, const void *buf, uint32_t btw, uint32_t *bw)
{
    // Follows the same pattern as lv_fs_read: the count starts at 0, bw is optional, and a null
    // buf is accepted only with btw 0.
    if (bw != nullptr) {
        *bw = 0;
    }
    if (file_p == nullptr || file_p->drv == nullptr || (buf == nullptr && btw > 0)) {
        return LV_FS_RES_INV_PARAM;
    }
    if (file_p->drv->write_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    uint32_t done = 0;
    const lv_fs_res_t res = file_p->drv->write_cb(file_p->drv, file_p->file_d, buf, btw, &done);
    if (bw != nullptr) {
        *bw = done;
    }
    return res;
}

extern "C" lv_fs_res_t lv_fs_seek(lv_fs_file_t *file_p, uint32_t pos, lv_fs_whence_t whence)
{
    if (file_p == nullptr || file_p->drv == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    if (file_p->drv->seek_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    return file_p->drv->seek_cb(file_p->drv, file_p->file_d, pos, whence);
}

extern "C" lv_fs_res_t lv_fs_tell(lv_fs_file_t *file_p, uint32_t *pos)
{
    if (pos != nullptr) {
        *pos = 0;
    }
    // Unlike the byte counts of read and write, pos is required, since the position is the only
    // thing this call delivers.
    if (file_p == nullptr || file_p->drv == nullptr || pos == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    if (file_p->drv->tell_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    return file_p->drv->tell_cb(file_p->drv, file_p->file_d, pos);
}

extern "C" lv_fs_res_t lv_fs_dir_open(lv_fs_dir_t *rddir_p, const char *path)
{
    if (rddir_p == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    // As in lv_fs_open, a failed open leaves both fields null, and lv_fs_dir_read and
    // lv_fs_dir_close then refuse the record.
    rddir_p->dir_d = nullptr;
    rddir_p->drv = nullptr;
    if (path == nullptr || path[0] == '\0') {
        return LV_FS_RES_INV_PARAM;
    }

    lv_fs_drv_t *drv = lv_fs_get_drv(path[0]);
    if (drv == nullptr) {
        return LV_FS_RES_NOT_EX;
    }
    // A missing drive gives LV_FS_RES_NOT_EX, while one that exists but is not ready gives
    // LV_FS_RES_HW_ERR.
    if (drv->ready_cb != nullptr && !drv->ready_cb(drv)) {
        return LV_FS_RES_HW_ERR;
    }
    if (drv->dir_open_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }

    void *dir_d = drv->dir_open_cb(drv, path_on_drive(path));
    // NOLINTNEXTLINE(performance-no-int-to-ptr) LVGL's drivers report a failed open as (void *)-1
    if (dir_d == nullptr || dir_d == reinterpret_cast<void *>(-1)) {
        return LV_FS_RES_UNKNOWN;
    }
    rddir_p->dir_d = dir_d;
    rddir_p->drv = drv;
    return LV_FS_RES_OK;
}

extern "C" lv_fs_res_t lv_fs_dir_read(lv_fs_dir_t *rddir_p, char *fn)
{
    // An empty name also marks the end of a listing, so a loop that tests only fn stops on an
    // early failure too.
    if (fn != nullptr) {
        fn[0] = '\0';
    }
    if (rddir_p == nullptr || rddir_p->drv == nullptr || rddir_p->dir_d == nullptr || fn == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    if (rddir_p->drv->dir_read_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    return rddir_p->drv->dir_read_cb(rddir_p->drv, rddir_p->dir_d, fn);
}

extern "C" lv_fs_res_t lv_fs_dir_close(lv_fs_dir_t *rddir_p)
{
    if (rddir_p == nullptr || rddir_p->drv == nullptr || rddir_p->dir_d == nullptr) {
        return LV_FS_RES_INV_PARAM;
    }
    if (rddir_p->drv->dir_close_cb == nullptr) {
        return LV_FS_RES_NOT_IMP;
    }
    const lv_fs_res_t res = rddir_p->drv->dir_close_cb(rddir_p->drv, rddir_p->dir_d);
    rddir_p->dir_d = nullptr;
    rddir_p->drv = nullptr;
    return res;
}

extern "C" char *lv_fs_get_letters(char *buf)
{
    if (buf == nullptr) {
        return nullptr;
    }
    size_t n = 0;
    for (const lv_fs_drv_t *drv : drivers()) {
        // Looks only at the n letters written so far, which keeps hidden drivers from repeating a
        // letter: D, S, D gives "DS". buf needs one byte per distinct letter plus one for the
        // terminator.
        if (std::memchr(buf, drv->letter, n) == nullptr) {
            buf[n++] = drv->letter;
        }
    }
    buf[n] = '\0';
    return buf;
}

extern "C" const char *lv_fs_get_ext(const char *fn)
{
    if (fn == nullptr) {
        return "";
    }
    // Searches from the end and returns a pointer into fn. "a.tar.gz" gives "gz", and "a." gives
    // the empty string at its terminator.
    for (size_t i = std::strlen(fn); i > 0; i--) {
        const char c = fn[i - 1];
        if (c == '.') {
            return &fn[i];
        }
        // A dot before a separator belongs to a folder, so "v1.2/readme" has no extension.
        if (c == '/' || c == '\\' || c == ':') {
            return "";
        }
    }
    return "";
}

extern "C" char *lv_fs_up(char *path)
{
    if (path == nullptr) {
        return nullptr;
    }
    size_t len = std::strlen(path);
    if (len == 0) {
        return path;
    }
    // Drop a trailing separator, then everything after the previous one.
    if (path[len - 1] == '/' || path[len - 1] == '\\') {
        // "a/b/" becomes "a/b" here, then "a" below; without this step only the slash would go.
        path[--len] = '\0';
    }
    while (len > 0 && path[len - 1] != '/' && path[len - 1] != '\\') {
        len--;
    }
    // Removes the separator as well: "a/b/c" stops at len 4 and is cut to 3, giving "a/b". With no
    // separator left len is 0 and the path becomes empty, drive prefix included, as for "D:x".
    if (len > 0) {
        len--;
    }
    path[len] = '\0';
    return path;
}

extern "C" const char *lv_fs_get_last(const char *path)
{
    if (path == nullptr) {
        return "";
    }
    size_t len = std::strlen(path);
    if (len == 0) {
        return path;
    }
    // A trailing separator belongs to the last component ("a/b/" gives "b/").
    size_t i = len - 1;
    if (path[i] == '/' || path[i] == '\\') {
        // The path is a lone separator, which is returned whole.
        if (i == 0) {
            return path;
        }
        i--;
    }
    while (i > 0 && path[i] != '/' && path[i] != '\\') {
        i--;
    }
    // The loop also ends at index 0 without a separator, so step forward only when one was found:
    // "a/b" gives "b", "abc" stays "abc".
    if (path[i] == '/' || path[i] == '\\') {
        i++;
    }
    return &path[i];
}
