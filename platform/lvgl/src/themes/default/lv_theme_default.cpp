// The default theme.
//
// Sizes scale with the display: a display up to 320 pixels
// wide is "small" (padding 16, small gaps 10, radius 8 and border 2 at 160 DPI,
// scaled to the display's DPI). Screens get the screen background and text
// colour; plain objects under a parent get the card look; labels and pictures
// get nothing.
#include "lv_theme_default.h"

#include <memory>

namespace
{

// Builds two shared styles, one for screens and one for cards, and hands them to objects through
// the theme's apply callback. lv_theme_default_init picks sizes from the display width and colours
// from the dark flag, fills both styles and publishes the theme; until it has run,
// lv_theme_default_get returns null. Objects refer to the styles by address, so a repeated init
// refills them in place and then asks for a restyle.
enum class DispSize { small, medium, large };

struct ThemeStyles {
    lv_style_t scr;
    lv_style_t card;
};

struct ThemeState {
    lv_theme_t theme{};
    ThemeStyles styles{};
    bool inited = false;
};

// The static is built on first use and lives until the program ends, which keeps the style and
// theme addresses stable for whoever holds them.
ThemeState &state()
{
    static ThemeState s;
    return s;
}

// A filled style owns allocated properties. lv_style_init would forget them and leak the memory,
// so a repeated init has to go through lv_style_reset.
void style_reset_init(lv_style_t *style, bool was_inited)
{
    if (was_inited) {
        lv_style_reset(style);
    } else {
        lv_style_init(style);
    }
}

void theme_apply(lv_theme_t *, lv_obj_t *obj)
{
    ThemeStyles &styles = state().styles;
    // The check matches the exact class, not derived ones, so widgets built on top of lv_obj_class
    // get no style here.
    if (lv_obj_check_type(obj, &lv_obj_class)) {
        if (lv_obj_get_parent(obj) == nullptr) {
            lv_obj_add_style(obj, &styles.scr, 0);
        } else {
            lv_obj_add_style(obj, &styles.card, 0);
        }
    }
}

} // namespace

void lv_theme_default_deinit()
{
    ThemeState &s = state();
    if (s.inited) {
        lv_style_reset(&s.styles.scr);
        lv_style_reset(&s.styles.card);
    }
    // Sends the next init through lv_style_init again and makes lv_theme_default_get return null.
    s.inited = false;
    s.theme = lv_theme_t{};
}

extern "C" {

lv_theme_t *lv_theme_default_init(lv_disp_t *disp, lv_color_t color_primary, lv_color_t color_secondary,
                                  bool dark, const lv_font_t *font)
{
    ThemeState &s = state();
    const bool was_inited = s.inited;

    const lv_coord_t hor = lv_disp_get_hor_res(disp);
    // A width of 320 is still small, 321 to 719 is medium, and 720 starts large.
    const DispSize size = hor <= 320 ? DispSize::small : (hor < 720 ? DispSize::medium : DispSize::large);
    // On a large display at 320 DPI this gives 24 * 320 / 160 = 48 pixels.
    const lv_coord_t pad_def = lv_disp_dpx(
        disp, static_cast<lv_coord_t>(size == DispSize::large ? 24 : (size == DispSize::medium ? 20 : 16)));
    const lv_coord_t pad_small = lv_disp_dpx(
        disp, static_cast<lv_coord_t>(size == DispSize::large ? 14 : (size == DispSize::medium ? 12 : 10)));
    const lv_coord_t radius_def = lv_disp_dpx(disp, size == DispSize::large ? 12 : 8);
    const lv_coord_t border_width = lv_disp_dpx(disp, 2);

    const lv_color_t color_scr = dark ? lv_color_hex(0x15171A) : lv_palette_lighten(LV_PALETTE_GREY, 4);
    const lv_color_t color_card = dark ? lv_color_hex(0x282b30) : lv_color_white();
    const lv_color_t color_text =
        dark ? lv_palette_lighten(LV_PALETTE_GREY, 5) : lv_palette_darken(LV_PALETTE_GREY, 4);
    const lv_color_t color_grey = dark ? lv_color_hex(0x2f3237) : lv_palette_lighten(LV_PALETTE_GREY, 2);

    s.theme.disp = disp;
    s.theme.color_primary = color_primary;
    s.theme.color_secondary = color_secondary;
    s.theme.font_small = font;
    s.theme.font_normal = font;
    s.theme.font_large = font;
    s.theme.apply_cb = theme_apply;
    s.theme.flags = dark ? 1 : 0;

    lv_style_t *scr = &s.styles.scr;
    style_reset_init(scr, was_inited);
    lv_style_set_bg_opa(scr, LV_OPA_COVER);
    lv_style_set_bg_color(scr, color_scr);
    lv_style_set_text_color(scr, color_text);
    lv_style_set_pad_row(scr, pad_small);
    lv_style_set_pad_column(scr, pad_small);

    lv_style_t *card = &s.styles.card;
    style_reset_init(card, was_inited);
    lv_style_set_radius(card, radius_def);
    lv_style_set_bg_opa(card, LV_OPA_COVER);
    lv_style_set_bg_color(card, color_card);
    lv_style_set_border_color(card, color_grey);
    lv_style_set_border_width(card, border_width);
    // Draws the border after the children, so they cannot paint over it.
    lv_style_set_border_post(card, true);
    lv_style_set_text_color(card, color_text);
    lv_style_set_pad_all(card, pad_def);
    lv_style_set_pad_row(card, pad_small);
    lv_style_set_pad_column(card, pad_small);
    lv_style_set_line_color(card, lv_palette_main(LV_PALETTE_GREY));
    lv_style_set_line_width(card, lv_disp_dpx(disp, 1));

    s.inited = true;
    // Null addresses all objects: those already holding the styles must recompute layout and
    // redraw with the new values.
    if (was_inited) {
        lv_obj_report_style_change(nullptr);
    }
    return &s.theme;
}

lv_theme_t *lv_theme_default_get(void)
{
    return state().inited ? &state().theme : nullptr;
}

bool lv_theme_default_is_inited(void)
{
    return state().inited;
}

} // extern "C"
