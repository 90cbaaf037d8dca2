// Text measuring, word wrapping and UTF-8 helpers.
#include "lv_txt.h"

#include <cstdio>
#include <cstring>

#include "lv_log.h"
#include "lv_math.h"
#include "lv_mem.h"

namespace
{

constexpr uint32_t no_break_found = UINT32_MAX;

/* ---- UTF-8 ---------------------------------------------------------------------------------- */

bool is_continuation(uint8_t b)
{
    return (b & 0xC0) == 0x80;
}

uint8_t utf8_size(const char *str)
{
    const auto b = static_cast<uint8_t>(str[0]);
    if ((b & 0x80) == 0) {
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        return 2;
    }
    if ((b & 0xF0) == 0xE0) {
        return 3;
    }
    if ((b & 0xF8) == 0xF0) {
        return 4;
    }
    /* A stray continuation byte or an invalid lead byte: step over it alone. */
    return 1;
}

/* The UTF-8 bytes of a code point packed with the first byte lowest (as they lie in memory). */
uint32_t utf8_from_unicode(uint32_t letter_uni)
{
    if (letter_uni < 0x80) {
        return letter_uni;
    }
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (letter_uni < 0x0800) {
        bytes[0] = static_cast<uint8_t>(((letter_uni >> 6) & 0x1F) | 0xC0);
        bytes[1] = static_cast<uint8_t>((letter_uni & 0x3F) | 0x80);
    } else if (letter_uni < 0x010000) {
        bytes[0] = static_cast<uint8_t>(((letter_uni >> 12) & 0x0F) | 0xE0);
        bytes[1] = static_cast<uint8_t>(((letter_uni >> 6) & 0x3F) | 0x80);
        bytes[2] = static_cast<uint8_t>((letter_uni & 0x3F) | 0x80);
    } else if (letter_uni < 0x110000) {
        bytes[0] = static_cast<uint8_t>(((letter_uni >> 18) & 0x07) | 0xF0);
        bytes[1] = static_cast<uint8_t>(((letter_uni >> 12) & 0x3F) | 0x80);
        bytes[2] = static_cast<uint8_t>(((letter_uni >> 6) & 0x3F) | 0x80);
        bytes[3] = static_cast<uint8_t>((letter_uni & 0x3F) | 0x80);
    }
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

/* A character constant such as 'Á' arrives with its UTF-8 bytes in big-endian order; turn it into
 * the in-memory order used by utf8_from_unicode. ASCII is returned unchanged. */
uint32_t utf8_conv_wc(uint32_t c)
{
    if ((c & 0x80) == 0) {
        return c;
    }
    uint32_t swapped = ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | (c >> 24);
    for (int n = 0; n < 4 && (swapped & 0xFF) == 0; n++) {
        swapped >>= 8; /* leading zero bytes of the constant were trailing ones here */
    }
    return swapped;
}

/* Decode the letter at byte *i and advance *i past it. A malformed sequence yields 0 and leaves *i at
 * the first byte that does not belong to it (never past a terminating '\0'). */
uint32_t utf8_next(const char *txt, uint32_t *i)
{
    uint32_t i_tmp = 0;
    if (i == nullptr) {
        i = &i_tmp;
    }
    const auto *s = reinterpret_cast<const uint8_t *>(txt);
    const uint8_t lead = s[*i];
    if (lead == 0) {
        return 0; /* the end: stay on the terminator */
    }
    if ((lead & 0x80) == 0) {
        (*i)++;
        return lead;
    }
    int extra;
    uint32_t result;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        result = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        result = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        result = lead & 0x07;
    } else {
        (*i)++; /* not a lead byte: skip it */
        return 0;
    }
    (*i)++;
    for (int n = 0; n < extra; n++) {
        const uint8_t b = s[*i];
        if (!is_continuation(b)) {
            return 0;
        }
        result = (result << 6) | (b & 0x3F);
        (*i)++;
    }
    return result;
}

/* Decode the letter before byte *i and move *i back to its first byte. */
uint32_t utf8_prev(const char *txt, uint32_t *i)
{
    uint32_t i_tmp = 0;
    if (i == nullptr) {
        i = &i_tmp;
    }
    // cppcheck-suppress knownConditionTrueFalse ; *i is the caller's position unless i was null
    if (*i == 0) {
        return 0;
    }
    const auto *s = reinterpret_cast<const uint8_t *>(txt);
    uint32_t start = *i - 1;
    for (int n = 0; n < 3 && start > 0 && is_continuation(s[start]); n++) {
        start--;
    }
    uint32_t pos = start;
    const uint32_t letter = utf8_next(txt, &pos);
    *i = start;
    return letter;
}

uint32_t utf8_get_byte_id(const char *txt, uint32_t utf8_id)
{
    uint32_t byte_cnt = 0;
    for (uint32_t n = 0; n < utf8_id && txt[byte_cnt] != '\0'; n++) {
        const uint8_t size = utf8_size(&txt[byte_cnt]);
        /* Do not step over a terminator hidden inside a truncated sequence. */
        uint8_t k = 0;
        while (k < size && txt[byte_cnt + k] != '\0') {
            k++;
        }
        byte_cnt += k;
    }
    return byte_cnt;
}

uint32_t utf8_get_char_id(const char *txt, uint32_t byte_id)
{
    uint32_t i = 0;
    uint32_t char_cnt = 0;
    while (i < byte_id && txt[i] != '\0') {
        utf8_next(txt, &i);
        char_cnt++;
    }
    return char_cnt;
}

uint32_t utf8_get_length(const char *txt)
{
    uint32_t len = 0;
    uint32_t i = 0;
    while (txt[i] != '\0') {
        utf8_next(txt, &i);
        len++;
    }
    return len;
}

/* ---- Word wrapping -------------------------------------------------------------------------- */

bool is_break_char(uint32_t letter)
{
    for (const char *p = LV_TXT_BREAK_CHARS; *p != '\0'; p++) {
        if (letter == static_cast<uint32_t>(static_cast<uint8_t>(*p))) {
            return true;
        }
    }
    return false;
}

/**
 * Length in bytes of the next word: the letters up to (not including) a break character or line
 * feed; a break character or line feed at the very start is a word of its own. `word_w` receives
 * the width of the part that fits max_width. When the word does not fit, 0 is returned, unless
 * `force` is set (first word of a line), then the word is cut where it stops fitting.
 */
uint32_t next_word(const char *txt, const lv_font_t *font, lv_coord_t letter_space, lv_coord_t max_width,
                   lv_text_flag_t flag, lv_coord_t *word_w, lv_text_cmd_state_t *cmd_state, bool force)
{
    if (txt == nullptr || txt[0] == '\0' || font == nullptr) {
        return 0;
    }
    if (flag & LV_TEXT_FLAG_EXPAND) {
        max_width = LV_COORD_MAX;
    }

    uint32_t i = 0;
    uint32_t i_next = 0;
    uint32_t letter = utf8_next(txt, &i_next);
    uint32_t i_next_next = i_next;
    uint32_t letter_next = 0;
    int32_t cur_w = 0;
    uint32_t word_len = 0;
    uint32_t break_index = no_break_found;

    while (txt[i] != '\0') {
        letter_next = utf8_next(txt, &i_next_next);
        word_len++;

        const bool is_cmd = (flag & LV_TEXT_FLAG_RECOLOR) != 0 && _lv_txt_is_cmd(cmd_state, letter);
        if (!is_cmd) {
            const auto letter_w = static_cast<lv_coord_t>(lv_font_get_glyph_width(font, letter, letter_next));
            cur_w += letter_w;
            if (letter_w > 0) {
                cur_w += letter_space;
            }
            if (break_index == no_break_found && cur_w - letter_space > max_width) {
                break_index = i; /* the first letter that does not fit */
            }
            if (letter == '\n' || letter == '\r' || is_break_char(letter)) {
                /* A leading break character counts as the word itself. */
                if (i == 0 && break_index == no_break_found && word_w != nullptr) {
                    *word_w = static_cast<lv_coord_t>(cur_w);
                }
                word_len--;
                break;
            }
            if (word_w != nullptr && break_index == no_break_found) {
                *word_w = static_cast<lv_coord_t>(cur_w);
            }
        }
        i = i_next;
        i_next = i_next_next;
        letter = letter_next;
    }

    if (break_index == no_break_found) {
        /* The word fits; a lone break character (or "\r\n") is consumed. */
        if (word_len == 0 || (letter == '\r' && letter_next == '\n')) {
            i = i_next;
        }
        return i;
    }
    if (force) {
        return break_index;
    }
    if (word_w != nullptr) {
        *word_w = 0;
    }
    return 0;
}

} // namespace

