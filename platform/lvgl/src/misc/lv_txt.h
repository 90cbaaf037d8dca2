// Text measuring, line breaking and UTF-8 helpers.
#ifndef LV_TXT_H
#define LV_TXT_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stdarg.h>
#include <stdbool.h>
#include <stdint.h>

#include "../lv_conf_internal.h"

#include "../font/lv_font.h"
#include "lv_area.h"
#include "lv_types.h"

#define LV_TXT_ENC_UTF8  1
#define LV_TXT_ENC_ASCII 2

/** Marks a position or length that is not set. */
#define LV_TXT_ENC_UTF8_INVALID 0xFFFFFFFFu
#define LV_TEXT_LEN_MAX         UINT32_MAX

enum {
    LV_TEXT_FLAG_NONE = 0x00,
    LV_TEXT_FLAG_RECOLOR = 0x01, /**< Parse "#RRGGBB text#" colour commands */
    LV_TEXT_FLAG_EXPAND = 0x02,  /**< Ignore the maximal width: no word wrap */
    LV_TEXT_FLAG_FIT = 0x04,     /**< The maximal width already equals the longest line */
};
typedef uint8_t lv_text_flag_t;

enum {
    LV_TEXT_CMD_STATE_WAIT, /**< Waiting for a command */
    LV_TEXT_CMD_STATE_PAR,  /**< Reading the parameter */
    LV_TEXT_CMD_STATE_IN,   /**< Inside the command */
};
typedef uint8_t lv_text_cmd_state_t;

enum {
    LV_TEXT_ALIGN_AUTO,
    LV_TEXT_ALIGN_LEFT,
    LV_TEXT_ALIGN_CENTER,
    LV_TEXT_ALIGN_RIGHT,
};
typedef uint8_t lv_text_align_t;

/**
 * Size of a text laid out in lines.
 * @param size_res     receives the width and height
 * @param text         '\0' terminated UTF-8 text
 * @param font         font of the text
 * @param letter_space extra space between letters
 * @param line_space   extra space between lines
 * @param max_width    lines are broken to fit this width (LV_COORD_MAX: no wrap)
 * @param flag         LV_TEXT_FLAG_* bits
 */
void lv_txt_get_size(lv_point_t *size_res, const char *text, const lv_font_t *font, lv_coord_t letter_space,
                     lv_coord_t line_space, lv_coord_t max_width, lv_text_flag_t flag);

/**
 * Byte length of the next line of a text: up to and including the line feed, or the break that
 * lets the line fit max_width. When used_width is not NULL it receives the width of the line
 * (without trailing space).
 */
uint32_t _lv_txt_get_next_line(const char *txt, const lv_font_t *font, lv_coord_t letter_space,
                               lv_coord_t max_width, lv_coord_t *used_width, lv_text_flag_t flag);

/**
 * Width of the first `length` bytes of a text on one line (line feeds are not special).
 */
lv_coord_t lv_txt_get_width(const char *txt, uint32_t length, const lv_font_t *font, lv_coord_t letter_space,
                            lv_text_flag_t flag);

/**
 * Step the recolour-command state machine with one letter.
 * @return true when the letter is part of a command and is not drawn
 */
bool _lv_txt_is_cmd(lv_text_cmd_state_t *state, uint32_t c);

/** Insert `ins_txt` at letter position `pos` of `txt_buf` (which must be large enough). */
void _lv_txt_ins(char *txt_buf, uint32_t pos, const char *ins_txt);

/** Delete `len` letters from letter position `pos`. */
void _lv_txt_cut(char *txt, uint32_t pos, uint32_t len);

/** A new text printed from a format; free it with lv_mem_free. NULL when out of memory. */
char *_lv_txt_set_text_vfmt(const char *fmt, va_list ap);

/** Decode the letter at *ofs and the one after it; *ofs moves past the first. */
void _lv_txt_encoded_letter_next_2(const char *txt, uint32_t *letter, uint32_t *letter_next, uint32_t *ofs);

/** True for the invisible direction and joiner marks that are never drawn. */
static inline bool _lv_txt_is_marker(uint32_t letter)
{
    if (letter < 0x20) {
        return true;
    }
    if (letter == 0x061C || letter == 0x200E || letter == 0x200F) {
        return true;
    }
    if (letter >= 0x202A && letter <= 0x202E) {
        return true;
    }
    if (letter >= 0x2066 && letter <= 0x2069) {
        return true;
    }
    return false;
}

/* Encoding functions (UTF-8 in this build). */
extern uint8_t (*_lv_txt_encoded_size)(const char *);
extern uint32_t (*_lv_txt_unicode_to_encoded)(uint32_t);
extern uint32_t (*_lv_txt_encoded_conv_wc)(uint32_t c);
extern uint32_t (*_lv_txt_encoded_next)(const char *, uint32_t *);
extern uint32_t (*_lv_txt_encoded_prev)(const char *, uint32_t *);
extern uint32_t (*_lv_txt_encoded_get_byte_id)(const char *, uint32_t);
extern uint32_t (*_lv_txt_encoded_get_char_id)(const char *, uint32_t);
extern uint32_t (*_lv_txt_get_encoded_length)(const char *);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_TXT_H */
