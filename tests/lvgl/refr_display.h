// A 320 x 172 in-memory display for the refresh, golden-image and snapshot tests: flushes are copied
// into a persistent frame (like the framebuffer) and recorded. Each fixture registers its own display
// and makes it the default; the objects made on it go with it.
#ifndef REFR_DISPLAY_H
#define REFR_DISPLAY_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "lvgl.h"

struct RefrDisplay {
    static constexpr int hor = 320;
    static constexpr int ver = 172;

    struct Flush {
        lv_area_t area;
        const void *buf;
        bool last;
    };

    std::vector<lv_color_t> buf1;
    std::vector<lv_color_t> buf2;
    std::vector<uint16_t> frame = std::vector<uint16_t>(hor * ver, 0);
    std::vector<Flush> flushes;
    lv_disp_draw_buf_t draw_buf{};
    lv_disp_drv_t drv{};
    lv_disp_t *disp = nullptr;
    bool hold_flush = false; /* leave the buffer "in transfer" until wait_cb is called */
    int waits = 0;

    /* buf_px: pixels of each draw buffer; two: use two buffers. */
    explicit RefrDisplay(uint32_t buf_px = hor * ver, bool two = true, bool full_refresh = false,
                         lv_disp_rot_t rotated = LV_DISP_ROT_NONE)
        : buf1(buf_px), buf2(two ? buf_px : 0)
    {
        lv_disp_draw_buf_init(&draw_buf, buf1.data(), two ? buf2.data() : nullptr, buf_px);
        lv_disp_drv_init(&drv);
        drv.hor_res = hor;
        drv.ver_res = ver;
        drv.draw_buf = &draw_buf;
        drv.sw_rotate = 1;
        drv.antialiasing = 0;
        drv.full_refresh = full_refresh ? 1 : 0;
        drv.rotated = rotated;
        drv.flush_cb = flush_cb;
        drv.wait_cb = wait_cb;
        drv.user_data = this;
        disp = lv_disp_drv_register(&drv);
        lv_disp_set_default(disp);
    }

    ~RefrDisplay()
    {
        lv_disp_remove(disp);
    }

    RefrDisplay(const RefrDisplay &) = delete;
    RefrDisplay &operator=(const RefrDisplay &) = delete;

    /* Draw what is pending now. */
    void refresh()
    {
        lv_refr_now(disp);
    }

    /* Redraw the whole screen from scratch. */
    void full_redraw()
    {
        lv_obj_invalidate(lv_disp_get_scr_act(disp));
        lv_refr_now(disp);
    }

    void clear_log()
    {
        flushes.clear();
    }

    uint16_t at(int x, int y) const
    {
        return frame[static_cast<size_t>(y * hor + x)];
    }

    static void flush_cb(lv_disp_drv_t *d, const lv_area_t *area, lv_color_t *color_p)
    {
        auto *self = static_cast<RefrDisplay *>(d->user_data);
        const int w = lv_area_get_width(area);
        for (int y = area->y1; y <= area->y2; y++) {
            memcpy(&self->frame[static_cast<size_t>(y * hor + area->x1)], color_p + (y - area->y1) * w,
                   static_cast<size_t>(w) * sizeof(uint16_t));
        }
        self->flushes.push_back({*area, color_p, lv_disp_flush_is_last(d)});
        if (!self->hold_flush) {
            lv_disp_flush_ready(d);
        }
    }

    static void wait_cb(lv_disp_drv_t *d)
    {
        auto *self = static_cast<RefrDisplay *>(d->user_data);
        self->waits++;
        lv_disp_flush_ready(d); /* the "transfer" completes while LVGL waits */
    }
};

#endif /* REFR_DISPLAY_H */
