// The built-in font format: glyph tables, character maps and kerning, as the
// font converter writes them.
#ifndef LV_FONT_FMT_TXT_H
#define LV_FONT_FMT_TXT_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "lv_font.h"

/** One glyph: where its bitmap starts and how it is placed. */
typedef struct {
#if LV_FONT_FMT_TXT_LARGE == 0
    uint32_t bitmap_index : 20; /**< Start of the bitmap in the font's bitmap array */
    uint32_t adv_w : 12;        /**< Advance width in 1/16 pixels */
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
#else
    uint32_t bitmap_index;
    uint32_t adv_w;
    uint16_t box_w;
    uint16_t box_h;
    int16_t ofs_x;
    int16_t ofs_y;
#endif
} lv_font_fmt_txt_glyph_dsc_t;

/** How a character map turns a code point into a glyph id. */
enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL, /**< glyph_id_start + glyph_id_ofs_list[rcp] (uint8_t list) */
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,  /**< unicode_list searched, ids from glyph_id_ofs_list (uint16_t) */
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY, /**< glyph_id_start + rcp */
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,  /**< unicode_list searched, glyph_id_start + its index */
};
typedef uint8_t lv_font_fmt_txt_cmap_type_t;

/** A range of code points and how it maps to glyphs ("rcp" = code point - range_start). */
typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t *unicode_list;  /**< Sorted rcp list of the sparse formats */
    const void *glyph_id_ofs_list; /**< uint8_t (FORMAT0_FULL) or uint16_t (SPARSE_FULL) */
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

/** Kerning as a sorted list of glyph id pairs and their values. */
typedef struct {
    const void *glyph_ids; /**< Pairs of uint8_t (glyph_ids_size 0) or uint16_t (1) ids */
    const int8_t *values;  /**< Kerning of each pair */
    uint32_t pair_cnt : 30;
    uint32_t glyph_ids_size : 2;
} lv_font_fmt_txt_kern_pair_t;

/** Kerning by classes: each glyph has a left and a right class (0: none). */
typedef struct {
    const int8_t *class_pair_values; /**< left_class_cnt x right_class_cnt values */
    const uint8_t *left_class_mapping;
    const uint8_t *right_class_mapping;
    uint8_t left_class_cnt;
    uint8_t right_class_cnt;
} lv_font_fmt_txt_kern_classes_t;

/** Storage of the glyph bitmaps. */
typedef enum {
    LV_FONT_FMT_TXT_PLAIN = 0,
    LV_FONT_FMT_TXT_COMPRESSED = 1,
    LV_FONT_FMT_TXT_COMPRESSED_NO_PREFILTER = 2,
} lv_font_fmt_txt_bitmap_format_t;

/** Remembers the last looked-up letter to skip the character-map search. */
typedef struct {
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;

/** The data behind lv_font_t.dsc for this format. */
typedef struct {
    const uint8_t *glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t *glyph_dsc;
    const lv_font_fmt_txt_cmap_t *cmaps;
    const void *kern_dsc; /**< lv_font_fmt_txt_kern_pair_t or _kern_classes_t, or NULL */
    uint16_t kern_scale;  /**< Kerning values are multiplied by this (in 1/16) */
    uint16_t cmap_num : 9;
    uint16_t bpp : 4;
    uint16_t kern_classes : 1;  /**< 1: kern_dsc is lv_font_fmt_txt_kern_classes_t */
    uint16_t bitmap_format : 2; /**< An lv_font_fmt_txt_bitmap_format_t */
    lv_font_fmt_txt_glyph_cache_t *cache;
} lv_font_fmt_txt_dsc_t;

/** get_glyph_bitmap of this format. */
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter);

/** get_glyph_dsc of this format. */
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc_out,
                                   uint32_t unicode_letter, uint32_t unicode_letter_next);

/** Frees what the format keeps between calls (nothing for plain bitmaps). */
void _lv_font_clean_up_fmt_txt(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_FONT_FMT_TXT_H */
