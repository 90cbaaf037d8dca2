// What an object keeps besides its public fields (C++ only, inside the library).
#ifndef LV_OBJ_PRIVATE_HPP
#define LV_OBJ_PRIVATE_HPP

#include "lv_obj.h"

#include <list>
#include <memory>
#include <vector>

/* One event callback of an object. */
struct _lv_event_dsc_t {
    lv_event_cb_t cb;
    void *user_data;
    lv_event_code_t filter;
};

/* Frees a local style's values and the style itself. */
struct LocalStyleDeleter {
    void operator()(lv_style_t *style) const
    {
        lv_style_reset(style);
        std::default_delete<lv_style_t>()(style);
    }
};

/* One style on an object: added by the program or the theme, or the object's own (local) one. */
struct ObjStyle {
    lv_style_t *style;
    lv_style_selector_t selector;
    std::unique_ptr<lv_style_t, LocalStyleDeleter> local; /* set for local styles */
};

struct _lv_obj_spec_attr_t {
    std::vector<lv_obj_t *> children;
    std::vector<std::unique_ptr<_lv_event_dsc_t>> events;
    /* Local styles first, then added styles, newest first: the first match of a state wins.
     * A list: a style is added at the front or in the middle, and that moves no other entry
     * (GCC 12 at -O3 also took a vector's growth path for a null dereference). */
    std::list<ObjStyle> styles;
    lv_coord_t ext_click_pad = 0;
    lv_scrollbar_mode_t scrollbar_mode = LV_SCROLLBAR_MODE_AUTO;
    lv_dir_t scroll_dir = LV_DIR_ALL;
};

/* Marks running events of obj as deleted so their senders stop touching it. */
void lv_obj_event_mark_deleted(lv_obj_t *obj);

/* Frees the memory of an object whose children are gone (no events). */
void lv_obj_free(lv_obj_t *obj);

/* Children of obj (an empty list for NULL). */
const std::vector<lv_obj_t *> &lv_obj_children(const lv_obj_t *obj);

/* Background, border and cover check of the base object. */
void _lv_obj_draw_main(lv_event_t *e);

/* Called by lv_init / lv_deinit. */
void lv_layout_core_init();
void lv_theme_default_deinit();
void lv_indev_core_reset();

#endif /* LV_OBJ_PRIVATE_HPP */