uint8_t (*_lv_txt_encoded_size)(const char *) = utf8_size;
uint32_t (*_lv_txt_unicode_to_encoded)(uint32_t) = utf8_from_unicode;
uint32_t (*_lv_txt_encoded_conv_wc)(uint32_t) = utf8_conv_wc;
uint32_t (*_lv_txt_encoded_next)(const char *, uint32_t *) = utf8_next;
uint32_t (*_lv_txt_encoded_prev)(const char *, uint32_t *) = utf8_prev;
uint32_t (*_lv_txt_encoded_get_byte_id)(const char *, uint32_t) = utf8_get_byte_id;
uint32_t (*_lv_txt_encoded_get_char_id)(const char *, uint32_t) = utf8_get_char_id;
uint32_t (*_lv_txt_get_encoded_length)(const char *) = utf8_get_length;

void lv_txt_get_size(lv_point_t *size_res, const char *text, const lv_font_t *font, lv_coord_t letter_space,
                     lv_coord_t line_space, lv_coord_t max_width, lv_text_flag_t flag)
{
    size_res->x = 0;
    size_res->y = 0;
    if (text == nullptr || font == nullptr) {
        return;
    }
    if (flag & LV_TEXT_FLAG_EXPAND) {
        max_width = LV_COORD_MAX;
    }

    const int32_t letter_height = lv_font_get_line_height(font);
    int32_t height = 0;
    int32_t width = 0;
    uint32_t line_start = 0;
    while (text[line_start] != '\0') {
        const uint32_t line_len =
            _lv_txt_get_next_line(&text[line_start], font, letter_space, max_width, nullptr, flag);
        if (height + letter_height + line_space > LV_COORD_MAX) {
            LV_LOG_WARN("lv_txt_get_size: integer overflow while calculating text height");
            return;
        }
        height += letter_height + line_space;
        const lv_coord_t line_w = lv_txt_get_width(&text[line_start], line_len, font, letter_space, flag);
        width = LV_MAX(width, static_cast<int32_t>(line_w));
        line_start += line_len;
    }

    /* A text ending in a line feed has one more (empty) line. */
    if (line_start != 0 && (text[line_start - 1] == '\n' || text[line_start - 1] == '\r')) {
        height += letter_height + line_space;
    }
    /* No space below the last line; an empty text is one line high. */
    if (height == 0) {
        height = letter_height;
    } else {
        height -= line_space;
    }
    size_res->x = static_cast<lv_coord_t>(width);
    size_res->y = static_cast<lv_coord_t>(height);
}

