// Widget helpers: the program's standard containers, labels, clickable text box and
// bottom key bar, with the three styles they share.
#include "tav_ui_widgets.h"

namespace
{

// Packed RGB565, five bits red, six green, five blue: 0x8000 is red 16 of 31 with no green or
// blue, and 0x0861 is red 1, green 3, blue 1.
constexpr uint16_t COLOR_WHITE = 0xFFFF;
constexpr uint16_t COLOR_DARK_RED = 0x8000;
constexpr uint16_t COLOR_NEAR_BLACK = 0x0861;

// One style object per helper, shared by every object that helper makes. Each is set up
// at the first use; the main loop is the only thread that touches them.
lv_style_t s_label_style;
lv_style_t s_strbtn_style;
lv_style_t s_key_bar_style;
// Each flag keeps its style from being initialised twice; a second lv_style_init would wipe
// properties that existing objects still refer to.
bool s_label_style_ready = false;
bool s_strbtn_style_ready = false;
bool s_key_bar_style_ready = false;

// Writes local styles on this one object, which take precedence over styles added to it, the
// theme's included.
void set_no_frame(lv_obj_t *obj)
{
    lv_obj_set_style_border_width(obj, 0, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_pad_left(obj, 0, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_pad_right(obj, 0, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_pad_top(obj, 0, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_pad_bottom(obj, 0, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_radius(obj, 0, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
}

// Puts the same six zeros as set_no_frame into a shared style instead; the style must already be
// initialised.
void style_no_frame(lv_style_t *style)
{
    lv_style_set_border_width(style, 0);
    lv_style_set_pad_left(style, 0);
    lv_style_set_pad_right(style, 0);
    lv_style_set_pad_top(style, 0);
    lv_style_set_pad_bottom(style, 0);
    lv_style_set_radius(style, 0);
}

void ensure_label_style()
{
    if (s_label_style_ready) {
        return;
    }
    lv_style_init(&s_label_style);
    lv_style_set_text_color(&s_label_style, tav_color_rgb565(COLOR_WHITE));
    lv_style_set_text_font(&s_label_style, &lv_font_montserrat_16);
    lv_style_set_text_align(&s_label_style, LV_TEXT_ALIGN_CENTER);
    s_label_style_ready = true;
}

void ensure_strbtn_style()
{
    if (s_strbtn_style_ready) {
        return;
    }
    lv_style_init(&s_strbtn_style);
    lv_style_set_bg_color(&s_strbtn_style, tav_color_rgb565(COLOR_DARK_RED));
    // Fully transparent, so the dark red set above stays unseen unless an object raises the
    // opacity itself.
    lv_style_set_bg_opa(&s_strbtn_style, LV_OPA_TRANSP);
    style_no_frame(&s_strbtn_style);
    s_strbtn_style_ready = true;
}

void ensure_key_bar_style()
{
    if (s_key_bar_style_ready) {
        return;
    }
    lv_style_init(&s_key_bar_style);
    lv_style_set_bg_color(&s_key_bar_style, tav_color_rgb565(COLOR_NEAR_BLACK));
    lv_style_set_bg_opa(&s_key_bar_style, LV_OPA_COVER);
    style_no_frame(&s_key_bar_style);
    s_key_bar_style_ready = true;
}

} // namespace

// The parent is whichever screen is active at the time of the call; loading another screen later
// does not move the container, and deleting its screen deletes it too.
lv_obj_t *ui_obj_create(void)
{
    // The theme's background stays; callers make it transparent where they need to.
    lv_obj_t *obj = lv_obj_create(lv_disp_get_scr_act(lv_disp_get_default()));
    lv_obj_set_size(obj, lv_pct(100), lv_pct(100));
    set_no_frame(obj);
    return obj;
}

lv_obj_t *ui_obj_create1(lv_obj_t *parent)
{
    lv_obj_t *obj = lv_obj_create(parent);
    // A null style with any part and any state removes every style, local ones included. It has to
    // come before the size and the zero frame, which are themselves local styles and would be
    // lost.
    lv_obj_remove_style(obj, nullptr, tav_selector(LV_PART_ANY, LV_STATE_ANY));
    lv_obj_set_size(obj, lv_pct(100), lv_pct(100));
    set_no_frame(obj);
    return obj;
}

// The label spans its parent's content width and the style centres the text within it, while the
// alignment centres the label vertically. The style is shared, so changing it would affect every
// label made here; set local styles for a single one.
lv_obj_t *ui_label_create(lv_obj_t *parent)
{
    ensure_label_style();
    lv_obj_t *label = lv_label_create(parent);
    lv_obj_add_style(label, &s_label_style, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_width(label, lv_pct(100));
    lv_obj_align(label, LV_ALIGN_CENTER, 0, 0);
    return label;
}

lv_obj_t *ui_obj_create_full_dialog(void)
{
    // On the top layer, so the dialog lies above every work.
    lv_obj_t *obj = lv_obj_create(lv_disp_get_layer_top(lv_disp_get_default()));
    // Sets only the colour; the opacity is left to the theme.
    lv_obj_set_style_bg_color(obj, tav_color_rgb565(COLOR_DARK_RED),
                              tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_size(obj, lv_pct(100), lv_pct(100));
    set_no_frame(obj);
    return obj;
}

// Font and colour are local to each label, so callers can mix them freely without touching the
// shared label style. The position is relative to the parent's content area.
lv_obj_t *tav_create_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                           const lv_font_t *font, lv_color_t color)
{
    lv_obj_t *label = lv_label_create(parent);
    lv_obj_set_style_text_font(label, font, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_text_color(label, color, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_pos(label, x, y);
    lv_obj_set_size(label, w, h);
    return label;
}

// Reach the box through lv_obj_get_parent on the result, for instance to place or delete it;
// deleting only the label leaves the box behind.
lv_obj_t *ui_strbtn_create(lv_obj_t *parent, lv_event_cb_t event_cb)
{
    ensure_strbtn_style();
    lv_obj_t *box = lv_obj_create(parent);
    lv_obj_clear_flag(box, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_style(box, &s_strbtn_style, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    // The box stays in the pressed state for its whole life.
    lv_obj_add_state(box, LV_STATE_PRESSED);
    // Percentages of the parent's content area: in a 600 by 400 parent the box is 132 by 68.
    lv_obj_set_size(box, lv_pct(22), lv_pct(17));
    // The callback is registered on the box, not on the returned label, and receives null user
    // data.
    lv_obj_add_event_cb(box, event_cb, LV_EVENT_CLICKED, nullptr);
    return ui_label_create(box);
}

// The bar takes a tenth of the parent's content height, 40 of 400, and starts empty. Padding on
// the parent would lift it off the bottom edge and narrow it.
lv_obj_t *ui_bottom_key_bar_create(lv_obj_t *parent)
{
    ensure_key_bar_style();
    lv_obj_t *bar = lv_obj_create(parent);
    lv_obj_clear_flag(bar, LV_OBJ_FLAG_SCROLLABLE);
    lv_obj_add_style(bar, &s_key_bar_style, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_size(bar, lv_pct(100), lv_pct(10));
    lv_obj_align(bar, LV_ALIGN_BOTTOM_MID, 0, 0);
    return bar;
}
