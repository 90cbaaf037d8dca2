// lv_obj_set_style_<property> (a local style value) and lv_obj_get_style_<property>
// (the value after the cascade) for every property of lv_style_props.h.
// Included by lv_obj.h only.
#ifndef LV_OBJ_STYLE_GEN_H
#define LV_OBJ_STYLE_GEN_H

#include "../misc/lv_style_props.h"

#define _LV_OBJ_STYLE_DECL_NUM(name, NAME, type)                                                             \
    void lv_obj_set_style_##name(struct _lv_obj_t *obj, type value, lv_style_selector_t selector);           \
    type lv_obj_get_style_##name(const struct _lv_obj_t *obj, uint32_t part);
#define _LV_OBJ_STYLE_DECL_COLOR(name, NAME)                                                                 \
    void lv_obj_set_style_##name(struct _lv_obj_t *obj, lv_color_t value, lv_style_selector_t selector);     \
    lv_color_t lv_obj_get_style_##name(const struct _lv_obj_t *obj, uint32_t part);
LV_STYLE_PROP_LIST(_LV_OBJ_STYLE_DECL_NUM, _LV_OBJ_STYLE_DECL_NUM, _LV_OBJ_STYLE_DECL_COLOR)
#undef _LV_OBJ_STYLE_DECL_NUM
#undef _LV_OBJ_STYLE_DECL_COLOR

#endif /* LV_OBJ_STYLE_GEN_H */
