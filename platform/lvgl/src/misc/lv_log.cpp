// Log lines: "[Level]\t(sec.ms, +delta)\t function: text \t(in file line #n)".
#include "lv_log.h"

#if LV_USE_LOG

#include "../hal/lv_hal_tick.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{

lv_log_print_g_cb_t custom_print_cb = nullptr;
uint32_t last_log_time = 0;

const char *const level_names[] = {"Trace", "Info", "Warn", "Error", "User"};

/* The file name without its folders. */
const char *base_name(const char *file)
{
    const char *slash = std::strrchr(file, '/');
    const char *backslash = std::strrchr(file, '\\');
    const char *last = slash > backslash ? slash : backslash;
    return last != nullptr ? last + 1 : file;
}

} // namespace

extern "C" void lv_log_register_print_cb(lv_log_print_g_cb_t print_cb)
{
    custom_print_cb = print_cb;
}

extern "C" void _lv_log_add(lv_log_level_t level, const char *file, int line, const char *func,
                            const char *format, ...)
{
    if (level < LV_LOG_LEVEL || level >= _LV_LOG_LEVEL_NUM || level < 0) {
        return;
    }
    if (level >= LV_LOG_LEVEL_NONE) {
        return;
    }

    char text[256];
    va_list args;
    va_start(args, format);
    // NOLINTNEXTLINE(cert-err33-c) a longer message is cut to the line, as LVGL's log does
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);

    const uint32_t now = lv_tick_get();
    char buf[512];
    // NOLINTNEXTLINE(cert-err33-c) a longer line is cut, as LVGL's log does
    std::snprintf(buf, sizeof(buf), "[%s]\t(%u.%03u, +%u)\t %s: %s \t(in %s line #%d)\n", level_names[level],
                  static_cast<unsigned>(now / 1000), static_cast<unsigned>(now % 1000),
                  static_cast<unsigned>(now - last_log_time), func != nullptr ? func : "", text,
                  file != nullptr ? base_name(file) : "", line);
    last_log_time = now;

    if (custom_print_cb != nullptr) {
        custom_print_cb(buf);
        return;
    }
#if LV_LOG_PRINTF
    std::fputs(buf, stdout);
    std::fflush(stdout);
#endif
}

extern "C" void lv_log(const char *format, ...)
{
    if (LV_LOG_LEVEL >= LV_LOG_LEVEL_NONE) {
        return;
    }
    char buf[512];
    va_list args;
    va_start(args, format);
    // NOLINTNEXTLINE(cert-err33-c) a longer line is cut, as LVGL's log does
    std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    if (custom_print_cb != nullptr) {
        custom_print_cb(buf);
        return;
    }
#if LV_LOG_PRINTF
    std::fputs(buf, stdout);
    std::fflush(stdout);
#endif
}

#endif /* LV_USE_LOG */
