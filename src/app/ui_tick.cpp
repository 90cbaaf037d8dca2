// The graphics library's millisecond tick: wall-clock time since the first reading.
#include "ui_tick.h"

#include "lvgl/lvgl.h"

#include <sys/time.h>

namespace
{

std::int64_t read_wall_clock_ms()
{
    struct timeval tv {
    };
    gettimeofday(&tv, nullptr);
    return static_cast<std::int64_t>(tv.tv_sec) * 1000 + static_cast<std::int64_t>(tv.tv_usec) / 1000;
}

std::int64_t (*s_wall_clock_ms)() = read_wall_clock_ms;
std::int64_t s_start_ms = 0; // 0: not read yet

} // namespace

void tav_ui_tick_set_clock(std::int64_t (*wall_clock_ms)())
{
    s_wall_clock_ms = wall_clock_ms != nullptr ? wall_clock_ms : read_wall_clock_ms;
    s_start_ms = 0;
}

extern "C" uint32_t custom_tick_get(void)
{
    if (s_start_ms == 0) {
        s_start_ms = s_wall_clock_ms();
    }
    // The tick follows the wall clock (a clock change moves it too) and wraps after 2^32 ms.
    return static_cast<uint32_t>(s_wall_clock_ms() - s_start_ms);
}
