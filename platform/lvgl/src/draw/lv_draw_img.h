// Picture descriptor and picture drawing.
#ifndef LV_DRAW_IMG_H
#define LV_DRAW_IMG_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../misc/lv_area.h"
#include "../misc/lv_color.h"
#include "../misc/lv_style.h"
#include "lv_img_buf.h"
#include "lv_img_decoder.h"

typedef struct {
    int16_t angle;
    uint16_t zoom;
    lv_point_t pivot;

    lv_color_t recolor;
    lv_opa_t recolor_opa;

    lv_opa_t opa;
    lv_blend_mode_t blend_mode : 4;

    int32_t frame_id;
    uint8_t antialias : 1;
} lv_draw_img_dsc_t;

struct _lv_draw_ctx_t;

/** Defaults: opaque, no recolour, no rotation, zoom LV_IMG_ZOOM_NONE. */
void lv_draw_img_dsc_init(lv_draw_img_dsc_t *dsc);

/**
 * Draw a picture with its top-left corner at coords->x1/y1, clipped to draw_ctx->clip_area.
 * @param src a file path ("D:x.png"), a pointer to an lv_img_dsc_t or a symbol text
 * A picture that cannot be opened is drawn as nothing (and logged).
 */
void lv_draw_img(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc, const lv_area_t *coords,
                 const void *src);

/** Kind of a picture source: LV_IMG_SRC_VARIABLE, _FILE, _SYMBOL or _UNKNOWN. */
lv_img_src_t lv_img_src_get_type(const void *src);

/** Bits per pixel of a colour format (0 for unknown formats). */
uint8_t lv_img_cf_get_px_size(lv_img_cf_t cf);

/** True for the chroma-keyed formats. */
bool lv_img_cf_is_chroma_keyed(lv_img_cf_t cf);

/** True for the formats that carry an alpha channel. */
bool lv_img_cf_has_alpha(lv_img_cf_t cf);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_DRAW_IMG_H */
