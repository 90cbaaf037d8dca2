// Colour helpers and the palette.
#include "lv_color.h"

namespace
{

/* The main (500) tone of each palette colour. */
constexpr uint32_t palette_main[] = {
    0xF44336, 0xE91E63, 0x9C27B0, 0x673AB7, 0x3F51B5, 0x2196F3, 0x03A9F4, 0x00BCD4, 0x009688, 0x4CAF50,
    0x8BC34A, 0xCDDC39, 0xFFEB3B, 0xFFC107, 0xFF9800, 0xFF5722, 0x795548, 0x607D8B, 0x9E9E9E,
};

/* Grey, which the default theme uses: lighter tones 1..5 and darker tones 1..4. */
constexpr uint32_t grey_lighten[] = {0xBDBDBD, 0xE0E0E0, 0xEEEEEE, 0xF5F5F5, 0xFAFAFA};
// Indexed by lvl - 1, so the number of entries must match the upper limit in lv_palette_darken.
constexpr uint32_t grey_darken[] = {0x757575, 0x616161, 0x424242, 0x212121};

bool valid(lv_palette_t p)
{
    // _LV_PALETTE_LAST equals the number of entries in palette_main (19), so this keeps the index
    // in range and turns away LV_PALETTE_NONE (0xff).
    return static_cast<int>(p) >= 0 && p < _LV_PALETTE_LAST;
}

} // namespace

extern "C" {

void lv_color_fill(lv_color_t *buf, lv_color_t color, uint32_t px_num)
{
    for (uint32_t i = 0; i < px_num; i++) {
        buf[i] = color;
    }
}

lv_color_t lv_color_lighten(lv_color_t c, lv_opa_t lvl)
{
    // lvl is the share of white: 0 keeps c and 255 gives white.
    return lv_color_mix(lv_color_white(), c, lvl);
}

lv_color_t lv_color_darken(lv_color_t c, lv_opa_t lvl)
{
    return lv_color_mix(lv_color_black(), c, lvl);
}

lv_color_t lv_color_change_lightness(lv_color_t c, lv_opa_t lvl)
{
    // 128 is neutral. Below it the share of black grows, from 1 at 127 to 255 at 0; above it the
    // share of white grows, up to 254 at 255.
    if (lvl < 128) {
        return lv_color_darken(c, static_cast<lv_opa_t>(255 - 2 * lvl));
    }
    return lv_color_lighten(c, static_cast<lv_opa_t>(2 * (lvl - 128)));
}

lv_color_t lv_palette_main(lv_palette_t p)
{
    if (!valid(p)) {
        return lv_color_black();
    }
    return lv_color_hex(palette_main[p]);
}

lv_color_t lv_palette_lighten(lv_palette_t p, uint8_t lvl)
{
    if (!valid(p) || lvl < 1 || lvl > 5) {
        return lv_color_black();
    }
    if (p == LV_PALETTE_GREY) {
        return lv_color_hex(grey_lighten[lvl - 1]);
    }
    /* Other colours: a mix towards white in five even steps. */
    return lv_color_lighten(lv_palette_main(p), static_cast<lv_opa_t>(lvl * 40));
}

lv_color_t lv_palette_darken(lv_palette_t p, uint8_t lvl)
{
    // Black stands for a bad colour or level, so callers get no separate error.
    if (!valid(p) || lvl < 1 || lvl > 4) {
        return lv_color_black();
    }
    if (p == LV_PALETTE_GREY) {
        return lv_color_hex(grey_darken[lvl - 1]);
    }
    // Steps of 40 keep the strongest level at 160 of 255, well short of black.
    return lv_color_darken(lv_palette_main(p), static_cast<lv_opa_t>(lvl * 40));
}

} // extern "C"
