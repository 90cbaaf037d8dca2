// Text layout for drawing: lines, alignment, recolour commands, selection, decoration.
#include "lv_draw_label.h"

#include <cstring>

#include "../misc/lv_log.h"
#include "../misc/lv_math.h"
#include "lv_draw.h"

namespace
{

/* A hint saved further up than this is recomputed. */
constexpr int32_t hint_update_th = 1024;
// Hex digits of a recolour command: two each for red, green and blue.
constexpr uint32_t recolor_par_len = 6;

// Converts either letter case, so 'f' and 'F' both give 15. Any other character counts as 0, so a
// malformed colour still yields a value.
uint8_t hex_digit(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<uint8_t>(c - 'A' + 10);
    }
    return 0;
}

/* Left edge of a line for the alignment. */
int32_t line_x(const lv_area_t *coords, lv_text_align_t align, const char *line, uint32_t len,
               const lv_draw_label_dsc_t *dsc)
{
    int32_t x = coords->x1;
    if (align == LV_TEXT_ALIGN_CENTER || align == LV_TEXT_ALIGN_RIGHT) {
        const int32_t line_w = lv_txt_get_width(line, len, dsc->font, dsc->letter_space, dsc->flag);
        const int32_t room = lv_area_get_width(coords) - line_w;
        // A 60-pixel line in a 100-pixel box leaves room 40: centred text moves right by 20,
        // right-aligned text by 40. A line wider than the box makes room negative and starts left
        // of it.
        x += align == LV_TEXT_ALIGN_CENTER ? room / 2 : room;
    }
    return x;
}

void draw_line_decor(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, int32_t x1, int32_t x2,
                     int32_t y, int32_t thickness, lv_color_t color)
{
    // A line on which no letter advanced the pen arrives with x2 = x1 - 1 and gets no bar.
    if (x2 < x1 || thickness <= 0) {
        return;
    }
    lv_draw_rect_dsc_t line_dsc;
    lv_draw_rect_dsc_init(&line_dsc);
    line_dsc.bg_color = color;
    line_dsc.bg_opa = dsc->opa;
    // Area ends are inclusive: y 10 with thickness 2 covers rows 10 and 11.
    lv_area_t a = {static_cast<lv_coord_t>(x1), static_cast<lv_coord_t>(y), static_cast<lv_coord_t>(x2),
                   static_cast<lv_coord_t>(y + thickness - 1)};
    lv_draw_rect(draw_ctx, &line_dsc, &a);
}

} // namespace

void lv_draw_label_dsc_init(lv_draw_label_dsc_t *dsc)
{
    memset(dsc, 0, sizeof(*dsc));
    dsc->opa = LV_OPA_COVER;
    dsc->color = lv_color_black();
    dsc->font = LV_FONT_DEFAULT;
    // lv_draw_label looks at the selection only when both ends differ from this marker.
    dsc->sel_start = LV_DRAW_LABEL_NO_TXT_SEL;
    dsc->sel_end = LV_DRAW_LABEL_NO_TXT_SEL;
    dsc->sel_color = lv_color_black();
    dsc->sel_bg_color = lv_color_hex(0x2196F3); /* the main blue of the palette */
    dsc->bidi_dir = LV_BASE_DIR_LTR;
}

void lv_draw_letter(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_point_t *pos_p,
                    uint32_t letter)
{
    if (draw_ctx->draw_letter != nullptr) {
        draw_ctx->draw_letter(draw_ctx, dsc, pos_p, letter);
    }
}

