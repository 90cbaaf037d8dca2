// The home-page-like benchmark scene: its display, icons and labels, and the simulated main loop.
#include "bench_scene.h"

#include <cstdio>
#include <cstring>

namespace
{

// Builds an LVGL scene on a display that lives in memory and drives it with a simulated clock, so
// no real time has to pass between frames. setup() registers the display once and lets the page
// settle; from then on run_main_loop() advances s_tick_ms and render_full_frame() forces a redraw.
// Rendered areas arrive in flush_cb(), which copies them into the frame and adds up the pixels.
// setup() has to come before show_cards() and render_full_frame(), which rely on the display it
// registers.
uint32_t s_tick_ms = 0;
bench::Display *s_display = nullptr;
lv_obj_t *s_clock_label = nullptr;

void flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p)
{
    auto *d = static_cast<bench::Display *>(drv->user_data);
    const int w = lv_area_get_width(area);
    for (int y = area->y1; y <= area->y2; y++) {
        // The source is packed to the area's own width while the frame is hor_res wide, so each
        // row is copied separately. For x 10 to 19 and y 5 to 6, w is 10 and row 6 goes from
        // color_p + 10 to frame index 6 * 320 + 10 = 1930. The factor 2 relies on 16-bit colours.
        memcpy(&d->frame[static_cast<size_t>(y * bench::hor_res + area->x1)], color_p + (y - area->y1) * w,
               static_cast<size_t>(w) * 2);
    }
    d->flushed_px += lv_area_get_size(area);
    d->flushes++;
    // Without this call LVGL would treat the buffer as still in use and wait for it.
    lv_disp_flush_ready(drv);
}

/* An icon: a coloured disc with soft (alpha) edge on a transparent square. */
struct Icon {
    std::vector<uint8_t> data;
    lv_img_dsc_t dsc{};

    Icon(int w, int h, uint16_t colour)
    {
        data.resize(static_cast<size_t>(w * h * 3));
        const int cx = w / 2;
        const int cy = h / 2;
        const int r2 = (w / 2) * (h / 2);
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                // Compares squared distances to avoid a root. For the 24 x 20 icon r2 is 12 * 10 =
                // 120: below 90 a pixel is opaque, from 90 to 119 half transparent, from 120 on
                // invisible.
                const int a = d2 >= r2 ? 0 : d2 * 4 >= r2 * 3 ? 128 : 255;
                uint8_t *p = &data[static_cast<size_t>((y * w + x) * 3)];
                p[0] = static_cast<uint8_t>(colour & 0xFF);
                p[1] = static_cast<uint8_t>(colour >> 8);
                p[2] = static_cast<uint8_t>(a);
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = static_cast<uint32_t>(w);
        dsc.header.h = static_cast<uint32_t>(h);
        dsc.data_size = static_cast<uint32_t>(data.size());
        // Points into this object's own vector. Moving an Icon keeps the address valid, but a copy
        // would still refer to the source's pixels.
        dsc.data = data.data();
    }
};

std::vector<Icon> &icons()
{
    // Static because the image objects keep pointers to these descriptors while the page exists.
    static std::vector<Icon> all;
    return all;
}

lv_obj_t *add_icon(lv_obj_t *parent, const Icon &icon, lv_align_t align, lv_coord_t x, lv_coord_t y)
{
    lv_obj_t *img = lv_img_create(parent);
    lv_img_set_src(img, &icon.dsc);
    lv_obj_align(img, align, x, y);
    return img;
}

} // namespace

// C linkage lets LVGL's C code link to it. Time stands still between calls of run_main_loop() and
// set_tick().
extern "C" uint32_t custom_tick_get(void)
{
    return s_tick_ms;
}

