// veloxui: brings up the graphics library on the framebuffer LCD and the event-device
// keys, starts the UI core and runs the main loop for the life of the process.
#include "loop_probe.h"
#include "tav_app_works.h"
#include "tav_ui_instance_lock.h"
#include "tav_ui_launch.h"
#include "velox_lvgl_lock.h"

#include "lv_drivers/display/fbdev.h"
#include "lv_drivers/indev/evdev.h"
#include "lvgl/lvgl.h"

#include <cstdio>
#include <time.h>
#include <unistd.h>

namespace
{

constexpr lv_coord_t SCREEN_WIDTH = 320;
constexpr lv_coord_t SCREEN_HEIGHT = 172;
constexpr uint32_t SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr useconds_t LOOP_SLEEP_US = 5000;

// The library keeps pointers to all of these for the life of the process. Two full-screen
// buffers: a whole frame fits in one and no drawing memory is allocated at run time.
lv_color_t s_disp_buf1[SCREEN_PIXELS];
lv_color_t s_disp_buf2[SCREEN_PIXELS];
lv_disp_draw_buf_t s_draw_buf;
lv_disp_drv_t s_disp_drv;
lv_indev_drv_t s_indev_drv;

std::int64_t monotonic_us()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

} // namespace

int main(int, char **)
{
    // Every line reaches a log file or pipe as soon as it is printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Before the screen, the watchdog, the queue or the socket is touched: a second
    // veloxui leaves all of them to the one that runs.
    if (tav_ui_instance_lock(nullptr) != 0) {
        return 1;
    }

    lv_init();
    fbdev_init();
    lv_disp_draw_buf_init(&s_draw_buf, s_disp_buf1, s_disp_buf2, SCREEN_PIXELS);
    lv_disp_drv_init(&s_disp_drv);
    s_disp_drv.hor_res = SCREEN_WIDTH;
    s_disp_drv.ver_res = SCREEN_HEIGHT;
    s_disp_drv.draw_buf = &s_draw_buf;
    s_disp_drv.sw_rotate = 1;
    s_disp_drv.antialiasing = 0;
    s_disp_drv.rotated = LV_DISP_ROT_NONE;
    s_disp_drv.flush_cb = fbdev_flush;
    lv_disp_drv_register(&s_disp_drv);

    evdev_init();
    lv_indev_drv_init(&s_indev_drv);
    s_indev_drv.type = LV_INDEV_TYPE_POINTER;
    s_indev_drv.read_cb = evdev_read;
    lv_indev_drv_register(&s_indev_drv);

    // The start-up banner, the system's own text that log readers look for: it names no screen
    // of this program, but keep it as it is.
    puts("-------------lv_demo_widgets-------------");
    // The work manager knows the program's pages before anything can open one.
    tav_ui_work_set_table(tav_app_work_table());
    tav_ui_launch();

    // Timers, posted calls and the key path all meet the library under its lock. The probe
    // logs the longest gap between passes and the longest pass once a minute.
    for (;;) {
        const std::int64_t start = monotonic_us();
        velox_lvgl_timer_handler();
        tav_loop_probe_pass(start, monotonic_us());
        usleep(LOOP_SLEEP_US);
    }
}
