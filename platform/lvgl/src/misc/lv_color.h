// Colours (16-bit RGB565) and opacity.
#ifndef LV_COLOR_H
#define LV_COLOR_H

#include "../lv_conf_internal.h"
#include "lv_math.h"
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if LV_COLOR_DEPTH != 16
#error "This library is built for LV_COLOR_DEPTH 16 only"
#endif
#if LV_COLOR_16_SWAP != 0
#error "This library is built for LV_COLOR_16_SWAP 0 only"
#endif

/* Opacity: 0 is transparent, 255 is covering. */
enum {
    LV_OPA_TRANSP = 0,
    LV_OPA_0 = 0,
    // Percentages of 255 rounded down: 10 % is 25.5 and becomes 25.
    LV_OPA_10 = 25,
    LV_OPA_20 = 51,
    LV_OPA_30 = 76,
    LV_OPA_40 = 102,
    LV_OPA_50 = 127,
    LV_OPA_60 = 153,
    LV_OPA_70 = 178,
    LV_OPA_80 = 204,
    LV_OPA_90 = 229,
    LV_OPA_100 = 255,
    LV_OPA_COVER = 255,
};
// Stored as one byte instead of the enum's own type; sums and products of opacities need a wider
// type.
typedef uint8_t lv_opa_t;

/* Below LV_OPA_MIN nothing is drawn, above LV_OPA_MAX it is drawn as covering. */
#define LV_OPA_MIN    2
#define LV_OPA_MAX    253

#define LV_COLOR_SIZE 16

// full and ch are two views of the same 16 bits. Blue is declared first so that, where bit-fields
// fill from the low end, it takes bits 0-4, green 5-10 and red 11-15, as the shifts in
// lv_color_make expect.
typedef union {
    struct {
        uint16_t blue : 5;
        uint16_t green : 6;
        uint16_t red : 5;
    } ch;
    uint16_t full;
} lv_color16_t;

typedef lv_color16_t lv_color_t;
typedef uint16_t lv_color_int_t;

// The bytes lie in memory as blue, green, red, alpha; on a little-endian machine full reads as
// 0xAARRGGBB.
typedef union {
    struct {
        uint8_t blue;
        uint8_t green;
        uint8_t red;
        uint8_t alpha;
    } ch;
    uint32_t full;
} lv_color32_t;

typedef struct {
    uint16_t h;
    uint8_t s;
    uint8_t v;
} lv_color_hsv_t;

// v is in channel units, not 0..255, and is masked rather than scaled or clamped: 32 becomes 0.
#define LV_COLOR_SET_R(c, v) (c).ch.red = (uint16_t)((v)&0x1FU)
// Green has six bits, hence the wider mask.
#define LV_COLOR_SET_G(c, v) (c).ch.green = (uint16_t)((v)&0x3FU)
#define LV_COLOR_SET_B(c, v) (c).ch.blue = (uint16_t)((v)&0x1FU)
// The format has no alpha; the casts just mark both arguments as used.
#define LV_COLOR_SET_A(c, v) ((void)(c), (void)(v))

#define LV_COLOR_GET_R(c)    (c).ch.red
#define LV_COLOR_GET_G(c)    (c).ch.green
#define LV_COLOR_GET_B(c)    (c).ch.blue
// A constant, so code that reads alpha sees an opaque colour.
#define LV_COLOR_GET_A(c)    0xFF

// The outer braces are for the union, the inner ones for its first member, ch.
#define _LV_COLOR_ZERO_INITIALIZER16                                                                         \
    {                                                                                                        \
        {                                                                                                    \
            0x00, 0x00, 0x00                                                                                 \
        }                                                                                                    \
    }
#define LV_COLOR_ZERO_INITIALIZER _LV_COLOR_ZERO_INITIALIZER16

/* A colour from 8-bit channels, usable in constant initialisers. */
#define _LV_COLOR_MAKE_TYPE_HELPER (lv_color_t)
// The values are positional and follow the field order of lv_color16_t: blue, green, red.
// Reordering the fields would swap channels here without a compile error.
#define LV_COLOR_MAKE(r8, g8, b8)                                                                            \
    _LV_COLOR_MAKE_TYPE_HELPER                                                                               \
    {                                                                                                        \
        {                                                                                                    \
            (uint16_t)(((b8) >> 3) & 0x1FU), (uint16_t)(((g8) >> 2) & 0x3FU),                                \
                (uint16_t)(((r8) >> 3) & 0x1FU)                                                              \
        }                                                                                                    \
    }

