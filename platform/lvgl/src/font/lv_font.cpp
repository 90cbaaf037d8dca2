// Font interface: resolves glyphs through a font and its fallbacks.
#include "lv_font.h"

extern "C" const uint8_t *lv_font_get_glyph_bitmap(const lv_font_t *font_p, uint32_t letter)
{
    if (font_p == nullptr || font_p->get_glyph_bitmap == nullptr) {
        return nullptr;
    }
    return font_p->get_glyph_bitmap(font_p, letter);
}

extern "C" bool lv_font_get_glyph_dsc(const lv_font_t *font_p, lv_font_glyph_dsc_t *dsc_out, uint32_t letter,
                                      uint32_t letter_next)
{
    if (dsc_out == nullptr) {
        return false;
    }
    dsc_out->resolved_font = nullptr;
    if (font_p == nullptr) {
        return false;
    }

    // A font may answer with a placeholder; a real glyph of a later fallback still wins.
    const lv_font_t *placeholder_font = nullptr;
    for (const lv_font_t *f = font_p; f != nullptr; f = f->fallback) {
        if (f->get_glyph_dsc == nullptr) {
            continue;
        }
        if (!f->get_glyph_dsc(f, dsc_out, letter, letter_next)) {
            continue;
        }
        if (!dsc_out->is_placeholder) {
            dsc_out->resolved_font = f;
            return true;
        }
        if (placeholder_font == nullptr) {
            placeholder_font = f;
        }
    }

#if LV_USE_FONT_PLACEHOLDER
    if (placeholder_font != nullptr) {
        placeholder_font->get_glyph_dsc(placeholder_font, dsc_out, letter, letter_next);
        dsc_out->resolved_font = placeholder_font;
        return true;
    }
#endif

    // No font has it. Control characters, the dummy symbol and the zero-width
    // non-joiner take no room; anything else becomes an empty box.
    const bool invisible = letter < 0x20 || letter == 0xF8FF || letter == 0x200C;
#if LV_USE_FONT_PLACEHOLDER
    dsc_out->box_w = invisible ? 0 : static_cast<uint16_t>(font_p->line_height / 2);
    dsc_out->adv_w = invisible ? 0 : static_cast<uint16_t>(dsc_out->box_w + 2);
#else
    (void)invisible;
    dsc_out->box_w = 0;
    dsc_out->adv_w = 0;
#endif
    dsc_out->resolved_font = nullptr;
    dsc_out->box_h = static_cast<uint16_t>(font_p->line_height);
    dsc_out->ofs_x = 0;
    dsc_out->ofs_y = 0;
    dsc_out->bpp = 1;
    dsc_out->is_placeholder = 1;
    return false;
}

extern "C" uint16_t lv_font_get_glyph_width(const lv_font_t *font, uint32_t letter, uint32_t letter_next)
{
    lv_font_glyph_dsc_t g{};
    lv_font_get_glyph_dsc(font, &g, letter, letter_next);
    return g.adv_w;
}
