// Wall-clock text and running time.
#include "tav_comm.h"

#include <cstdio>
#include <ctime>

extern "C" const char *TavSysRtcTime(void)
{
    // One buffer per thread: the saver prints from two threads at once.
    static thread_local char text[32];
    const time_t now = time(nullptr);
    struct tm local {
    };
    if (localtime_r(&now, &local) == nullptr ||
        strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local) == 0) {
        // NOLINTNEXTLINE(cert-err33-c) 19 characters into 32
        snprintf(text, sizeof(text), "%s", "0000-00-00 00:00:00");
    }
    return text;
}

extern "C" int TavSysRnuningTime(void)
{
    struct timespec ts {
    };
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
        return 0;
    }
    // An int of tenths lasts about 6.8 years of uptime.
    return static_cast<int>(ts.tv_sec * 10 + ts.tv_nsec / 100000000);
}
