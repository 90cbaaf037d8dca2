// Time since boot in units of 100 ms, the stamp carried by every record sent to the recorder.
#ifndef TAV_BOOT_CLOCK_H
#define TAV_BOOT_CLOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Monotonic milliseconds modulo 2^32, divided by 100. Wraps after about 49.7 days. Thread-safe. */
uint32_t Tav_Comm_GetBoot100Ms(void);

/* The same computation on a given monotonic reading (seconds, nanoseconds). */
uint32_t tav_boot100ms_from(int64_t sec, int64_t nsec);

#ifdef __cplusplus
}
#endif

#endif
