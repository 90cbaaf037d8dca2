// Applying the display's theme to new objects.
#include "lv_theme.h"
#include "lv_disp.h"

namespace
{

// Looks up the theme of an object's display and lets it style the object. lv_theme_apply strips
// the object's existing styles and then walks the parent chain recursively, so the outermost
// parent's callback runs first and the display's own theme last, on top of it. The font and colour
// getters share the same lookup and fall back to defaults when there is no display or theme.
void apply_theme(lv_theme_t *th, lv_obj_t *obj)
{
    if (th->parent != nullptr) {
        apply_theme(th->parent, obj);
    }
    if (th->apply_cb != nullptr) {
        th->apply_cb(th, obj);
    }
}

} // namespace

extern "C" {

lv_theme_t *lv_theme_get_from_obj(lv_obj_t *obj)
{
    lv_disp_t *disp = obj != nullptr ? lv_obj_get_disp(obj) : lv_disp_get_default();
    return disp == nullptr ? nullptr : disp->theme;
}

void lv_theme_apply(lv_obj_t *obj)
{
    lv_theme_t *th = lv_theme_get_from_obj(obj);
    if (th == nullptr) {
        return;
    }
    // Reached only when a theme exists; without one the object keeps the styles it has.
    lv_obj_remove_style_all(obj);
    apply_theme(th, obj);
}

void lv_theme_set_parent(lv_theme_t *new_theme, lv_theme_t *parent)
{
    // The chain must end in a null parent, since apply_theme would recurse without end on a cycle.
    new_theme->parent = parent;
}

void lv_theme_set_apply_cb(lv_theme_t *theme, lv_theme_apply_cb_t apply_cb)
{
    theme->apply_cb = apply_cb;
}

const lv_font_t *lv_theme_get_font_small(lv_obj_t *obj)
{
    lv_theme_t *th = lv_theme_get_from_obj(obj);
    return th != nullptr ? th->font_small : LV_FONT_DEFAULT;
}

const lv_font_t *lv_theme_get_font_normal(lv_obj_t *obj)
{
    lv_theme_t *th = lv_theme_get_from_obj(obj);
    return th != nullptr ? th->font_normal : LV_FONT_DEFAULT;
}

const lv_font_t *lv_theme_get_font_large(lv_obj_t *obj)
{
    lv_theme_t *th = lv_theme_get_from_obj(obj);
    return th != nullptr ? th->font_large : LV_FONT_DEFAULT;
}

lv_color_t lv_theme_get_color_primary(lv_obj_t *obj)
{
    lv_theme_t *th = lv_theme_get_from_obj(obj);
    return th != nullptr ? th->color_primary : lv_palette_main(LV_PALETTE_GREY);
}

lv_color_t lv_theme_get_color_secondary(lv_obj_t *obj)
{
    lv_theme_t *th = lv_theme_get_from_obj(obj);
    return th != nullptr ? th->color_secondary : lv_palette_main(LV_PALETTE_GREY);
}

} // extern "C"
