// One glyph of a font blended into the draw buffer.
#include <array>

#include "../../misc/lv_log.h"
#include "lv_draw_sw.h"
#include "lv_draw_sw_px.h"

namespace
{

/* Coverage of each pixel value of a glyph with Bpp bits per pixel: smooth (the value scaled to 0..255),
 * or rounded for displays without anti-aliasing (above 128 fully covered, otherwise not at all). */
template <int Bpp>
struct GlyphCoverage {
    static constexpr uint32_t levels = 1U << Bpp;
    std::array<uint8_t, levels> smooth{};
    std::array<uint8_t, levels> rounded{};

    constexpr GlyphCoverage()
    {
        for (uint32_t v = 0; v < levels; v++) {
            smooth[v] = static_cast<uint8_t>(v * 255U / (levels - 1U));
            rounded[v] = smooth[v] > 128 ? 255 : 0;
        }
    }
};

template <int Bpp>
constexpr GlyphCoverage<Bpp> glyph_coverage{};

/* The value of pixel `index` of a bitmap packed without row padding. */
template <int Bpp>
inline uint32_t glyph_px(const uint8_t *map, uint32_t index)
{
    if constexpr (Bpp == 8) {
        return map[index];
    } else {
        constexpr uint32_t per_byte = 8 / Bpp;
        constexpr uint32_t mask = (1U << Bpp) - 1U;
        const uint32_t shift = (per_byte - 1 - index % per_byte) * Bpp;
        return (map[index / per_byte] >> shift) & mask;
    }
}

template <int Bpp>
void blend_glyph(const lv_sw::Target &t, const lv_area_t &clip, int32_t pos_x, int32_t pos_y, uint32_t box_w,
                 const uint8_t *map, uint16_t color, lv_opa_t opa, bool antialias)
{
    const uint8_t *cov = antialias ? glyph_coverage<Bpp>.smooth.data() : glyph_coverage<Bpp>.rounded.data();
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        uint16_t *dest = t.at(clip.x1, y);
        uint32_t index = static_cast<uint32_t>(y - pos_y) * box_w + static_cast<uint32_t>(clip.x1 - pos_x);
        if (opa >= LV_OPA_MAX) {
            for (int32_t x = clip.x1; x <= clip.x2; x++, index++, dest++) {
                const uint8_t m = cov[glyph_px<Bpp>(map, index)];
                if (m == LV_OPA_COVER) {
                    *dest = color;
                } else if (m != 0) {
                    *dest = lv_sw::mix(color, *dest, m);
                }
            }
        } else {
            /* The text's opacity applies to the coverage after rounding, so translucent text keeps
             * its pixels on displays without anti-aliasing. */
            for (int32_t x = clip.x1; x <= clip.x2; x++, index++, dest++) {
                const uint8_t m = cov[glyph_px<Bpp>(map, index)];
                if (m != 0) {
                    const uint32_t a = m >= LV_OPA_MAX ? opa : (static_cast<uint32_t>(opa) * m) >> 8;
                    *dest = lv_sw::mix(color, *dest, a);
                }
            }
        }
    }
}

} // namespace

void lv_draw_sw_letter(lv_draw_ctx_t *draw_ctx, const lv_draw_label_dsc_t *dsc, const lv_point_t *pos_p,
                       uint32_t letter)
{
    lv_font_glyph_dsc_t g;
    if (!lv_font_get_glyph_dsc(dsc->font, &g, letter, '\0')) {
        /* Control characters take no room; any other letter the font lacks is logged and, with
         * placeholders on, shown as an empty box of the text colour. */
        if (letter >= 0x20 && letter != 0xF8FF && letter != 0x200C) {
            LV_LOG_WARN("lv_draw_letter: glyph dsc. not found for U+%" LV_PRIX32, letter);
#if LV_USE_FONT_PLACEHOLDER
            if (g.box_w > 0 && g.box_h > 0) {
                lv_area_t box;
                const int32_t x = pos_p->x + g.ofs_x;
                const int32_t y = pos_p->y + g.ofs_y;
                lv_area_set(&box, static_cast<lv_coord_t>(x), static_cast<lv_coord_t>(y),
                            static_cast<lv_coord_t>(x + g.box_w), static_cast<lv_coord_t>(y + g.box_h));
                lv_draw_rect_dsc_t frame;
                lv_draw_rect_dsc_init(&frame);
                frame.bg_opa = LV_OPA_MIN;
                frame.outline_opa = LV_OPA_MIN;
                frame.shadow_opa = LV_OPA_MIN;
                frame.bg_img_opa = LV_OPA_MIN;
                frame.border_color = dsc->color;
                frame.border_width = 1;
                draw_ctx->draw_rect(draw_ctx, &frame, &box);
            }
#endif
        }
        return;
    }
    if (g.box_h == 0 || g.box_w == 0) {
        return; /* e.g. a space */
    }
    const lv_font_t *font = g.resolved_font != nullptr ? g.resolved_font : dsc->font;
    const int32_t pos_x = pos_p->x + g.ofs_x;
    const int32_t pos_y = pos_p->y + (dsc->font->line_height - dsc->font->base_line) - g.box_h - g.ofs_y;

    lv_area_t box;
    box.x1 = static_cast<lv_coord_t>(pos_x);
    box.y1 = static_cast<lv_coord_t>(pos_y);
    box.x2 = static_cast<lv_coord_t>(pos_x + g.box_w - 1);
    box.y2 = static_cast<lv_coord_t>(pos_y + g.box_h - 1);
    lv_area_t clip;
    if (!lv_sw::clip_to_ctx(draw_ctx, box, clip)) {
        return;
    }
    const uint8_t *map = lv_font_get_glyph_bitmap(font, letter);
    if (map == nullptr) {
        LV_LOG_WARN("lv_draw_letter: character's bitmap not found");
        return;
    }
    const lv_sw::Target t(draw_ctx);
    const bool aa = lv_sw::antialias_on();
    switch (g.bpp) {
    case 1:
        blend_glyph<1>(t, clip, pos_x, pos_y, g.box_w, map, dsc->color.full, dsc->opa, aa);
        break;
    case 2:
        blend_glyph<2>(t, clip, pos_x, pos_y, g.box_w, map, dsc->color.full, dsc->opa, aa);
        break;
    case 4:
        blend_glyph<4>(t, clip, pos_x, pos_y, g.box_w, map, dsc->color.full, dsc->opa, aa);
        break;
    case 8:
        blend_glyph<8>(t, clip, pos_x, pos_y, g.box_w, map, dsc->color.full, dsc->opa, aa);
        break;
    default:
        LV_LOG_WARN("lv_draw_letter: invalid bpp");
        break;
    }
}
