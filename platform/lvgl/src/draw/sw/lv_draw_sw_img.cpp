// Blending of decoded pictures (RGB565, RGB565 + alpha byte, chroma-keyed RGB565).
#include <array>
#include <cstring>

#include "../../misc/lv_log.h"
#include "lv_draw_sw.h"
#include "lv_draw_sw_px.h"

namespace
{

// Draws a decoded picture into the 16-bit draw buffer. lv_draw_sw_img_decoded clips the picture's
// area to the context, prepares the recolouring and the alpha table, and picks one blend routine
// by colour format. Each routine walks the clipped rows, finds the matching source bytes from the
// distance between clip and picture origin, and writes or mixes pixel by pixel. Source colours are
// assembled here from two bytes, low byte first, so the source needs no 16-bit alignment.
inline uint16_t rd16(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

/* Coverage of each alpha value: unchanged, or rounded for displays without anti-aliasing (above 128
 * fully covered, otherwise not at all). */
struct AlphaCoverage {
    std::array<uint8_t, 256> smooth{};
    std::array<uint8_t, 256> rounded{};

    constexpr AlphaCoverage()
    {
        for (uint32_t a = 0; a < 256; a++) {
            smooth[a] = static_cast<uint8_t>(a);
            // Alpha 128 becomes 0 and 129 becomes 255.
            rounded[a] = a > 128 ? 255 : 0;
        }
    }
};

constexpr AlphaCoverage alpha_coverage{};

/* Optional recolouring of the source pixels. */
struct Recolor {
    bool on;
    lv_sw::Premult pm;

    // A recolour opacity of LV_OPA_MIN or less switches recolouring off, and pixels then pass
    // through unchanged.
    explicit Recolor(const lv_draw_img_dsc_t *dsc)
        : on(dsc->recolor_opa > LV_OPA_MIN), pm(dsc->recolor.full, dsc->recolor_opa)
    {
    }

    uint16_t operator()(uint16_t c) const
    {
        return on ? pm.over(c) : c;
    }
};

void blend_true_color(const lv_sw::Target &t, const lv_area_t &clip, const lv_area_t &coords,
                      const uint8_t *map, lv_opa_t opa, const Recolor &rc)
{
    // The stride follows the full picture's width; using the clipped width would skew the rows of
    // a partly hidden picture.
    const int32_t src_stride = lv_area_get_width(&coords) * 2;
    const int32_t w = lv_area_get_width(&clip);
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        // Skips the hidden rows and columns. With coords.x1 = -5 and clip.x1 = 0, reading starts 5
        // pixels, or 10 bytes, into the row.
        const uint8_t *src = map + static_cast<intptr_t>(y - coords.y1) * src_stride +
                             static_cast<intptr_t>(clip.x1 - coords.x1) * 2;
        uint16_t *dest = t.at(clip.x1, y);
        // Rows can be copied whole only when neither opacity nor recolouring changes a pixel.
        if (opa >= LV_OPA_MAX && !rc.on) {
            memcpy(dest, src, static_cast<size_t>(w) * 2); /* same byte order as the buffer */
            continue;
        }
        for (int32_t x = 0; x < w; x++) {
            const uint16_t c = rc(rd16(src + 2 * static_cast<intptr_t>(x)));
            dest[x] = opa >= LV_OPA_MAX ? c : lv_sw::mix(c, dest[x], opa);
        }
    }
}

/* The picture's opacity applies to the alpha after rounding. */
void blend_alpha(const lv_sw::Target &t, const lv_area_t &clip, const lv_area_t &coords, const uint8_t *map,
                 lv_opa_t opa, const Recolor &rc, const uint8_t *cov)
{
    // Three bytes per pixel: the colour, low byte first, then its alpha.
    const int32_t src_stride = lv_area_get_width(&coords) * 3;
    const int32_t w = lv_area_get_width(&clip);
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        const uint8_t *src = map + static_cast<intptr_t>(y - coords.y1) * src_stride +
                             static_cast<intptr_t>(clip.x1 - coords.x1) * 3;
        uint16_t *dest = t.at(clip.x1, y);
        if (opa >= LV_OPA_MAX) {
            for (int32_t x = 0; x < w; x++, src += 3) {
                // The table holds either the alpha itself or its rounding to 0 or 255, so one loop
                // serves both display kinds.
                const uint8_t a = cov[src[2]];
                if (a == LV_OPA_COVER) {
                    dest[x] = rc(rd16(src));
                } else if (a != 0) {
                    dest[x] = lv_sw::mix(rc(rd16(src)), dest[x], a);
                }
            }
        } else {
            for (int32_t x = 0; x < w; x++, src += 3) {
                const uint8_t a = cov[src[2]];
                if (a != 0) {
                    // Near-full alpha takes the opacity as it is, because the shift would lose a
                    // step: 128 * 255 >> 8 is 127. Otherwise the two are multiplied, so opacity
                    // 128 and alpha 200 give 100.
                    const uint32_t eff = a >= LV_OPA_MAX ? opa : (static_cast<uint32_t>(opa) * a) >> 8;
                    dest[x] = lv_sw::mix(rc(rd16(src)), dest[x], eff);
                }
            }
        }
    }
}