// Finds the first visible line, with the hint's help for long texts, then handles one line at a
// time: place it, decode its letters, follow recolour commands, paint selection, letters and
// decoration. It stops at the end of the text or below the clip area.
void lv_draw_label(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_area_t *coords,
                   const char *txt, lv_draw_label_hint_t *hint)
{
    if (dsc->opa <= LV_OPA_MIN) {
        return;
    }
    if (dsc->font == nullptr) {
        LV_LOG_WARN("dsc->font == NULL");
        return;
    }
    if (txt == nullptr || txt[0] == '\0') {
        return;
    }
    lv_area_t clipped;
    // The intersection serves only as an early exit; the renderer clips against
    // draw_ctx->clip_area itself.
    if (!_lv_area_intersect(&clipped, coords, draw_ctx->clip_area)) {
        return;
    }
    const lv_font_t *font = dsc->font;
    /* Only left-to-right text: AUTO means left. */
    const lv_text_align_t align =
        dsc->align == LV_TEXT_ALIGN_AUTO ? static_cast<lv_text_align_t>(LV_TEXT_ALIGN_LEFT) : dsc->align;

    lv_coord_t w;
    if ((dsc->flag & LV_TEXT_FLAG_EXPAND) == 0) {
        w = lv_area_get_width(coords);
    } else {
        lv_point_t p;
        // With expansion on, the text is measured with no practical width limit, and that width
        // replaces the box width for breaking lines.
        lv_txt_get_size(&p, txt, font, dsc->letter_space, dsc->line_space, LV_COORD_MAX, dsc->flag);
        w = p.x;
    }

    const int32_t line_height_font = lv_font_get_line_height(font);
    const int32_t line_height = line_height_font + dsc->line_space;
    int32_t pos_y = coords->y1 + dsc->ofs_y;
    uint32_t line_start = 0;

    /* A label scrolled far up starts from the line the hint remembers. */
    if (hint != nullptr && dsc->ofs_y == 0 && coords->y1 < 0) {
        // The hint is dropped once the text has moved too far since it was saved: with a line
        // height of 20 the limit is 1024 - 40 = 984 pixels.
        if (LV_ABS(hint->coord_y - coords->y1) > hint_update_th - 2 * line_height) {
            hint->line_start = -1;
        }
        if (hint->line_start >= 0) {
            line_start = static_cast<uint32_t>(hint->line_start);
            // The hint's y is relative to the top of the text, so adding it gives the line's
            // present position even after a small scroll.
            pos_y += hint->y;
        }
    }

    uint32_t line_end =
        line_start + _lv_txt_get_next_line(&txt[line_start], font, dsc->letter_space, w, nullptr, dsc->flag);

    /* Skip the lines above the clip area. */
    while (pos_y + line_height_font < draw_ctx->clip_area->y1) {
        line_start = line_end;
        line_end += _lv_txt_get_next_line(&txt[line_start], font, dsc->letter_space, w, nullptr, dsc->flag);
        pos_y += line_height;
        // Saves the first line that comes within 1024 pixels of the screen top, and only while the
        // hint is unset. For a text at y1 = -3000 with 20-pixel lines, that is the line at -1020,
        // stored as offset 1980.
        if (hint != nullptr && pos_y >= -hint_update_th && hint->line_start < 0) {
            hint->line_start = static_cast<int32_t>(line_start);
            hint->y = pos_y - coords->y1;
            hint->coord_y = coords->y1;
        }
        if (txt[line_start] == '\0') {
            return;
        }
    }

    const bool has_sel =
        dsc->sel_start != LV_DRAW_LABEL_NO_TXT_SEL && dsc->sel_end != LV_DRAW_LABEL_NO_TXT_SEL;
    // The two ends may come in either order; the larger one is exclusive in the test below.
    const uint32_t sel_start = LV_MIN(dsc->sel_start, dsc->sel_end);
    const uint32_t sel_end = LV_MAX(dsc->sel_start, dsc->sel_end);

    // Recolouring and selection change the colour letter by letter, so they work on a copy and
    // leave the caller's descriptor alone.
    lv_draw_label_dsc_t letter_dsc = *dsc;
    lv_color_t recolor = dsc->color;

    while (txt[line_start] != '\0') {
        int32_t pos_x = line_x(coords, align, &txt[line_start], line_end - line_start, dsc) + dsc->ofs_x;
        const int32_t line_x1 = pos_x;
        // The state starts afresh on each line, so a recolour command does not carry over a line
        // break.
        lv_text_cmd_state_t cmd_state = LV_TEXT_CMD_STATE_WAIT;
        uint32_t par_start = 0;
        uint32_t i = 0;
        while (i < line_end - line_start) {
            const uint32_t letter_index = line_start + i; /* byte index, for the selection */
            uint32_t letter = 0;
            uint32_t letter_next = 0;
            // This call moves i past the letter, which is why letter_index was taken before it.
            _lv_txt_encoded_letter_next_2(&txt[line_start], &letter, &letter_next, &i);

            if ((dsc->flag & LV_TEXT_FLAG_RECOLOR) != 0) {
                if (letter == static_cast<uint32_t>(LV_TXT_COLOR_CMD[0])) {
                    if (cmd_state == LV_TEXT_CMD_STATE_WAIT) {
                        // i already points past the command character, so the parameter starts
                        // here. With '#' as that character, "#ff0000 red#" draws only "red", in
                        // red.
                        par_start = i;
                        cmd_state = LV_TEXT_CMD_STATE_PAR;
                        continue;
                    }
                    if (cmd_state == LV_TEXT_CMD_STATE_PAR) {
                        cmd_state = LV_TEXT_CMD_STATE_WAIT; /* escaped: draw the character */
                    } else if (cmd_state == LV_TEXT_CMD_STATE_IN) {
                        cmd_state = LV_TEXT_CMD_STATE_WAIT;
                        continue;
                    }
                }
                if (cmd_state == LV_TEXT_CMD_STATE_PAR) {
                    if (letter == ' ') {
                        const char *par = &txt[line_start + par_start];
                        // i is also past the space by now, so six digits give a difference of 7.
                        // Any other length falls back to the label's own colour.
                        if (i - par_start == recolor_par_len + 1) {
                            recolor = lv_color_make(
                                static_cast<uint8_t>((hex_digit(par[0]) << 4) + hex_digit(par[1])),
                                static_cast<uint8_t>((hex_digit(par[2]) << 4) + hex_digit(par[3])),
                                static_cast<uint8_t>((hex_digit(par[4]) << 4) + hex_digit(par[5])));
                        } else {
                            recolor = dsc->color;
                        }
                        cmd_state = LV_TEXT_CMD_STATE_IN;
                    }
                    // Letters of the parameter are neither drawn nor allowed to advance the pen.
                    continue;
                }
            }

            letter_dsc.color = cmd_state == LV_TEXT_CMD_STATE_IN ? recolor : dsc->color;
            const int32_t letter_w = lv_font_get_glyph_width(font, letter, letter_next);

            if (has_sel) {
                // Selection ends are character indexes while letter_index counts bytes; the two
                // differ after any multi-byte letter.
                const uint32_t char_ind = _lv_txt_encoded_get_char_id(txt, letter_index);
                if (char_ind >= sel_start && char_ind < sel_end) {
                    lv_draw_rect_dsc_t sel_dsc;
                    lv_draw_rect_dsc_init(&sel_dsc);
                    sel_dsc.bg_color = dsc->sel_bg_color;
                    // The box includes the letter and line spacing, so neighbouring selected
                    // letters and lines join without gaps.
                    lv_area_t sel = {static_cast<lv_coord_t>(pos_x), static_cast<lv_coord_t>(pos_y),
                                     static_cast<lv_coord_t>(pos_x + letter_w + dsc->letter_space - 1),
                                     static_cast<lv_coord_t>(pos_y + line_height - 1)};
                    lv_draw_rect(draw_ctx, &sel_dsc, &sel);
                    // Selection overrides a recolour command; the next letter sets its colour
                    // anew.
                    letter_dsc.color = dsc->sel_color;
                }
            }

            const lv_point_t pos = {static_cast<lv_coord_t>(pos_x), static_cast<lv_coord_t>(pos_y)};
            lv_draw_letter(draw_ctx, &letter_dsc, &pos, letter);
            // Zero-width glyphs add no letter spacing either, so they do not shift the letters
            // after them.
            if (letter_w > 0) {
                pos_x += letter_w + dsc->letter_space;
            }
        }

        if (dsc->decor & LV_TEXT_DECOR_STRIKETHROUGH) {
            const int32_t y =
                pos_y + (font->line_height - font->base_line) * 2 / 3 + font->underline_thickness / 2;
            draw_line_decor(draw_ctx, dsc, line_x1, pos_x - 1, y, LV_MAX(1, font->underline_thickness),
                            dsc->color);
        }
        if (dsc->decor & LV_TEXT_DECOR_UNDERLINE) {
            // The position is subtracted, so a negative one lowers the bar: 20 - 5 - (-2) = 17
            // rows down.
            const int32_t y = pos_y + font->line_height - font->base_line - font->underline_position;
            draw_line_decor(draw_ctx, dsc, line_x1, pos_x - 1, y, LV_MAX(1, font->underline_thickness),
                            dsc->color);
        }

        line_start = line_end;
        line_end += _lv_txt_get_next_line(&txt[line_start], font, dsc->letter_space, w, nullptr, dsc->flag);
        pos_y += line_height;
        if (pos_y > draw_ctx->clip_area->y2) {
            return;
        }
    }
}