static inline uint8_t lv_color_to1(lv_color_t color)
{
    // 1 as soon as one channel is in its upper half, above 15 of 31 or 31 of 63.
    return (color.ch.red > 0x0F || color.ch.green > 0x1F || color.ch.blue > 0x0F) ? 1 : 0;
}

static inline uint16_t lv_color_to16(lv_color_t color)
{
    return color.full;
}

static inline uint32_t lv_color_to32(lv_color_t color)
{
    /* Scale 5 and 6 bit channels to 8 bits so that full scale stays full scale. */
    lv_color32_t ret;
    // The factors stand in for a division: red 31 gives (8153 + 7) >> 5 = 255, and 0 stays 0.
    ret.ch.red = (uint8_t)((color.ch.red * 263 + 7) >> 5);
    // Green 63 gives (16317 + 3) >> 6 = 255.
    ret.ch.green = (uint8_t)((color.ch.green * 259 + 3) >> 6);
    ret.ch.blue = (uint8_t)((color.ch.blue * 263 + 7) >> 5);
    ret.ch.alpha = 0xFF;
    return ret.full;
}

static inline lv_color_t lv_color_make(uint8_t r, uint8_t g, uint8_t b)
{
    lv_color_t c;
    // The low bits are cut off, not rounded. 0xFF, 0x80, 0x00 gives 31 << 11 | 32 << 5 = 0xFC00.
    c.full = (uint16_t)(((uint16_t)(r >> 3) << 11) | ((uint16_t)(g >> 2) << 5) | (uint16_t)(b >> 3));
    return c;
}

static inline lv_color_t lv_color_hex(uint32_t c)
{
    // Takes 0xRRGGBB; the top byte is ignored.
    return lv_color_make((uint8_t)((c >> 16) & 0xFF), (uint8_t)((c >> 8) & 0xFF), (uint8_t)(c & 0xFF));
}

static inline lv_color_t lv_color_hex3(uint32_t c)
{
    // Doubles each hex digit, so 0xF80 gives the same colour as 0xFF8800.
    return lv_color_make((uint8_t)(((c >> 4) & 0xF0) | ((c >> 8) & 0xF)),
                         (uint8_t)((c & 0xF0) | ((c & 0xF0) >> 4)), (uint8_t)((c & 0xF) | ((c & 0xF) << 4)));
}

/* Mixes c1 over c2: mix 255 gives c1, 0 gives c2. */
static inline lv_color_t lv_color_mix(lv_color_t c1, lv_color_t c2, uint8_t mix)
{
    lv_color_t ret;
    // The two weights add up to 255, so mixing a colour with itself returns it unchanged.
    const uint32_t inv = 255U - mix;
    // Red 31 over 0 with mix 128: (3968 + 128) / 255 = 16.
    ret.ch.red =
        (uint16_t)LV_UDIV255((uint32_t)c1.ch.red * mix + (uint32_t)c2.ch.red * inv + LV_COLOR_MIX_ROUND_OFS);
    ret.ch.green = (uint16_t)LV_UDIV255((uint32_t)c1.ch.green * mix + (uint32_t)c2.ch.green * inv +
                                        LV_COLOR_MIX_ROUND_OFS);
    ret.ch.blue = (uint16_t)LV_UDIV255((uint32_t)c1.ch.blue * mix + (uint32_t)c2.ch.blue * inv +
                                       LV_COLOR_MIX_ROUND_OFS);
    return ret;
}

/* Premultiplies c by mix into out[3] (red, green, blue) for repeated mixing. */
static inline void lv_color_premult(lv_color_t c, uint8_t mix, uint16_t *out)
{
    // Left undivided so that rounding happens once, in lv_color_mix_premult. The largest product,
    // 63 * 255 = 16065, fits in 16 bits.
    out[0] = (uint16_t)(c.ch.red * mix);
    out[1] = (uint16_t)(c.ch.green * mix);
    out[2] = (uint16_t)(c.ch.blue * mix);
}

