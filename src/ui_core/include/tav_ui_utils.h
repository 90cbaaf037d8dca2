// Time and file utilities: setting and reading the system date, rolling over the fields
// of a date being edited, wall-clock milliseconds, and four file-system helpers.
#ifndef TAV_UI_UTILS_H
#define TAV_UI_UTILS_H

#include <cstdint>
#include <ctime>
#include <sys/time.h>

struct SysDateTime {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t hour;
    std::int32_t minute;
    std::int32_t second;
};

constexpr unsigned CHECK_YEAR = 1;
constexpr unsigned CHECK_MONTH = 2;
constexpr unsigned CHECK_DAY = 4;
constexpr unsigned CHECK_HOUR = 8;
constexpr unsigned CHECK_MINUTE = 16;
constexpr unsigned CHECK_SECOND = 32;

int save_system_date(const SysDateTime *date); // 1 when the clock was set, 0 on failure
struct tm *get_system_time(void);              // local time now, in a buffer of the calling thread
int check_vali_date_system_date_time(SysDateTime *date, unsigned flags); // always 255
char *split_file_path_get_file_name(char *path);
int is_file_exit(const char *path);
int create_folder_name(const char *path);
int is_folder_exist(const char *path);
std::int32_t get_system_time_ms(void);
// The same computation on a given wall-clock reading (seconds, microseconds).
std::int32_t tav_system_time_ms_from(std::int64_t sec, std::int64_t usec);

// Test seam: the function that sets the system clock (nullptr: settimeofday).
void tav_ui_utils_set_clock_setter(int (*set_clock)(const struct timeval *tv));

#endif
