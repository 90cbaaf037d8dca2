// Pixel kernels of the software renderer (C++ only, internal).
// Colours are RGB565 words; mixing is per channel with (a * fg + (255 - a) * bg + 128) / 255.
#ifndef LV_DRAW_SW_PX_H
#define LV_DRAW_SW_PX_H

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "../../misc/lv_area.h"
#include "../../misc/lv_color.h"
#include "../lv_draw.h"

namespace lv_sw
{

/* Whether the display being drawn has anti-aliasing on (its driver's `antialiasing`). With it off, every
 * coverage (glyph pixels, picture alpha, rounded corners) is rounded before blending: above 128 the pixel
 * is drawn fully, otherwise not at all; the object's opacity then applies to the pixels kept. Outside a
 * refresh (a draw context used on its own) it counts as on. */
bool antialias_on();

/* Pictures and buffers hold RGB565 words low byte first, the order of this board's CPU. */
static_assert(std::endian::native == std::endian::little, "RGB565 buffers are little-endian");

/* fg over bg with coverage a (0..255), as lv_color_mix does. */
inline uint16_t mix(uint16_t fg, uint16_t bg, uint32_t a)
{
    const uint32_t ia = 255U - a;
    const uint32_t r = LV_UDIV255((fg >> 11) * a + (bg >> 11) * ia + LV_COLOR_MIX_ROUND_OFS);
    const uint32_t g =
        LV_UDIV255(((fg >> 5) & 0x3FU) * a + ((bg >> 5) & 0x3FU) * ia + LV_COLOR_MIX_ROUND_OFS);
    const uint32_t b = LV_UDIV255((fg & 0x1FU) * a + (bg & 0x1FU) * ia + LV_COLOR_MIX_ROUND_OFS);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

/* A colour premultiplied by its coverage, for mixing one colour over many pixels. */
struct Premult {
    uint32_t r, g, b, ia;

    Premult(uint16_t c, uint32_t a)
        : r((c >> 11) * a + LV_COLOR_MIX_ROUND_OFS), g(((c >> 5) & 0x3FU) * a + LV_COLOR_MIX_ROUND_OFS),
          b((c & 0x1FU) * a + LV_COLOR_MIX_ROUND_OFS), ia(255U - a)
    {
    }

    uint16_t over(uint16_t bg) const
    {
        const uint32_t rr = LV_UDIV255(r + (bg >> 11) * ia);
        const uint32_t gg = LV_UDIV255(g + ((bg >> 5) & 0x3FU) * ia);
        const uint32_t bb = LV_UDIV255(b + (bg & 0x1FU) * ia);
        return static_cast<uint16_t>((rr << 11) | (gg << 5) | bb);
    }
};

/* Fill n pixels with colour c: four pixels per 64-bit store once the pointer is aligned. */
inline void fill_solid(uint16_t *dest, int32_t n, uint16_t c)
{
    while (n > 0 && (reinterpret_cast<uintptr_t>(dest) & 7U) != 0) {
        *dest++ = c;
        n--;
    }
    const uint64_t quad = c * 0x0001000100010001ULL;
    for (; n >= 16; n -= 16, dest += 16) {
        memcpy(dest, &quad, 8);
        memcpy(dest + 4, &quad, 8);
        memcpy(dest + 8, &quad, 8);
        memcpy(dest + 12, &quad, 8);
    }
    for (; n >= 4; n -= 4, dest += 4) {
        memcpy(dest, &quad, 8);
    }
    while (n-- > 0) {
        *dest++ = c;
    }
}

/* Fill n pixels with colour c at opacity opa (opa > LV_OPA_MIN). */
inline void fill_row(uint16_t *dest, int32_t n, uint16_t c, lv_opa_t opa)
{
    if (n <= 0) {
        return;
    }
    if (opa >= LV_OPA_MAX) {
        fill_solid(dest, n, c);
        return;
    }
    /* Backgrounds are mostly flat: reuse the last result while the destination repeats. */
    const Premult pm(c, opa);
    uint16_t last_bg = dest[0];
    uint16_t last_res = pm.over(last_bg);
    for (int32_t i = 0; i < n; i++) {
        const uint16_t bg = dest[i];
        if (bg != last_bg) {
            last_bg = bg;
            last_res = pm.over(bg);
        }
        dest[i] = last_res;
    }
}

/* The draw buffer of a context seen as rows of RGB565 words in screen coordinates. */
struct Target {
    uint16_t *buf;
    int32_t stride;
    int32_t x0;
    int32_t y0;

    explicit Target(const lv_draw_ctx_t *ctx)
        : buf(static_cast<uint16_t *>(ctx->buf)), stride(lv_area_get_width(ctx->buf_area)),
          x0(ctx->buf_area->x1), y0(ctx->buf_area->y1)
    {
    }

    uint16_t *at(int32_t x, int32_t y) const
    {
        return buf + static_cast<intptr_t>(y - y0) * stride + (x - x0);
    }
};

/* The part of `a` inside the context's clip area and its buffer; false when empty. */
inline bool clip_to_ctx(const lv_draw_ctx_t *ctx, const lv_area_t &a, lv_area_t &out)
{
    lv_area_t tmp;
    if (!_lv_area_intersect(&tmp, &a, ctx->clip_area)) {
        return false;
    }
    return _lv_area_intersect(&out, &tmp, ctx->buf_area);
}

} // namespace lv_sw

#endif /* LV_DRAW_SW_PX_H */