namespace bench
{

void set_tick(uint32_t ms)
{
    s_tick_ms = ms;
}

uint32_t tick()
{
    return s_tick_ms;
}

Display &setup()
{
    static Display d;
    // Later calls share one display and its running totals, so callers measure flushed_px as a
    // difference.
    if (s_display != nullptr) {
        return d;
    }
    s_display = &d;
    lv_init();
    // The size counts pixels, not bytes: 320 * 172 = 55040 for each buffer.
    lv_disp_draw_buf_init(&d.draw_buf, d.buf1.data(), d.buf2.data(), hor_res * ver_res);
    lv_disp_drv_init(&d.drv);
    d.drv.hor_res = hor_res;
    d.drv.ver_res = ver_res;
    d.drv.draw_buf = &d.draw_buf;
    d.drv.sw_rotate = 1;
    d.drv.antialiasing = 0;
    d.drv.rotated = LV_DISP_ROT_NONE;
    d.drv.flush_cb = flush_cb;
    d.drv.user_data = &d;
    // LVGL keeps using the driver and draw buffer after this, so both live in the static d.
    d.disp = lv_disp_drv_register(&d.drv);

    /* The page, as the home work builds it. */
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_opa(scr, LV_OPA_TRANSP, 0);
    lv_obj_t *page = lv_obj_create(scr);
    lv_obj_set_size(page, lv_pct(100), lv_pct(100));
    lv_obj_set_style_border_width(page, 0, 0);
    lv_obj_set_style_pad_all(page, 0, 0);
    lv_obj_set_style_radius(page, 0, 0);
    lv_obj_set_style_bg_opa(page, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(page, lv_color_hex(0x800000), 0);

    s_clock_label = lv_label_create(page);
    lv_label_set_text(s_clock_label, "2026/12/16 09:10:00");
    lv_obj_set_style_text_color(s_clock_label, lv_color_white(), 0);
    lv_obj_align(s_clock_label, LV_ALIGN_BOTTOM_LEFT, 5, -10);

    auto &all = icons();
    // add_icon() hands out addresses of elements, so the vector must not reallocate afterwards.
    // Raise this number along with the icons.
    all.reserve(6);
    all.emplace_back(24, 20, 0x07E0);
    all.emplace_back(16, 20, 0xFFFF);
    all.emplace_back(34, 14, 0xFFE0);
    all.emplace_back(20, 22, 0x001F);
    all.emplace_back(16, 16, 0xF800);
    all.emplace_back(26, 26, 0xFFFF);
    add_icon(page, all[0], LV_ALIGN_TOP_RIGHT, -8, 8);
    add_icon(page, all[1], LV_ALIGN_TOP_RIGHT, -36, 8);
    add_icon(page, all[2], LV_ALIGN_TOP_RIGHT, -58, 13);
    add_icon(page, all[3], LV_ALIGN_TOP_RIGHT, -98, 7);
    add_icon(page, all[4], LV_ALIGN_TOP_LEFT, 8, 13);
    lv_obj_t *rec = lv_label_create(page);
    lv_label_set_text(rec, "00:01");
    lv_obj_set_style_text_color(rec, lv_color_hex(0xFF0000), 0);
    lv_obj_align(rec, LV_ALIGN_TOP_LEFT, 30, 13);
    add_icon(page, all[5], LV_ALIGN_RIGHT_MID, -8, 0);

    /* Settle: layout, first frame, every picture decoded once. */
    run_main_loop(100);
    return d;
}

lv_obj_t *clock_label()
{
    return s_clock_label;
}

void show_cards()
{
    lv_obj_t *top = lv_layer_top();
    auto box = [top](lv_coord_t w, lv_coord_t h, lv_coord_t radius, uint32_t bg) {
        lv_obj_t *obj = lv_obj_create(top);
        // Drops the theme's styles, so the cost comes only from those set here.
        lv_obj_remove_style_all(obj);
        lv_obj_set_size(obj, w, h);
        lv_obj_set_style_radius(obj, radius, 0);
        lv_obj_set_style_bg_opa(obj, LV_OPA_COVER, 0);
        lv_obj_set_style_bg_color(obj, lv_color_hex(bg), 0);
        return obj;
    };
    lv_obj_t *card = box(140, 60, 7, 0xFFFFFF);
    lv_obj_set_style_border_width(card, 2, 0);
    lv_obj_set_style_border_color(card, lv_color_hex(0xE0E0E0), 0);
    lv_obj_align(card, LV_ALIGN_LEFT_MID, 10, 0);
    lv_obj_t *toast = box(150, 98, 40, 0x181830);
    lv_obj_set_style_border_width(toast, 3, 0);
    lv_obj_set_style_border_color(toast, lv_color_hex(0xFFFFFF), 0);
    lv_obj_align(toast, LV_ALIGN_BOTTOM_RIGHT, -10, -30);
    lv_obj_t *button = box(40, 40, LV_RADIUS_CIRCLE, 0xFF0000);
    lv_obj_set_style_border_width(button, 1, 0);
    lv_obj_set_style_border_color(button, lv_color_hex(0xFFFFFF), 0);
    lv_obj_set_style_outline_width(button, 2, 0);
    lv_obj_set_style_outline_pad(button, 1, 0);
    lv_obj_set_style_outline_color(button, lv_color_hex(0xFFFF00), 0);
    lv_obj_align(button, LV_ALIGN_TOP_MID, 0, 40);
    run_main_loop(100);
}

// Rounds up to whole 5 ms steps: 1000 gives 200 handler calls, 12 gives 3 calls and moves the
// clock by 15.
void run_main_loop(uint32_t ms)
{
    const uint32_t end = s_tick_ms + ms;
    while (s_tick_ms < end) {
        lv_timer_handler();
        s_tick_ms += 5;
    }
}

void render_full_frame()
{
    // With nothing invalidated, lv_refr_now() would have nothing to draw.
    lv_obj_invalidate(lv_scr_act());
    lv_refr_now(s_display->disp);
}

} // namespace bench
