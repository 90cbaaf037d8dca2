// Time since boot in units of 100 ms, from the monotonic clock.
#include "boot_clock.h"

#include <time.h>

uint32_t tav_boot100ms_from(int64_t sec, int64_t nsec)
{
    // Unsigned arithmetic so the millisecond count wraps modulo 2^32 instead of overflowing.
    const uint32_t ms = static_cast<uint32_t>(static_cast<uint64_t>(sec) * 1000u) +
                        static_cast<uint32_t>(static_cast<uint64_t>(nsec) / 1000000u);
    return ms / 100u;
}

uint32_t Tav_Comm_GetBoot100Ms(void)
{
    struct timespec ts {
    };
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return tav_boot100ms_from(ts.tv_sec, ts.tv_nsec);
}
