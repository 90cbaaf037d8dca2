// Coloured, level-gated diagnostic lines with wall-clock and running time:
//   ESC "[0;33m[" rtc " " secs(6 digits) "." tenths "][DBG]" ESC "[m " func " " line " :" message
#ifndef KMSG_DIAG_H
#define KMSG_DIAG_H

#include <cstddef>

// A level's number is also its threshold: a line is printed when the print
// level is above it.
enum KmsgDiagLevel {
    KMSG_LEV_ERR = 0,
    KMSG_LEV_WAR = 1,
    KMSG_LEV_INF = 2,
    KMSG_LEV_DBG = 3,
};

// Writes one line into out (size bytes, always terminated; a longer line is
// cut). run_tenths is the running time in tenths of a second. Returns the
// length the whole line would have.
int TavKmsgFormatDiag(char *out, size_t size, int level, const char *rtc, int run_tenths, const char *func,
                      int line, const char *message);

// Prints the line to standard output when Tav_Comm_GetPrintLev() is above the level's threshold.
void TavKmsgDiag(int level, const char *func, int line, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));

#define KMSG_ERR(...) TavKmsgDiag(KMSG_LEV_ERR, __func__, __LINE__, __VA_ARGS__)
#define KMSG_WAR(...) TavKmsgDiag(KMSG_LEV_WAR, __func__, __LINE__, __VA_ARGS__)
#define KMSG_INF(...) TavKmsgDiag(KMSG_LEV_INF, __func__, __LINE__, __VA_ARGS__)
#define KMSG_DBG(...) TavKmsgDiag(KMSG_LEV_DBG, __func__, __LINE__, __VA_ARGS__)

#endif
