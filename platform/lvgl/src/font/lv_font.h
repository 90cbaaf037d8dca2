// Font interface: glyph descriptions, glyph bitmaps and line metrics.
#ifndef LV_FONT_H
#define LV_FONT_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "../misc/lv_area.h"
#include "lv_symbol_def.h"

struct _lv_font_t;

/** What a renderer needs to place one glyph. */
typedef struct {
    const struct _lv_font_t *resolved_font; /**< The font that really has the glyph (may be a fallback) */
    uint16_t adv_w;                         /**< Advance to the next glyph, in pixels */
    uint16_t box_w;                         /**< Width of the glyph's bitmap box */
    uint16_t box_h;                         /**< Height of the glyph's bitmap box */
    int16_t ofs_x;                          /**< Left of the box, from the pen position */
    int16_t ofs_y;                          /**< Bottom of the box, from the base line */
    uint8_t bpp : 4;                        /**< Bits per pixel of the bitmap: 1, 2, 4 or 8 */
    uint8_t is_placeholder : 1;             /**< The glyph is missing: draw a placeholder box */
} lv_font_glyph_dsc_t;

/** Sub-pixel rendering of a font. */
enum {
    LV_FONT_SUBPX_NONE,
    LV_FONT_SUBPX_HOR,
    LV_FONT_SUBPX_VER,
    LV_FONT_SUBPX_BOTH,
};
typedef uint8_t lv_font_subpx_t;

/** A font: two callbacks and the metrics shared by all of its glyphs. */
typedef struct _lv_font_t {
    /** Fills the glyph description of a letter; false when the font lacks it. */
    bool (*get_glyph_dsc)(const struct _lv_font_t *, lv_font_glyph_dsc_t *, uint32_t letter,
                          uint32_t letter_next);
    /** The bitmap of a letter, or NULL. */
    const uint8_t *(*get_glyph_bitmap)(const struct _lv_font_t *, uint32_t);

    lv_coord_t line_height; /**< Height of a line of text */
    lv_coord_t base_line;   /**< Base line, measured from the bottom of the line */
    uint8_t subpx : 2;      /**< An lv_font_subpx_t */

    int8_t underline_position;  /**< Distance between the underline and the base line (< 0: below) */
    int8_t underline_thickness; /**< Thickness of the underline */

    const void *dsc;                   /**< Data of the font's format (e.g. lv_font_fmt_txt_dsc_t) */
    const struct _lv_font_t *fallback; /**< Asked for glyphs this font lacks */
#if LV_USE_USER_DATA
    void *user_data;
#endif
} lv_font_t;

/** The bitmap of a letter in the given font, or NULL when it has none. */
const uint8_t *lv_font_get_glyph_bitmap(const lv_font_t *font_p, uint32_t letter);

/**
 * Describes a letter: metrics from the font, or from its fallbacks.
 * @param letter_next the following letter (for kerning), 0 if none
 * @return true when a font has the glyph; false fills a placeholder description
 */
bool lv_font_get_glyph_dsc(const lv_font_t *font_p, lv_font_glyph_dsc_t *dsc_out, uint32_t letter,
                           uint32_t letter_next);

/** Advance width of a letter followed by letter_next, in pixels. */
uint16_t lv_font_get_glyph_width(const lv_font_t *font, uint32_t letter, uint32_t letter_next);

/** Height of a line of text in the font. */
static inline lv_coord_t lv_font_get_line_height(const lv_font_t *font_p)
{
    return font_p->line_height;
}

#ifndef LV_ATTRIBUTE_EXTERN_DATA
#define LV_ATTRIBUTE_EXTERN_DATA
#endif

#define LV_FONT_DECLARE(font_name) LV_ATTRIBUTE_EXTERN_DATA extern const lv_font_t font_name;

#if LV_FONT_MONTSERRAT_14
LV_FONT_DECLARE(lv_font_montserrat_14)
#endif
#if LV_FONT_MONTSERRAT_16
LV_FONT_DECLARE(lv_font_montserrat_16)
#endif

/** The font configured as the default (LV_FONT_DEFAULT). */
static inline const lv_font_t *lv_font_default(void)
{
    return LV_FONT_DEFAULT;
}

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_FONT_H */
