// lv_style_set_<property> for every property of lv_style_props.h.
// Included by lv_style.h only.
#ifndef LV_STYLE_GEN_H
#define LV_STYLE_GEN_H

#include "lv_style_props.h"

// Turns each entry of LV_STYLE_PROP_LIST into a setter prototype, so COLOR(bg_color, BG_COLOR)
// declares lv_style_set_bg_color taking an lv_color_t; lv_style.cpp expands the same list into the
// bodies, which keeps both in step.
#define _LV_STYLE_DECL_NUM(name, NAME, type) void lv_style_set_##name(lv_style_t *style, type value);
#define _LV_STYLE_DECL_PTR(name, NAME, type) void lv_style_set_##name(lv_style_t *style, type value);
#define _LV_STYLE_DECL_COLOR(name, NAME)     void lv_style_set_##name(lv_style_t *style, lv_color_t value);
LV_STYLE_PROP_LIST(_LV_STYLE_DECL_NUM, _LV_STYLE_DECL_PTR, _LV_STYLE_DECL_COLOR)
#undef _LV_STYLE_DECL_NUM
#undef _LV_STYLE_DECL_PTR
#undef _LV_STYLE_DECL_COLOR

#endif /* LV_STYLE_GEN_H */