uint32_t _lv_txt_get_next_line(const char *txt, const lv_font_t *font, lv_coord_t letter_space,
                               lv_coord_t max_width, lv_coord_t *used_width, lv_text_flag_t flag)
{
    if (used_width != nullptr) {
        *used_width = 0;
    }
    if (txt == nullptr || txt[0] == '\0' || font == nullptr) {
        return 0;
    }

    /* Without wrapping a line simply runs to the next line feed. */
    if ((flag & LV_TEXT_FLAG_EXPAND) || (flag & LV_TEXT_FLAG_FIT)) {
        uint32_t i = 0;
        while (txt[i] != '\n' && txt[i] != '\r' && txt[i] != '\0') {
            i++;
        }
        if (txt[i] != '\0') {
            i++;
        }
        if (used_width != nullptr) {
            *used_width = -1;
        }
        return i;
    }

    lv_text_cmd_state_t cmd_state = LV_TEXT_CMD_STATE_WAIT;
    int32_t line_w = 0;
    int32_t room = max_width;
    uint32_t i = 0;
    while (txt[i] != '\0' && room > 0) {
        lv_coord_t word_w = 0;
        const uint32_t advance = next_word(&txt[i], font, letter_space, static_cast<lv_coord_t>(room), flag,
                                           &word_w, &cmd_state, i == 0);
        room -= word_w;
        line_w += word_w;
        if (advance == 0) {
            break;
        }
        i += advance;
        if (txt[0] == '\n' || txt[0] == '\r') {
            break;
        }
        if (txt[i] == '\n' || txt[i] == '\r') {
            i++; /* the line feed belongs to this line */
            break;
        }
    }

    /* Always make progress, even when not a single letter fits. */
    if (i == 0) {
        const uint32_t letter = utf8_next(txt, &i);
        line_w = lv_font_get_glyph_width(font, letter, '\0');
    }
    if (used_width != nullptr) {
        *used_width = static_cast<lv_coord_t>(line_w);
    }
    return i;
}

