// Widget helpers: the program's standard containers, labels, clickable text box and bottom
// key bar. Main loop only; the caller owns what they return.
#ifndef TAV_UI_WIDGETS_H
#define TAV_UI_WIDGETS_H

#include "lvgl/lvgl.h"

#include <cstdint>

// A colour given as a 16-bit RGB565 value (the display's colour depth), as the pages name them.
inline lv_color_t tav_color_rgb565(std::uint16_t value)
{
    lv_color_t c;
    c.full = value;
    return c;
}

// The style selector of a part in a state. LVGL declares parts and states in separate unnamed
// enums, and C++20 deprecates OR-ing two such enumerators directly.
constexpr lv_style_selector_t tav_selector(lv_part_t part, lv_state_t state)
{
    return part | state;
}

lv_obj_t *ui_obj_create(void);               // full-size container on the active screen
lv_obj_t *ui_obj_create1(lv_obj_t *parent);  // full-size container without theme styles
lv_obj_t *ui_label_create(lv_obj_t *parent); // centred white Montserrat 16 label
lv_obj_t *ui_obj_create_full_dialog(void);   // full-size container on the top layer
lv_obj_t *tav_create_label(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h,
                           const lv_font_t *font, lv_color_t color);
// Returns the label inside the new box; the box is the label's parent.
lv_obj_t *ui_strbtn_create(lv_obj_t *parent, lv_event_cb_t event_cb);
lv_obj_t *ui_bottom_key_bar_create(lv_obj_t *parent);

#endif
