// Coloured, level-gated diagnostic lines of the kernel log saver.
#include "kmsg_diag.h"

#include "tav_comm.h"

#include <cstdarg>
#include <cstdio>

namespace
{

struct LevelLook {
    const char *colour;
    const char *tag;
};

const LevelLook kLooks[] = {
    {"[0;32;31m", "[ERR]"},
    {"[1;33m", "[WAR]"},
    {"[0;35m", "[INF]"},
    {"[0;33m", "[DBG]"},
};

constexpr int kLevels = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));

} // namespace

int TavKmsgFormatDiag(char *out, size_t size, int level, const char *rtc, int run_tenths, const char *func,
                      int line, const char *message)
{
    const LevelLook &look = kLooks[level < 0 ? 0 : (level >= kLevels ? kLevels - 1 : level)];
    const int tenths = run_tenths < 0 ? 0 : run_tenths;
    return snprintf(out, size, "\033%s[%s %06d.%d]%s\033[m %s %d :%s", look.colour, rtc != nullptr ? rtc : "",
                    tenths / 10, tenths % 10, look.tag, func != nullptr ? func : "", line,
                    message != nullptr ? message : "");
}

// NOLINTNEXTLINE(cert-dcl50-cpp) printf-style for its macros; the format attribute checks callers
void TavKmsgDiag(int level, const char *func, int line, const char *fmt, ...)
{
    if (Tav_Comm_GetPrintLev() <= level) {
        return;
    }
    char message[256];
    va_list args;
    va_start(args, fmt);
    if (vsnprintf(message, sizeof(message), fmt, args) < 0) {
        message[0] = '\0'; // a format that cannot be printed leaves the message empty
    }
    va_end(args);
    char text[512];
    TavKmsgFormatDiag(text, sizeof(text), level, TavSysRtcTime(), TavSysRnuningTime(), func, line, message);
    // One call per line so that the lines of the two threads do not mix.
    fputs(text, stdout);
}