lv_coord_t lv_txt_get_width(const char *txt, uint32_t length, const lv_font_t *font, lv_coord_t letter_space,
                            lv_text_flag_t flag)
{
    if (txt == nullptr || font == nullptr || txt[0] == '\0') {
        return 0;
    }
    lv_text_cmd_state_t cmd_state = LV_TEXT_CMD_STATE_WAIT;
    int32_t width = 0;
    uint32_t i = 0;
    while (i < length && txt[i] != '\0') {
        uint32_t letter = 0;
        uint32_t letter_next = 0;
        _lv_txt_encoded_letter_next_2(txt, &letter, &letter_next, &i);
        if ((flag & LV_TEXT_FLAG_RECOLOR) != 0 && _lv_txt_is_cmd(&cmd_state, letter)) {
            continue;
        }
        const auto char_width = static_cast<lv_coord_t>(lv_font_get_glyph_width(font, letter, letter_next));
        if (char_width > 0) {
            width += char_width + letter_space;
        }
    }
    /* No letter space after the last letter (it would shift centred text). */
    if (width > 0) {
        width -= letter_space;
    }
    return static_cast<lv_coord_t>(width);
}

bool _lv_txt_is_cmd(lv_text_cmd_state_t *state, uint32_t c)
{
    bool ret = false;
    if (c == static_cast<uint32_t>(LV_TXT_COLOR_CMD[0])) {
        if (*state == LV_TEXT_CMD_STATE_WAIT) {
            *state = LV_TEXT_CMD_STATE_PAR; /* start of a command */
            ret = true;
        } else if (*state == LV_TEXT_CMD_STATE_PAR) {
            *state = LV_TEXT_CMD_STATE_WAIT; /* doubled: an escaped command character */
        } else if (*state == LV_TEXT_CMD_STATE_IN) {
            *state = LV_TEXT_CMD_STATE_WAIT; /* end of the command */
            ret = true;
        }
    }
    /* The colour parameter runs up to the first space. */
    if (*state == LV_TEXT_CMD_STATE_PAR) {
        if (c == ' ') {
            *state = LV_TEXT_CMD_STATE_IN;
        }
        ret = true;
    }
    return ret;
}

void _lv_txt_ins(char *txt_buf, uint32_t pos, const char *ins_txt)
{
    if (txt_buf == nullptr || ins_txt == nullptr) {
        return;
    }
    const size_t old_len = strlen(txt_buf);
    const size_t ins_len = strlen(ins_txt);
    if (ins_len == 0) {
        return;
    }
    const uint32_t byte_pos = _lv_txt_encoded_get_byte_id(txt_buf, pos);
    /* Move the tail (with its terminator) right, then copy the new text in. */
    memmove(txt_buf + byte_pos + ins_len, txt_buf + byte_pos, old_len - byte_pos + 1);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result) the terminator moved with the tail above
    memcpy(txt_buf + byte_pos, ins_txt, ins_len);
}

void _lv_txt_cut(char *txt, uint32_t pos, uint32_t len)
{
    if (txt == nullptr) {
        return;
    }
    const size_t old_len = strlen(txt);
    const uint32_t from = _lv_txt_encoded_get_byte_id(txt, pos);
    const uint32_t to = from + _lv_txt_encoded_get_byte_id(&txt[from], len);
    memmove(txt + from, txt + to, old_len - to + 1);
}

/* fmt is a printf format: the compiler checks its forwarding to vsnprintf. */
__attribute__((format(printf, 1, 0))) char *_lv_txt_set_text_vfmt(const char *fmt, va_list ap)
{
    va_list ap_copy;
    va_copy(ap_copy, ap);
    const int len = vsnprintf(nullptr, 0, fmt, ap_copy);
    va_end(ap_copy);
    if (len < 0) {
        return nullptr;
    }
    auto *text = static_cast<char *>(lv_mem_alloc(static_cast<size_t>(len) + 1));
    if (text == nullptr) {
        return nullptr;
    }
    // NOLINTNEXTLINE(cert-err33-c) sized by the first pass over the same arguments
    vsnprintf(text, static_cast<size_t>(len) + 1, fmt, ap);
    return text;
}

void _lv_txt_encoded_letter_next_2(const char *txt, uint32_t *letter, uint32_t *letter_next, uint32_t *ofs)
{
    *letter = _lv_txt_encoded_next(txt, ofs);
    uint32_t after = *ofs;
    *letter_next = *letter != 0 ? _lv_txt_encoded_next(txt, &after) : 0;
}
