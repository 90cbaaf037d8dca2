// Text commands to the recorder (message VELOX_CMD_TEXT_ID on the command queue) and the misc
// thread that feeds the power-management chip's software watchdog.
#ifndef TAV_CARIMPL_CMD_H
#define TAV_CARIMPL_CMD_H

#include <cstdint>

constexpr int TAV_CMD_BUF_SIZE = 256;
constexpr int TAV_CMD_NUM_BUF_SIZE = 20;
// The "%d %d" text of two ints: up to 23 characters ("-2147483648 -2147483648") and the
// terminator.
constexpr int TAV_CMD_TWO_NUM_BUF_SIZE = 24;

int tav_carimpl_Send2Fifo(const char *text, int len);
int tav_carimpl_send_fifo_cmd(const char *cmd, const char *param);
int tav_carimpl_SendUiInfo(int ui_mode);
int tav_carimpl_SetColorKeyEn(int enable);
int tav_carimpl_SetAlphaEn(int a, int b);
// Writes the bytes to the file (opened write-only, created or truncated). 0 on success;
// 1, after a "TavWriteFile" line, when it cannot be opened, written or closed.
int tav_carimpl_writefile(const char *path, const void *data, int len);

// Misc thread body (pthread signature); loops until the stop flag is set.
void *tav_carimpl_misc_thread(void *arg);
// Clears the stop flag (before the thread is created) / sets it (to end the thread).
void tav_carimpl_misc_thread_clear_exit(void);
void tav_carimpl_misc_thread_request_exit(void);

// Test seams. The sleep between passes (nullptr: one real second via usleep), called
// with the number of microseconds; the watchdog path (nullptr: the board's attribute).
void tav_carimpl_misc_set_sleep(void (*sleep_us)(unsigned us));
void tav_carimpl_misc_set_wdog_path(const char *path);
// Passes counted since the last feed (0..7).
int tav_carimpl_misc_wdog_count(void);

#endif
