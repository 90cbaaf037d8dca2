// The drawing context: where and how objects are drawn.
#ifndef LV_DRAW_H
#define LV_DRAW_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#include "../misc/lv_area.h"
#include "../misc/lv_color.h"
#include "../misc/lv_style.h"
#include "../misc/lv_txt.h"
#include "../misc/lv_types.h"
#include "lv_draw_img.h"
#include "lv_draw_label.h"
#include "lv_draw_rect.h"
#include "lv_img_cache.h"
#include "lv_img_decoder.h"

/**
 * A drawing context. The refresh points `buf` at the draw buffer, `buf_area` at the screen area that
 * the buffer holds (the buffer's first pixel is buf_area->x1/y1, its row length the area's width) and
 * `clip_area` at the part of the screen that may be written now. The function pointers are the
 * renderer's primitives; lv_draw_rect/label/img call them.
 */
typedef struct _lv_draw_ctx_t {
    void *buf;
    lv_area_t *buf_area;
    const lv_area_t *clip_area;

    void (*draw_rect)(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc,
                      const lv_area_t *coords);

    /** Blend an already decoded picture (map_p in colour format `color_format`) at coords. */
    void (*draw_img_decoded)(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc,
                             const lv_area_t *coords, const uint8_t *map_p, lv_img_cf_t color_format);

    /** Optional picture drawing that bypasses the decoder; LV_RES_INV lets the generic path run. */
    lv_res_t (*draw_img)(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *draw_dsc,
                         const lv_area_t *coords, const void *src);

    void (*draw_letter)(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc,
                        const lv_point_t *pos_p, uint32_t letter);

    /** Background of a screen (the whole buffer); may be NULL. */
    void (*draw_bg)(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords);

    /** Wait until every queued drawing is done (the software renderer draws at once). */
    void (*wait_for_finish)(struct _lv_draw_ctx_t *draw_ctx);

    /** Copy an area between two buffers of this renderer's format. */
    void (*buffer_copy)(struct _lv_draw_ctx_t *draw_ctx, void *dest_buf, lv_coord_t dest_stride,
                        const lv_area_t *dest_area, void *src_buf, lv_coord_t src_stride,
                        const lv_area_t *src_area);

    void *user_data;
} lv_draw_ctx_t;

/** Set up the drawing module (called by lv_init). */
void lv_draw_init(void);

/** Wait until draw_ctx has finished its queued drawing. */
void lv_draw_wait_for_finish(lv_draw_ctx_t *draw_ctx);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_DRAW_H */
