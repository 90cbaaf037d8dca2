// Style storage, property flags and property defaults.
#include "lv_style.h"
#include "lv_log.h"
#include "lv_mem.h"

#include <cstdlib>
#include <cstring>

namespace
{

// Keeps a style's properties in one growable heap array of id and value pairs, and answers what a
// property affects and what it defaults to. The setters generated from LV_STYLE_PROP_LIST pack
// their argument into a union and go through lv_style_set_prop, which overwrites the existing
// entry or appends a new one. An id therefore has at most one entry, so searches and removal can
// stop at the first match. lv_style_init has to run first on a style, since the other calls rely
// on the pointer and counts it sets. The flag and default lookups read no style at all.
uint8_t prop_flags(lv_style_prop_t prop)
{
    switch (prop) {
    case LV_STYLE_WIDTH:
    case LV_STYLE_MIN_WIDTH:
    case LV_STYLE_MAX_WIDTH:
    case LV_STYLE_HEIGHT:
    case LV_STYLE_MIN_HEIGHT:
    case LV_STYLE_MAX_HEIGHT:
    case LV_STYLE_X:
    case LV_STYLE_Y:
    case LV_STYLE_ALIGN:
    case LV_STYLE_BORDER_WIDTH:
    case LV_STYLE_LAYOUT:
    case LV_STYLE_FLEX_FLOW:
    case LV_STYLE_FLEX_MAIN_PLACE:
    case LV_STYLE_FLEX_CROSS_PLACE:
    case LV_STYLE_FLEX_TRACK_PLACE:
        return LV_STYLE_PROP_LAYOUT_REFR;
    // These raise the parent's layout flag besides the object's own: 4 | 8 gives 12.
    case LV_STYLE_FLEX_GROW:
    case LV_STYLE_TRANSLATE_X:
    case LV_STYLE_TRANSLATE_Y:
        return LV_STYLE_PROP_LAYOUT_REFR | LV_STYLE_PROP_PARENT_LAYOUT_REFR;
    case LV_STYLE_PAD_TOP:
    case LV_STYLE_PAD_BOTTOM:
    case LV_STYLE_PAD_LEFT:
    case LV_STYLE_PAD_RIGHT:
    case LV_STYLE_PAD_ROW:
    case LV_STYLE_PAD_COLUMN:
        return LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYOUT_REFR;
    case LV_STYLE_TRANSFORM_WIDTH:
    case LV_STYLE_TRANSFORM_HEIGHT:
    case LV_STYLE_BG_IMG_SRC:
    case LV_STYLE_OUTLINE_WIDTH:
    case LV_STYLE_OUTLINE_OPA:
    case LV_STYLE_OUTLINE_PAD:
    case LV_STYLE_SHADOW_WIDTH:
    case LV_STYLE_SHADOW_OFS_X:
    case LV_STYLE_SHADOW_OFS_Y:
    case LV_STYLE_SHADOW_SPREAD:
    case LV_STYLE_SHADOW_OPA:
    case LV_STYLE_LINE_WIDTH:
    case LV_STYLE_ARC_WIDTH:
        return LV_STYLE_PROP_EXT_DRAW;
    case LV_STYLE_TRANSFORM_ZOOM:
    case LV_STYLE_TRANSFORM_ANGLE:
        return LV_STYLE_PROP_EXT_DRAW | LV_STYLE_PROP_LAYER_REFR;
    case LV_STYLE_OPA:
    case LV_STYLE_BLEND_MODE:
        return LV_STYLE_PROP_LAYER_REFR;
    case LV_STYLE_TEXT_COLOR:
    case LV_STYLE_TEXT_OPA:
    case LV_STYLE_TEXT_DECOR:
        return LV_STYLE_PROP_INHERIT;
    // Unlike text colour, opacity and decoration, these can change how much room text takes or how
    // it flows, so a layout refresh is added to inheritance.
    case LV_STYLE_TEXT_FONT:
    case LV_STYLE_TEXT_LETTER_SPACE:
    case LV_STYLE_TEXT_LINE_SPACE:
    case LV_STYLE_TEXT_ALIGN:
    case LV_STYLE_BASE_DIR:
        return LV_STYLE_PROP_INHERIT | LV_STYLE_PROP_LAYOUT_REFR;
    // Ids outside the groups, such as LV_STYLE_BG_COLOR or LV_STYLE_RADIUS, yield 0. A new
    // property that affects layout or drawing area needs a case above, or its change is reported
    // as having no such effect.
    default:
        return LV_STYLE_PROP_FLAG_NONE;
    }
}

// Linear search over the first prop_cnt entries. The result points into the array itself, so
// writing through it changes the style, and it goes stale once the array is reallocated or an
// entry is removed. With a count of 0 the props pointer is not read, so it may be null.
lv_style_const_prop_t *find_prop(const lv_style_t *style, lv_style_prop_t prop)
{
    for (uint16_t i = 0; i < style->prop_cnt; i++) {
        if (style->props[i].prop == prop) {
            return &style->props[i];
        }
    }
    return nullptr;
}

} // namespace

