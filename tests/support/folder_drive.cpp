// The folder-backed test drive: stdio files under a folder, with injectable failures.
#include "folder_drive.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace test_drive
{
namespace
{

// Static because the library keeps the pointer it is given at registration.
lv_fs_drv_t s_drv;
lv_fs_drv_t *s_previous = nullptr;
std::filesystem::path s_folder;
std::filesystem::path s_sandbox;
Faults s_faults;
int s_open_files = 0;
std::vector<std::string> s_opened;

void *open_cb(lv_fs_drv_t *, const char *path, lv_fs_mode_t mode)
{
    // Noted before any check, so opens that fail or are refused are listed too.
    s_opened.emplace_back(path);
    if (s_faults.open != LV_FS_RES_OK) {
        return nullptr;
    }
    // Joined as text, as the library's own drives do: "/../x" climbs from the folder instead of
    // starting at the machine's root. Whatever climbs out of the sandbox is refused.
    const std::filesystem::path host = std::filesystem::weakly_canonical(s_folder.string() + "/" + path);
    // With the sandbox /b/t and the folder /b/t/a, "/../c" resolves to /b/t/c and gives "c", which
    // is allowed; "/../../c" resolves to /b/c and gives "../c", which is refused.
    const std::string rel = host.lexically_relative(s_sandbox).string();
    if (rel.empty() || rel.rfind("..", 0) == 0) {
        ADD_FAILURE() << "test drive: " << path << " leaves the sandbox " << s_sandbox;
        return nullptr;
    }
    // Write-only creates or empties the file; read and write together use "r+b", which keeps the
    // content and needs the file to exist.
    const char *how = mode == LV_FS_MODE_WR ? "wb" : mode == LV_FS_MODE_RD ? "rb" : "r+b";
    std::FILE *f = std::fopen(host.c_str(), how);
    if (f != nullptr) {
        s_open_files++;
    }
    return f;
}

lv_fs_res_t close_cb(lv_fs_drv_t *, void *file)
{
    // Buffered bytes are written at the close: a failure then (a full card) is the write's.
    const bool flushed = std::fclose(static_cast<std::FILE *>(file)) == 0;
    // The stream is closed and the count lowered before the injected failure is looked at, so a
    // close made to fail leaks nothing and open_files() still falls.
    s_open_files--;
    if (s_faults.close != LV_FS_RES_OK) {
        return s_faults.close;
    }
    return flushed ? LV_FS_RES_OK : LV_FS_RES_FS_ERR;
}

lv_fs_res_t read_cb(lv_fs_drv_t *, void *file, void *buf, uint32_t btr, uint32_t *br)
{
    if (s_faults.read != LV_FS_RES_OK) {
        *br = 0;
        return s_faults.read;
    }
    *br = static_cast<uint32_t>(std::fread(buf, 1, btr, static_cast<std::FILE *>(file)));
    // A short read is no error: the end of the file shows as *br below btr.
    return LV_FS_RES_OK;
}

lv_fs_res_t write_cb(lv_fs_drv_t *, void *file, const void *buf, uint32_t btw, uint32_t *bw)
{
    if (s_faults.write != LV_FS_RES_OK) {
        *bw = 0;
        return s_faults.write;
    }
    // Reached only when no write failure is switched on. The test for an empty function is needed
    // because calling one throws.
    if (s_faults.before_write) {
        s_faults.before_write();
    }
    *bw = static_cast<uint32_t>(std::fwrite(buf, 1, btw, static_cast<std::FILE *>(file)));
    return *bw == btw ? LV_FS_RES_OK : LV_FS_RES_FS_ERR;
}

lv_fs_res_t seek_cb(lv_fs_drv_t *, void *file, uint32_t pos, lv_fs_whence_t whence)
{
    // Only seeks from the end and from the start can be made to fail; LV_FS_SEEK_CUR goes straight
    // to fseek.
    if (whence == LV_FS_SEEK_END && s_faults.seek_end != LV_FS_RES_OK) {
        return s_faults.seek_end;
    }
    if (whence == LV_FS_SEEK_SET && s_faults.seek_set != LV_FS_RES_OK) {
        return s_faults.seek_set;
    }
    const int origin = whence == LV_FS_SEEK_END ? SEEK_END : whence == LV_FS_SEEK_CUR ? SEEK_CUR : SEEK_SET;
    return std::fseek(static_cast<std::FILE *>(file), static_cast<long>(pos), origin) == 0 ? LV_FS_RES_OK
                                                                                           : LV_FS_RES_FS_ERR;
}

lv_fs_res_t tell_cb(lv_fs_drv_t *, void *file, uint32_t *pos)
{
    if (s_faults.tell != LV_FS_RES_OK) {
        return s_faults.tell;
    }
    // The default of -1 selects the real position, while 0 is already a forced length; with 5000
    // set, a 10-byte file reports 5000.
    const long at =
        s_faults.tell_length >= 0 ? s_faults.tell_length : std::ftell(static_cast<std::FILE *>(file));
    *pos = static_cast<uint32_t>(at);
    return LV_FS_RES_OK;
}

} // namespace

void install(char letter, const std::filesystem::path &folder, const std::filesystem::path &sandbox)
{
    // Resolved here because open_cb compares it as text with a resolved host path; a symbolic link
    // left in it would make paths inside look outside.
    s_sandbox = std::filesystem::weakly_canonical(sandbox.empty() ? folder : sandbox);
    // Must come before the registration below, after which the lookup would find this drive.
    s_previous = lv_fs_get_drv(letter);
    lv_fs_drv_init(&s_drv);
    s_drv.letter = letter;
    s_drv.open_cb = open_cb;
    s_drv.close_cb = close_cb;
    s_drv.read_cb = read_cb;
    s_drv.write_cb = write_cb;
    s_drv.seek_cb = seek_cb;
    s_drv.tell_cb = tell_cb;
    lv_fs_drv_register(&s_drv);
    s_folder = folder;
    s_faults = Faults{};
    s_open_files = 0;
    s_opened.clear();
}

void uninstall()
{
    // Registering the earlier drive again puts it ahead of this one in the library's lookup.
    if (s_previous != nullptr) {
        lv_fs_drv_register(s_previous);
    }
    s_faults = Faults{};
}

// A live reference: a change counts from the next callback. install() and uninstall() reset it, so
// failures are set after install().
Faults &faults()
{
    return s_faults;
}

int open_files()
{
    return s_open_files;
}

const std::vector<std::string> &opened()
{
    return s_opened;
}

} // namespace test_drive
