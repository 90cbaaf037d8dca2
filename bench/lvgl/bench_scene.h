// A home-page-like scene on an in-memory 320 x 172 display, driven by a fake millisecond clock.
#ifndef BENCH_SCENE_H
#define BENCH_SCENE_H

#include <cstdint>
#include <vector>

#include "lvgl.h"

namespace bench
{

constexpr int hor_res = 320;
constexpr int ver_res = 172;

/* The display: two full-screen buffers as the program has, a flush that copies into a frame and
 * counts the pixels handed over. */
struct Display {
    std::vector<lv_color_t> buf1 = std::vector<lv_color_t>(hor_res * ver_res);
    std::vector<lv_color_t> buf2 = std::vector<lv_color_t>(hor_res * ver_res);
    std::vector<uint16_t> frame = std::vector<uint16_t>(hor_res * ver_res);
    lv_disp_draw_buf_t draw_buf{};
    lv_disp_drv_t drv{};
    lv_disp_t *disp = nullptr;
    uint64_t flushed_px = 0;
    uint64_t flushes = 0;
};

/* Sets the fake clock (milliseconds since start). */
void set_tick(uint32_t ms);
uint32_t tick();

/* lv_init, the display, and the scene: a dark-red full-screen page with the date-and-time label at the
 * bottom left, the recording time at the top left, five status icons (RGB565 + alpha pictures) at the
 * top right and the right edge, and the recording indicator. */
Display &setup();

/* The date-and-time label that the clock scene rewrites once a second. */
lv_obj_t *clock_label();

/* Puts rounded widgets on the top layer, as dialogs do, and lets them settle: a bordered card (radius 7,
 * border 2), a toast (radius 40, border 3) and a round button (border 1, outline 2 at pad 1). */
void show_cards();

/* Simulates `ms` milliseconds of the program's main loop: lv_timer_handler, then 5 ms of sleep. */
void run_main_loop(uint32_t ms);

/* Invalidates the whole screen and renders it now. */
void render_full_frame();

} // namespace bench

#endif /* BENCH_SCENE_H */
