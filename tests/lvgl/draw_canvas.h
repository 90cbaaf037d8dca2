// A draw context over a small RGB565 buffer that lies at an offset on the screen, with a guard colour
// for finding pixels that were written. Shared by the drawing tests.
#ifndef DRAW_CANVAS_H
#define DRAW_CANVAS_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lvgl.h"
#include "src/draw/sw/lv_draw_sw.h"

struct DrawCanvas {
    static constexpr uint16_t guard = 0x1234;

    lv_area_t buf_area;
    lv_area_t clip;
    std::vector<uint16_t> px;
    lv_draw_sw_ctx_t sw{};

    DrawCanvas(lv_coord_t x1, lv_coord_t y1, lv_coord_t w, lv_coord_t h)
        : buf_area{x1, y1, static_cast<lv_coord_t>(x1 + w - 1), static_cast<lv_coord_t>(y1 + h - 1)},
          clip(buf_area), px(static_cast<size_t>(w) * static_cast<size_t>(h), guard)
    {
        lv_draw_sw_init_ctx(nullptr, &sw.base_draw);
        sw.base_draw.buf = px.data();
        sw.base_draw.buf_area = &buf_area;
        sw.base_draw.clip_area = &clip;
    }

    lv_draw_ctx_t *ctx()
    {
        return &sw.base_draw;
    }

    void fill(uint16_t c)
    {
        std::fill(px.begin(), px.end(), c);
    }

    /* Pixel at screen coordinates. */
    uint16_t at(int32_t x, int32_t y) const
    {
        const int32_t w = lv_area_get_width(&buf_area);
        return px[static_cast<size_t>((y - buf_area.y1) * w + (x - buf_area.x1))];
    }

    /* Number of pixels of a colour inside an area (screen coordinates). */
    int count(uint16_t c, const lv_area_t &a) const
    {
        int n = 0;
        for (int32_t y = a.y1; y <= a.y2; y++) {
            for (int32_t x = a.x1; x <= a.x2; x++) {
                n += at(x, y) == c ? 1 : 0;
            }
        }
        return n;
    }

    /* The bounding box of every pixel that is no longer `bg`; x1 > x2 when there is none. */
    lv_area_t changed_box(uint16_t bg) const
    {
        lv_area_t box{LV_COORD_MAX, LV_COORD_MAX, LV_COORD_MIN, LV_COORD_MIN};
        for (int32_t y = buf_area.y1; y <= buf_area.y2; y++) {
            for (int32_t x = buf_area.x1; x <= buf_area.x2; x++) {
                if (at(x, y) != bg) {
                    box.x1 = static_cast<lv_coord_t>(std::min<int32_t>(box.x1, x));
                    box.y1 = static_cast<lv_coord_t>(std::min<int32_t>(box.y1, y));
                    box.x2 = static_cast<lv_coord_t>(std::max<int32_t>(box.x2, x));
                    box.y2 = static_cast<lv_coord_t>(std::max<int32_t>(box.y2, y));
                }
            }
        }
        return box;
    }
};

#endif /* DRAW_CANVAS_H */
