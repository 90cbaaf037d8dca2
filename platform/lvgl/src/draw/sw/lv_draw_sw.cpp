// The software renderer's drawing context.
#include "lv_draw_sw.h"

#include <cstring>

#include "../../core/lv_refr.h"
#include "lv_draw_sw_px.h"

namespace
{

// Binds the software renderer to a drawing context: init fills the table of function pointers
// through which callers draw, and deinit zeroes it again. The letter and picture code asks
// antialias_on() whether to use smooth or rounded coverage. The copy routine moves a block of
// pixels between two 16-bit buffers and needs no context.
void sw_wait_for_finish(lv_draw_ctx_t *draw_ctx)
{
    (void)draw_ctx; /* everything is drawn synchronously */
}

} // namespace

bool lv_sw::antialias_on()
{
    const lv_disp_t *disp = _lv_refr_get_disp_refreshing();
    // With no display being refreshed, or one without a driver, anti-aliasing counts as on.
    return disp == nullptr || disp->driver == nullptr || disp->driver->antialiasing != 0;
}

void lv_draw_sw_init_ctx(struct _lv_disp_drv_t *drv, lv_draw_ctx_t *draw_ctx)
{
    (void)drv;
    auto *sw = reinterpret_cast<lv_draw_sw_ctx_t *>(draw_ctx);
    // Clearing comes first, since it would wipe the hooks set below.
    memset(sw, 0, sizeof(*sw));
    sw->base_draw.draw_rect = lv_draw_sw_rect;
    sw->base_draw.draw_bg = lv_draw_sw_bg;
    sw->base_draw.draw_letter = lv_draw_sw_letter;
    sw->base_draw.draw_img_decoded = lv_draw_sw_img_decoded;
    sw->base_draw.wait_for_finish = sw_wait_for_finish;
    sw->base_draw.buffer_copy = lv_draw_sw_buffer_copy;
}

void lv_draw_sw_deinit_ctx(struct _lv_disp_drv_t *drv, lv_draw_ctx_t *draw_ctx)
{
    (void)drv;
    memset(reinterpret_cast<lv_draw_sw_ctx_t *>(draw_ctx), 0, sizeof(lv_draw_sw_ctx_t));
}

void lv_draw_sw_buffer_copy(lv_draw_ctx_t *draw_ctx, void *dest_buf, lv_coord_t dest_stride,
                            const lv_area_t *dest_area, void *src_buf, lv_coord_t src_stride,
                            const lv_area_t *src_area)
{
    (void)draw_ctx;
    // Strides count pixels, not bytes, because the pointers are uint16_t.
    auto *dest = static_cast<uint16_t *>(dest_buf) + static_cast<intptr_t>(dest_stride) * dest_area->y1 +
                 dest_area->x1;
    const auto *src = static_cast<const uint16_t *>(src_buf) +
                      static_cast<intptr_t>(src_stride) * src_area->y1 + src_area->x1;
    // The size comes from dest_area alone; src_area gives just the starting pixel.
    const size_t row_bytes = static_cast<size_t>(lv_area_get_width(dest_area)) * sizeof(uint16_t);
    for (int32_t y = dest_area->y1; y <= dest_area->y2; y++) {
        memcpy(dest, src, row_bytes);
        dest += dest_stride;
        src += src_stride;
    }
}