/* Mixes a premultiplied colour (see lv_color_premult) over c2 with the remaining share mix. */
// NOLINTNEXTLINE(readability-non-const-parameter) LVGL's own signature
static inline lv_color_t lv_color_mix_premult(uint16_t *premult_c1, lv_color_t c2, uint8_t mix)
{
    lv_color_t ret;
    // To match lv_color_mix, mix here must be 255 minus the mix given to lv_color_premult; the
    // shares then add up to 255 and the channel stays within its bits.
    ret.ch.red = (uint16_t)LV_UDIV255(premult_c1[0] + (uint32_t)c2.ch.red * mix + LV_COLOR_MIX_ROUND_OFS);
    ret.ch.green = (uint16_t)LV_UDIV255(premult_c1[1] + (uint32_t)c2.ch.green * mix + LV_COLOR_MIX_ROUND_OFS);
    ret.ch.blue = (uint16_t)LV_UDIV255(premult_c1[2] + (uint32_t)c2.ch.blue * mix + LV_COLOR_MIX_ROUND_OFS);
    return ret;
}

/* Brightness 0..255. */
static inline uint8_t lv_color_brightness(lv_color_t color)
{
    lv_color32_t c32;
    c32.full = lv_color_to32(color);
    // The weights 3, 1 and 4 add up to 8, so the shift by 3 brings the sum back to 0..255. Pure
    // red gives 765 >> 3 = 95.
    uint16_t bright = (uint16_t)(3u * c32.ch.red + c32.ch.blue + 4u * c32.ch.green);
    return (uint8_t)(bright >> 3);
}

static inline bool lv_color_eq(lv_color_t a, lv_color_t b)
{
    return a.full == b.full;
}

static inline lv_color_t lv_color_white(void)
{
    return lv_color_make(0xff, 0xff, 0xff);
}

static inline lv_color_t lv_color_black(void)
{
    return lv_color_make(0x00, 0x00, 0x00);
}

static inline lv_color_t lv_color_chroma_key(void)
{
    // Pure green, 0x07E0 in this format; a nearly pure green such as 0x00FC00 is cut to the same
    // value.
    return lv_color_hex(0x00ff00);
}

/* Fills px_num pixels at buf with color. */
void lv_color_fill(lv_color_t *buf, lv_color_t color, uint32_t px_num);

lv_color_t lv_color_lighten(lv_color_t c, lv_opa_t lvl);
lv_color_t lv_color_darken(lv_color_t c, lv_opa_t lvl);
lv_color_t lv_color_change_lightness(lv_color_t c, lv_opa_t lvl);

typedef enum {
    LV_PALETTE_RED,
    LV_PALETTE_PINK,
    LV_PALETTE_PURPLE,
    LV_PALETTE_DEEP_PURPLE,
    LV_PALETTE_INDIGO,
    LV_PALETTE_BLUE,
    LV_PALETTE_LIGHT_BLUE,
    LV_PALETTE_CYAN,
    LV_PALETTE_TEAL,
    LV_PALETTE_GREEN,
    LV_PALETTE_LIGHT_GREEN,
    LV_PALETTE_LIME,
    LV_PALETTE_YELLOW,
    LV_PALETTE_AMBER,
    LV_PALETTE_ORANGE,
    LV_PALETTE_DEEP_ORANGE,
    LV_PALETTE_BROWN,
    LV_PALETTE_BLUE_GREY,
    LV_PALETTE_GREY,
    // Counts the colours above. Their order is the index into palette_main, so a new colour needs
    // an entry at the same place in that table.
    _LV_PALETTE_LAST,
    // Lies outside the table, so the lv_palette_ functions return black for it.
    LV_PALETTE_NONE = 0xff,
} lv_palette_t;

lv_color_t lv_palette_main(lv_palette_t p);
// lvl runs from 1 to 5 here and from 1 to 4 in lv_palette_darken; other levels, 0 included, give
// black and not the main tone.
lv_color_t lv_palette_lighten(lv_palette_t p, uint8_t lvl);
lv_color_t lv_palette_darken(lv_palette_t p, uint8_t lvl);

#ifdef __cplusplus
}
#endif

#endif /* LV_COLOR_H */