void blend_chroma(const lv_sw::Target &t, const lv_area_t &clip, const lv_area_t &coords, const uint8_t *map,
                  lv_opa_t opa, const Recolor &rc)
{
    const uint16_t key = LV_COLOR_CHROMA_KEY.full;
    const int32_t src_stride = lv_area_get_width(&coords) * 2;
    const int32_t w = lv_area_get_width(&clip);
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        const uint8_t *src = map + static_cast<intptr_t>(y - coords.y1) * src_stride +
                             static_cast<intptr_t>(clip.x1 - coords.x1) * 2;
        uint16_t *dest = t.at(clip.x1, y);
        for (int32_t x = 0; x < w; x++) {
            const uint16_t raw = rd16(src + 2 * static_cast<intptr_t>(x));
            // The key is compared with the raw colour, before recolouring; a recoloured key pixel
            // would no longer match and would be painted.
            if (raw == key) {
                continue;
            }
            const uint16_t c = rc(raw);
            dest[x] = opa >= LV_OPA_MAX ? c : lv_sw::mix(c, dest[x], opa);
        }
    }
}

/* An alpha-only picture: the recolour colour with the picture's coverage. */
void blend_alpha8(const lv_sw::Target &t, const lv_area_t &clip, const lv_area_t &coords, const uint8_t *map,
                  lv_opa_t opa, uint16_t color, const uint8_t *cov)
{
    // One byte per pixel, holding alpha alone, so the stride equals the width.
    const int32_t src_stride = lv_area_get_width(&coords);
    const int32_t w = lv_area_get_width(&clip);
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        const uint8_t *src = map + static_cast<intptr_t>(y - coords.y1) * src_stride + (clip.x1 - coords.x1);
        uint16_t *dest = t.at(clip.x1, y);
        for (int32_t x = 0; x < w; x++) {
            const uint8_t a = cov[src[x]];
            if (a == 0) {
                continue;
            }
            uint32_t eff = a;
            if (opa < LV_OPA_MAX) {
                eff = a >= LV_OPA_MAX ? opa : (static_cast<uint32_t>(opa) * a) >> 8;
            }
            // Full coverage stores the colour directly and skips the mix.
            dest[x] = eff == LV_OPA_COVER ? color : lv_sw::mix(color, dest[x], eff);
        }
    }
}

} // namespace

void lv_draw_sw_img_decoded(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *draw_dsc,
                            const lv_area_t *coords, const uint8_t *src_buf, lv_img_cf_t cf)
{
    // A picture this transparent, or one without pixel data, leaves the buffer untouched.
    if (draw_dsc->opa <= LV_OPA_MIN || src_buf == nullptr) {
        return;
    }
    lv_area_t clip;
    // Also fills clip, which the blend routines rely on to stay within both the picture and the
    // buffer.
    if (!lv_sw::clip_to_ctx(draw_ctx, *coords, clip)) {
        return;
    }
    const lv_sw::Target t(draw_ctx);
    const Recolor rc(draw_dsc);
    // Chosen once per picture, so the pixel loops need no test for anti-aliasing.
    const uint8_t *cov = lv_sw::antialias_on() ? alpha_coverage.smooth.data() : alpha_coverage.rounded.data();
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR:
        blend_true_color(t, clip, *coords, src_buf, draw_dsc->opa, rc);
        break;
    case LV_IMG_CF_TRUE_COLOR_ALPHA:
        blend_alpha(t, clip, *coords, src_buf, draw_dsc->opa, rc, cov);
        break;
    case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
        blend_chroma(t, clip, *coords, src_buf, draw_dsc->opa, rc);
        break;
    case LV_IMG_CF_ALPHA_8BIT:
        // The colour is taken from recolor whatever recolor_opa says, since the picture has none
        // of its own.
        blend_alpha8(t, clip, *coords, src_buf, draw_dsc->opa, draw_dsc->recolor.full, cov);
        break;
    // Other formats draw nothing and are just logged.
    default:
        LV_LOG_WARN("lv_draw_sw_img_decoded: colour format %d is not supported", cf);
        break;
    }
}
