// Language loader: reads a language file through drive D:, keeps its parsed document and
// answers text lookups by string ID.
#include "tav_lang.h"

#include "tav_string_pool.h"

#include "lvgl/lvgl.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#if LV_USE_LOG
#define TAV_LANG_LOG(level, func, ...) _lv_log_add(level, "tav_lang", __LINE__, func, __VA_ARGS__)
#else
#define TAV_LANG_LOG(level, func, ...)                                                                       \
    do {                                                                                                     \
    } while (0)
#endif

namespace
{

// The loaded language, or null. Read and replaced on the main loop only.
cJSON *s_lang_doc = nullptr;

struct FreeDeleter {
    void operator()(char *p) const
    {
        std::free(p);
    }
};
using TextBuffer = std::unique_ptr<char, FreeDeleter>;

// An open file of the graphics library's file system. Early returns close it silently; the
// normal path calls close() to learn the result.
class LangFile
{
  public:
    LangFile() = default;
    LangFile(const LangFile &) = delete;
    LangFile &operator=(const LangFile &) = delete;
    ~LangFile()
    {
        if (open_) {
            lv_fs_close(&file_);
        }
    }

    lv_fs_res_t open(const char *path)
    {
        const lv_fs_res_t res = lv_fs_open(&file_, path, LV_FS_MODE_RD);
        open_ = res == LV_FS_RES_OK;
        return res;
    }
    lv_fs_res_t close()
    {
        open_ = false;
        return lv_fs_close(&file_);
    }
    lv_fs_file_t *get()
    {
        return &file_;
    }

  private:
    lv_fs_file_t file_{};
    bool open_ = false;
};

bool is_code_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The code becomes part of a file path, so only plain names are let through: no separator,
// no dot, nothing that could climb out of the lang folder.
bool is_acceptable_code(const char *code)
{
    std::size_t n = 0;
    for (; code[n] != '\0'; n++) {
        if (n >= TAV_LANG_CODE_MAX || !is_code_char(code[n])) {
            return false;
        }
    }
    return n > 0;
}

// A printable rendition of a refused code for the log: at most TAV_LANG_CODE_MAX characters,
// anything outside printable ASCII shown as '?', and "..." when it was cut.
void printable_code(const char *code, char (&out)[TAV_LANG_CODE_MAX + 4])
{
    std::size_t n = 0;
    for (; n < TAV_LANG_CODE_MAX && code[n] != '\0'; n++) {
        const char c = code[n];
        out[n] = (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    if (code[n] != '\0') {
        out[n++] = '.';
        out[n++] = '.';
        out[n++] = '.';
    }
    out[n] = '\0';
}

// Reads the whole file into a zero-terminated buffer; null after any failure (logged), with
// the file closed. The log texts below ("faild", "No enough memory") are the system's own
// spelling, which log readers match on: keep them as they are.
TextBuffer tav_language_read_json(const char *path)
{
    LangFile file;
    lv_fs_res_t res = file.open(path);
    if (res != LV_FS_RES_OK) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "open language file faild:%d \n", res);
        return nullptr;
    }
    res = lv_fs_seek(file.get(), 0, LV_FS_SEEK_END);
    if (res != LV_FS_RES_OK) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "seek language file faild:%d \n", res);
        return nullptr;
    }
    std::uint32_t length = 0;
    res = lv_fs_tell(file.get(), &length);
    if (res != LV_FS_RES_OK) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "tell file length faild:%d \n", res);
        return nullptr;
    }
    // Bounded before the allocation: length + 1 must neither wrap nor ask for a huge block.
    if (length > TAV_LANG_FILE_MAX) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "language file too large:%u \n",
                     static_cast<unsigned>(length));
        return nullptr;
    }
    res = lv_fs_seek(file.get(), 0, LV_FS_SEEK_SET);
    if (res != LV_FS_RES_OK) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "seek language file faild:%d \n", res);
        return nullptr;
    }
    TextBuffer text(static_cast<char *>(std::calloc(length + 1, 1)));
    if (!text) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "No enough memory. \n");
        return nullptr;
    }
    // A short read leaves zero bytes behind the data, which end the text.
    std::uint32_t got = 0;
    res = lv_fs_read(file.get(), text.get(), length, &got);
    if (res != LV_FS_RES_OK) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "read language file faild:%d \n", res);
        return nullptr;
    }
    res = file.close();
    if (res != LV_FS_RES_OK) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_language_read_json", "close language file faild:%d \n", res);
        return nullptr;
    }
    return text;
}

} // namespace

void tav_select_language(const char *code)
{
    if (code == nullptr) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_select_language", "NULL");
        return;
    }
    if (!is_acceptable_code(code)) {
        char shown[TAV_LANG_CODE_MAX + 4];
        printable_code(code, shown);
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_select_language", "invalid language code:%s \n", shown);
        return;
    }
    char path[128];
    // NOLINTNEXTLINE(cert-err33-c) the code was checked to be short above
    std::snprintf(path, sizeof path, "D:../lang/%s.json", code);
    TAV_LANG_LOG(LV_LOG_LEVEL_USER, "tav_select_language", "lang file:%s \n", path);

    TextBuffer text = tav_language_read_json(path);
    if (!text) {
        return;
    }
    // A file that is not a JSON object (cut short, overwritten, empty) has no texts to give:
    // it is refused and the texts already loaded stay in use.
    cJSON *doc = cJSON_Parse(text.get());
    if (!cJSON_IsObject(doc)) {
        cJSON_Delete(doc);
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "tav_select_language", "language file not a JSON object:%s \n",
                     path);
        return;
    }
    tav_clean_language();
    s_lang_doc = doc;
}

void tav_clean_language(void)
{
    TAV_LANG_LOG(LV_LOG_LEVEL_USER, "tav_clean_language", " clean \n");
    if (s_lang_doc != nullptr) {
        cJSON_Delete(s_lang_doc);
        s_lang_doc = nullptr;
    }
}

const char *lang(int id)
{
    if (s_lang_doc == nullptr) {
        TAV_LANG_LOG(LV_LOG_LEVEL_ERROR, "lang", "NO LANG JSON");
        return nullptr;
    }
    if (id < 0 || id >= TAV_STRING_ID_COUNT) {
        return nullptr;
    }
    // cJSON_GetObjectItem compares member names without regard to case and returns the
    // first match; a document that is not an object has no members to find.
    if (!cJSON_IsObject(s_lang_doc)) {
        return nullptr;
    }
    const cJSON *item = cJSON_GetObjectItem(s_lang_doc, osdstringpool[id]);
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}
