// Time and file utilities: setting and reading the system date, rolling over the fields
// of a date being edited, wall-clock milliseconds, and small file-system helpers.
#include "tav_ui_utils.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

int (*s_set_clock)(const struct timeval *tv) = nullptr;

bool is_leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Length of a month 1..12; 0 for a month outside that range.
int month_length(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return is_leap_year(year) ? 29 : 28;
    default:
        return 0;
    }
}

// An out-of-range value wraps as an up/down editor would: past the top to the bottom and back.
std::int32_t roll(std::int32_t value, std::int32_t min, std::int32_t max, std::int32_t current)
{
    if (value > max) {
        return min;
    }
    if (value < min) {
        return max;
    }
    return current;
}

} // namespace

void tav_ui_utils_set_clock_setter(int (*set_clock)(const struct timeval *tv))
{
    s_set_clock = set_clock;
}

int save_system_date(const SysDateTime *date)
{
    struct tm t {
    };
    t.tm_sec = date->second;
    t.tm_min = date->minute;
    t.tm_hour = date->hour;
    t.tm_mday = date->day;
    t.tm_mon = date->month - 1;
    t.tm_year = date->year - 1900;
    // The date is a wall-clock reading: let the time zone rules decide whether daylight
    // saving applies to it.
    t.tm_isdst = -1;
    // A failed conversion gives -1, which the clock then refuses.
    const time_t when = mktime(&t);
    struct timeval tv {
    };
    tv.tv_sec = when;
    tv.tv_usec = 0;
    const int rc = s_set_clock != nullptr ? s_set_clock(&tv) : settimeofday(&tv, nullptr);
    if (rc != 0) {
        // "datatime" is the system's own spelling, relied on by log readers: keep it.
        puts("Set rtc datatime error!");
        return 0;
    }
    return 1;
}

struct tm *get_system_time(void)
{
    // The same kind of result as localtime's, but one buffer per thread: the main loop and the
    // receive thread both ask for the time.
    static thread_local struct tm result;
    const time_t now = time(nullptr);
    return localtime_r(&now, &result);
}

int check_vali_date_system_date_time(SysDateTime *date, unsigned flags)
{
    // Every test looks at the fields as they were on entry; a later step that writes the
    // same field overwrites an earlier correction.
    const SysDateTime in = *date;
    const bool leap = is_leap_year(in.year);

    if (flags & CHECK_YEAR) {
        date->year = roll(in.year, 2024, 2037, date->year);
        if (in.month == 2) {
            if (leap && in.day == 28) {
                date->day = 29;
            } else if (!leap && in.day == 29) {
                date->day = 28;
            }
        }
    }
    if (flags & CHECK_MONTH) {
        date->month = roll(in.month, 1, 12, date->month);
        // Only the days just past a short month's end are pulled back to it.
        const int length = month_length(in.year, in.month);
        if ((length == 30 && in.day == 31) || (in.month == 2 && in.day > length && in.day <= 31)) {
            date->day = length;
        }
    }
    if (flags & CHECK_DAY) {
        const int length = month_length(in.year, in.month);
        if (length != 0) {
            date->day = roll(in.day, 1, length, date->day);
        }
    }
    if (flags & CHECK_HOUR) {
        date->hour = roll(in.hour, 0, 23, date->hour);
    }
    if (flags & CHECK_MINUTE) {
        date->minute = roll(in.minute, 0, 59, date->minute);
    }
    if (flags & CHECK_SECOND) {
        date->second = roll(in.second, 0, 59, date->second);
    }
    return 255;
}

char *split_file_path_get_file_name(char *path)
{
    char *slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        return nullptr;
    }
    // Leading dots are skipped and the first dot after the name ends it, in the caller's text.
    char *state = nullptr;
    return strtok_r(slash + 1, ".", &state);
}

int is_file_exit(const char *path)
{
    return access(path, F_OK) == 0 ? 1 : 0;
}

int create_folder_name(const char *path)
{
    if (mkdir(path, 0777) == 0) {
        puts("文件夹创建成功");
        return 1;
    }
    puts("文件夹创建失败");
    return 0;
}

int is_folder_exist(const char *path)
{
    if (access(path, F_OK) == 0) {
        puts("文件夹存在");
        return 1;
    }
    puts("文件夹不存在");
    return 0;
}

std::int32_t tav_system_time_ms_from(std::int64_t sec, std::int64_t usec)
{
    // Unsigned 32-bit arithmetic: the low 32 bits of the count, without signed overflow.
    const std::uint32_t ms =
        static_cast<std::uint32_t>(sec) * 1000u + static_cast<std::uint32_t>(usec / 1000);
    return static_cast<std::int32_t>(ms);
}

std::int32_t get_system_time_ms(void)
{
    struct timeval tv {
    };
    gettimeofday(&tv, nullptr);
    return tav_system_time_ms_from(tv.tv_sec, tv.tv_usec);
}