extern "C" {

// Frees nothing: on a style that already holds values the array would leak, so use lv_style_reset
// there.
void lv_style_init(lv_style_t *style)
{
    style->props = nullptr;
    style->prop_cnt = 0;
    style->capacity = 0;
}

void lv_style_reset(lv_style_t *style)
{
    // The array goes first, while its pointer is still known; the init that follows drops the
    // stale pointer, so the style can be filled again at once.
    lv_mem_free(style->props);
    lv_style_init(style);
}

void lv_style_set_prop(lv_style_t *style, lv_style_prop_t prop, lv_style_value_t value)
{
    // Neither id names a single property, so neither gets an entry.
    if (prop == LV_STYLE_PROP_INV || prop == LV_STYLE_PROP_ANY) {
        return;
    }
    lv_style_const_prop_t *existing = find_prop(style, prop);
    // Overwriting in place keeps ids unique and needs no memory, so updating a property that is
    // already set cannot fail.
    if (existing != nullptr) {
        existing->value = value;
        return;
    }
    if (style->prop_cnt == style->capacity) {
        // Capacity starts at 4 and doubles: the fifth distinct property takes it from 4 to 8.
        const uint16_t new_cap = static_cast<uint16_t>(style->capacity == 0 ? 4 : style->capacity * 2);
        void *grown = lv_mem_realloc(style->props, sizeof(lv_style_const_prop_t) * new_cap);
        // The result is checked before it replaces props. On failure pointer, count and capacity
        // stay as they were, and the new property is dropped with only a log entry.
        if (grown == nullptr) {
            LV_LOG_ERROR("out of memory: style property not set");
            return;
        }
        style->props = static_cast<lv_style_const_prop_t *>(grown);
        style->capacity = new_cap;
    }
    style->props[style->prop_cnt].prop = prop;
    style->props[style->prop_cnt].value = value;
    style->prop_cnt++;
}

// On a miss *value is left untouched, so check the result before reading it. On a hit the value is
// copied out and stays valid when the style changes later.
lv_res_t lv_style_get_prop(const lv_style_t *style, lv_style_prop_t prop, lv_style_value_t *value)
{
    const lv_style_const_prop_t *p = find_prop(style, prop);
    if (p == nullptr) {
        return LV_RES_INV;
    }
    *value = p->value;
    return LV_RES_OK;
}

bool lv_style_remove_prop(lv_style_t *style, lv_style_prop_t prop)
{
    for (uint16_t i = 0; i < style->prop_cnt; i++) {
        if (style->props[i].prop == prop) {
            // Closes the gap by shifting later entries left, keeping their order: removing X from
            // WIDTH, X, Y leaves WIDTH, Y. The j + 1 bound keeps the read inside the live entries.
            // Capacity is not reduced, so a later set can reuse the slot.
            for (uint16_t j = i; j + 1 < style->prop_cnt; j++) {
                style->props[j] = style->props[j + 1];
            }
            style->prop_cnt--;
            return true;
        }
    }
    return false;
}

// Looks at the count only: a style whose last property was removed is empty but still owns its
// array until lv_style_reset.
bool lv_style_is_empty(const lv_style_t *style)
{
    return style->prop_cnt == 0;
}

uint8_t _lv_style_prop_lookup_flags(lv_style_prop_t prop)
{
    // ANY stands for a change of unknown extent, so all five flags are reported; prop_flags alone
    // would give 0 for it.
    if (prop == LV_STYLE_PROP_ANY) {
        return LV_STYLE_PROP_FLAG_ALL;
    }
    return prop_flags(prop);
}

lv_style_value_t lv_style_prop_get_default(lv_style_prop_t prop)
{
    /* All bytes zero: a pointer property reads NULL, not half a number. */
    lv_style_value_t v;
    std::memset(&v, 0, sizeof(v));
    switch (prop) {
    // Zero would be a wrong neutral value for a scale; 256 leaves the size unchanged.
    case LV_STYLE_TRANSFORM_ZOOM:
        v.num = LV_IMG_ZOOM_NONE;
        break;
    case LV_STYLE_BG_COLOR:
        v.color = lv_color_white();
        break;
    case LV_STYLE_BG_GRAD_COLOR:
    case LV_STYLE_BORDER_COLOR:
    case LV_STYLE_SHADOW_COLOR:
    case LV_STYLE_OUTLINE_COLOR:
    case LV_STYLE_ARC_COLOR:
    case LV_STYLE_LINE_COLOR:
    case LV_STYLE_TEXT_COLOR:
    case LV_STYLE_IMG_RECOLOR:
    case LV_STYLE_BG_IMG_RECOLOR:
        v.color = lv_color_black();
        break;
    // LV_STYLE_BG_OPA and the recolour opacities are not in this group and stay 0, so the white
    // default background does not show until a style sets its opacity.
    case LV_STYLE_OPA:
    case LV_STYLE_BORDER_OPA:
    case LV_STYLE_TEXT_OPA:
    case LV_STYLE_IMG_OPA:
    case LV_STYLE_BG_IMG_OPA:
    case LV_STYLE_OUTLINE_OPA:
    case LV_STYLE_SHADOW_OPA:
    case LV_STYLE_LINE_OPA:
    case LV_STYLE_ARC_OPA:
        v.num = LV_OPA_COVER;
        break;
    case LV_STYLE_BG_GRAD_STOP:
        v.num = 255;
        break;
    case LV_STYLE_BORDER_SIDE:
        v.num = LV_BORDER_SIDE_FULL;
        break;
    case LV_STYLE_TEXT_FONT:
        v.ptr = LV_FONT_DEFAULT;
        break;
    // The largest coordinate means no limit; a zero maximum would squeeze the object to nothing.
    case LV_STYLE_MAX_WIDTH:
    case LV_STYLE_MAX_HEIGHT:
        v.num = LV_COORD_MAX;
        break;
    default:
        break;
    }
    return v;
}

// Numbers, enums and bools all end up in the int32_t member, so they have to be read back through
// num.
#define STYLE_SET_NUM(name, NAME, type)                                                                      \
    void lv_style_set_##name(lv_style_t *style, type value)                                                  \
    {                                                                                                        \
        lv_style_value_t v;                                                                                  \
        v.num = static_cast<int32_t>(value);                                                                 \
        lv_style_set_prop(style, LV_STYLE_##NAME, v);                                                        \
    }
// Stores only the address: the font, image or gradient it points to must outlive its use through
// the style.
#define STYLE_SET_PTR(name, NAME, type)                                                                      \
    void lv_style_set_##name(lv_style_t *style, type value)                                                  \
    {                                                                                                        \
        lv_style_value_t v;                                                                                  \
        v.ptr = value;                                                                                       \
        lv_style_set_prop(style, LV_STYLE_##NAME, v);                                                        \
    }
#define STYLE_SET_COLOR(name, NAME)                                                                          \
    void lv_style_set_##name(lv_style_t *style, lv_color_t value)                                            \
    {                                                                                                        \
        lv_style_value_t v;                                                                                  \
        v.color = value;                                                                                     \
        lv_style_set_prop(style, LV_STYLE_##NAME, v);                                                        \
    }
// Expands to one function per list entry: NUM(width, WIDTH, lv_coord_t) defines
// lv_style_set_width, which stores under LV_STYLE_WIDTH. Properties not in the list, such as the
// FLEX ones, are set through lv_style_set_prop directly.
LV_STYLE_PROP_LIST(STYLE_SET_NUM, STYLE_SET_PTR, STYLE_SET_COLOR)
#undef STYLE_SET_NUM
#undef STYLE_SET_PTR
#undef STYLE_SET_COLOR

} // extern "C"
