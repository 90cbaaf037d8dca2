// The software renderer for 16-bit RGB565 draw buffers.
#ifndef LV_DRAW_SW_H
#define LV_DRAW_SW_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_draw.h"

// Declares the software renderer's context and the primitives that lv_draw_sw_init_ctx plugs into
// it: rectangles, backgrounds, glyphs and decoded pictures, plus the copying of pixels between
// buffers.
struct _lv_disp_drv_t;

typedef struct {
    // Must stay the first member, because the renderer casts lv_draw_ctx_t pointers to this type.
    lv_draw_ctx_t base_draw;
} lv_draw_sw_ctx_t;

/** Fill `draw_ctx` (which must be at least sizeof(lv_draw_sw_ctx_t) bytes) with the software primitives. */
void lv_draw_sw_init_ctx(struct _lv_disp_drv_t *drv, lv_draw_ctx_t *draw_ctx);

void lv_draw_sw_deinit_ctx(struct _lv_disp_drv_t *drv, lv_draw_ctx_t *draw_ctx);

void lv_draw_sw_rect(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords);

void lv_draw_sw_bg(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords);

void lv_draw_sw_letter(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_point_t *pos_p,
                       uint32_t letter);

// coords spans the whole picture, not the visible part: the row stride of src_buf is derived from
// its width.
void lv_draw_sw_img_decoded(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *draw_dsc,
                            const lv_area_t *coords, const uint8_t *src_buf, lv_img_cf_t cf);

void lv_draw_sw_buffer_copy(lv_draw_ctx_t *draw_ctx, void *dest_buf, lv_coord_t dest_stride,
                            const lv_area_t *dest_area, void *src_buf, lv_coord_t src_stride,
                            const lv_area_t *src_area);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_DRAW_SW_H */
