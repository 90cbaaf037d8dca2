// Fuzz target of the language loader and lookup. An input is a language code, a newline and
// the bytes of that language's file; the file is served from memory by a drive "D:" so that
// the loader's whole read path runs. Every text found is read to its end.
#include "tav_lang.h"
#include "tav_string_pool.h"

#include "lvgl/lvgl.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" uint32_t custom_tick_get(void)
{
    return 0;
}

namespace
{

struct MemFile {
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    uint32_t pos = 0;
    bool open = false;
};

lv_fs_drv_t s_drv;
MemFile s_file;
std::string s_expected_path; // what the loader must ask for

void *mem_open(lv_fs_drv_t *, const char *path, lv_fs_mode_t mode)
{
    // The loader reads only, and only the file that its code names inside the lang folder.
    if (mode != LV_FS_MODE_RD || s_expected_path != path || s_file.open) {
        __builtin_trap();
    }
    s_file.open = true;
    s_file.pos = 0;
    return &s_file;
}

lv_fs_res_t mem_close(lv_fs_drv_t *, void *f)
{
    static_cast<MemFile *>(f)->open = false;
    return LV_FS_RES_OK;
}

lv_fs_res_t mem_read(lv_fs_drv_t *, void *f, void *buf, uint32_t btr, uint32_t *br)
{
    auto *file = static_cast<MemFile *>(f);
    const uint32_t n = btr < file->size - file->pos ? btr : file->size - file->pos;
    std::memcpy(buf, file->data + file->pos, n);
    file->pos += n;
    *br = n;
    return LV_FS_RES_OK;
}

lv_fs_res_t mem_seek(lv_fs_drv_t *, void *f, uint32_t pos, lv_fs_whence_t whence)
{
    auto *file = static_cast<MemFile *>(f);
    const uint32_t base = whence == LV_FS_SEEK_END ? file->size : whence == LV_FS_SEEK_CUR ? file->pos : 0;
    file->pos = base + pos > file->size ? file->size : base + pos;
    return LV_FS_RES_OK;
}

lv_fs_res_t mem_tell(lv_fs_drv_t *, void *f, uint32_t *pos)
{
    *pos = static_cast<MemFile *>(f)->pos;
    return LV_FS_RES_OK;
}

void quiet_log(const char *) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    lv_init();
    lv_log_register_print_cb(quiet_log);
    lv_fs_drv_init(&s_drv);
    s_drv.letter = 'D';
    s_drv.open_cb = mem_open;
    s_drv.close_cb = mem_close;
    s_drv.read_cb = mem_read;
    s_drv.seek_cb = mem_seek;
    s_drv.tell_cb = mem_tell;
    lv_fs_drv_register(&s_drv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *newline = static_cast<const uint8_t *>(std::memchr(data, '\n', size < 64 ? size : 64));
    const size_t code_len = newline != nullptr ? static_cast<size_t>(newline - data) : 0;
    const std::string code(reinterpret_cast<const char *>(data), code_len);
    const size_t skip = newline != nullptr ? code_len + 1 : 0;
    s_file.data = data + skip;
    s_file.size = static_cast<uint32_t>(size - skip);
    s_expected_path = "../lang/" + std::string(code.c_str()) + ".json";

    tav_select_language(code.c_str());
    if (s_file.open) {
        __builtin_trap(); // the loader must close what it opened
    }
    size_t total = 0;
    for (int id = -2; id <= TAV_STRING_ID_COUNT; id++) {
        const char *text = lang(id);
        if (text != nullptr) {
            total += std::strlen(text);
        }
    }
    // Loading the same file again replaces the document; the old texts must not be used.
    tav_select_language(code.c_str());
    for (int id = 0; id < TAV_STRING_ID_COUNT; id += 7) {
        const char *text = lang(id);
        if (text != nullptr) {
            total += std::strlen(text);
        }
    }
    tav_clean_language();
    return total == SIZE_MAX ? 1 : 0;
}
