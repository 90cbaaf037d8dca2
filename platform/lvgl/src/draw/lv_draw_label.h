// Label descriptor and text drawing.
#ifndef LV_DRAW_LABEL_H
#define LV_DRAW_LABEL_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../font/lv_font.h"
#include "../misc/lv_area.h"
#include "../misc/lv_bidi.h"
#include "../misc/lv_color.h"
#include "../misc/lv_style.h"
#include "../misc/lv_txt.h"

#define LV_DRAW_LABEL_NO_TXT_SEL (0xFFFF)

typedef struct {
    const lv_font_t *font;
    uint32_t sel_start;
    uint32_t sel_end;
    lv_color_t color;
    lv_color_t sel_color;
    lv_color_t sel_bg_color;
    lv_coord_t line_space;
    lv_coord_t letter_space;
    lv_coord_t ofs_x;
    lv_coord_t ofs_y;
    lv_opa_t opa;
    lv_base_dir_t bidi_dir;
    lv_text_align_t align;
    lv_text_flag_t flag;
    lv_text_decor_t decor : 3;
    lv_blend_mode_t blend_mode : 3;
} lv_draw_label_dsc_t;

/** Remembers where drawing of a long text got to, so the next draw can start from there. */
typedef struct {
    /** Byte index of the first letter of the line at `y`; -1 when not set */
    int32_t line_start;
    /** Offset of that line from the top of the text */
    int32_t y;
    /** Absolute y of the text when the hint was saved; the hint is used only when the text has
     *  not moved much since */
    int32_t coord_y;
} lv_draw_label_hint_t;

struct _lv_draw_ctx_t;

/** Defaults: black, opaque, the default font, no spacing, left aligned, no selection. */
void lv_draw_label_dsc_init(lv_draw_label_dsc_t *dsc);

/**
 * Draw a text in the box `coords`, wrapping at the box width unless LV_TEXT_FLAG_EXPAND is set,
 * clipped to draw_ctx->clip_area.
 * @param hint may be NULL
 */
void lv_draw_label(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_area_t *coords,
                   const char *txt, lv_draw_label_hint_t *hint);

/** Draw one letter with its box origin (top of the line) at pos_p. */
void lv_draw_letter(struct _lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_point_t *pos_p,
                    uint32_t letter);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_DRAW_LABEL_H */
