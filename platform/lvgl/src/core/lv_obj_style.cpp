// Styles on objects and the cascade of their properties.
//
// For a part, the styles whose state the object is in count; among them the most specific state wins,
// and for the same state local styles beat added ones and later added beat earlier (the theme adds
// first). Inherited text properties come from the parent when no style of the object sets them.
#include "../misc/lv_log.h"
#include "../misc/lv_new.hpp"
#include "lv_obj.h"
#include "lv_obj_private.hpp"

#include <algorithm>

namespace
{

// Stores styles on objects and answers what value a property has for a given part and the object's
// present state. Setters write to a local style, created on demand, and then call
// lv_obj_refresh_style, which redraws and marks layouts dirty as the property requires. Getters
// run through lv_obj_get_style_prop, which searches the object's list, then for inherited
// properties its ancestors, and ends at a default. This flag is shared by all objects: while it is
// false, changes are stored but cause no refresh, and switching it on again does not make up for
// those missed.
bool style_refresh_enabled = true;

enum class Found { no, yes };

// Searches one object's own list for one part, without inheritance. v is written only when a style
// sets the property, so it keeps its old content on Found::no.
Found get_prop_core(const lv_obj_t *obj, lv_part_t part, lv_style_prop_t prop, lv_style_value_t *v)
{
    const lv_state_t state = obj->state;
    const lv_state_t state_inv = static_cast<lv_state_t>(~state);
    // Starts below 0 so that a style for the default state, whose value is 0, can still match.
    int32_t weight = -1;
    for (const ObjStyle &s : obj->spec_attr->styles) {
        const lv_part_t part_act = lv_obj_style_get_selector_part(s.selector);
        const lv_state_t state_act = lv_obj_style_get_selector_state(s.selector);
        if (part_act != part) {
            continue;
        }
        /* A style for a state the object is not in does not apply. */
        if ((state_act & state_inv) != 0) {
            continue;
        }
        // Equal counts as a loss, so among styles for the same state the first in the list wins.
        // This is why the order of the list must be kept. Between 0x01 and 0x02 the higher number
        // wins.
        if (static_cast<int32_t>(state_act) <= weight) {
            continue;
        }
        lv_style_value_t tmp;
        if (lv_style_get_prop(s.style, prop, &tmp) == LV_RES_OK) {
            *v = tmp;
            // The applicable states are subsets of the object's state, so none can outrank an
            // exact match and the search may stop.
            if (state_act == state) {
                return Found::yes;
            }
            weight = state_act;
        }
    }
    return weight >= 0 ? Found::yes : Found::no;
}

/* Removes style entries matching style (any for NULL) and selector. */
bool remove_matching(lv_obj_t *obj, const lv_style_t *style, lv_style_selector_t selector)
{
    const lv_state_t state = lv_obj_style_get_selector_state(selector);
    const lv_part_t part = lv_obj_style_get_selector_part(selector);
    auto &styles = obj->spec_attr->styles;
    const size_t before = styles.size();
    // Erasing an entry also frees its style if it is a local one, through the entry's deleter.
    // Added styles belong to the caller and are only unlinked.
    styles.remove_if([&](const ObjStyle &s) {
        const lv_state_t st = lv_obj_style_get_selector_state(s.selector);
        const lv_part_t pt = lv_obj_style_get_selector_part(s.selector);
        // State and part have separate wildcards, so a selector may mean, for instance, every
        // state of one part.
        if (state != LV_STATE_ANY && st != state) {
            return false;
        }
        if (part != LV_PART_ANY && pt != part) {
            return false;
        }
        if (style != nullptr && style != s.style) {
            return false;
        }
        return true;
    });
    // True if at least one entry went, which tells the caller whether a refresh is needed.
    return styles.size() != before;
}

// Finds the local style for exactly this selector, or makes one if create is set. As the search
// comes first, a selector has at most one local style. Returns null if there is none or memory ran
// out.
lv_style_t *local_style(lv_obj_t *obj, lv_style_selector_t selector, bool create)
{
    auto &styles = obj->spec_attr->styles;
    for (const ObjStyle &s : styles) {
        if (s.local && s.selector == selector) {
            return s.style;
        }
    }
    if (!create) {
        return nullptr;
    }
    // Ownership moves to a pointer with LocalStyleDeleter, so that the values inside the style are
    // freed along with it on every path.
    std::unique_ptr<lv_style_t, LocalStyleDeleter> local(lv_new_record<lv_style_t>().release());
    if (local == nullptr) {
        return nullptr;
    }
    lv_style_init(local.get());
    // Taken before std::move below empties local.
    lv_style_t *raw = local.get();
    // Inserted at the front, which keeps all local styles ahead of the added ones;
    // lv_obj_add_style relies on that when it looks for its place.
    if (!lv_grow([&] { styles.insert(styles.begin(), ObjStyle{raw, selector, std::move(local)}); })) {
        return nullptr;
    }
    // cppcheck-suppress returnDanglingLifetime ; the list it was moved into owns it now
    return raw;
}

// Tells all descendants that a value they may inherit has changed. Each is invalidated before and
// after its event, since the handler may change the area it draws.
void refresh_children_style(lv_obj_t *obj)
{
    for (lv_obj_t *child : obj->spec_attr->children) {
        lv_obj_invalidate(child);
        lv_event_send(child, LV_EVENT_STYLE_CHANGED, nullptr);
        lv_obj_invalidate(child);
        refresh_children_style(child);
    }
}

// Refreshes the objects in this subtree that use style, or those with at least one style when
// style is null.
void report_style_change_core(const lv_style_t *style, lv_obj_t *obj)
{
    for (const ObjStyle &s : obj->spec_attr->styles) {
        if (style == nullptr || s.style == style) {
            lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
            // One refresh covers every part and property, so further entries with the same style
            // need none.
            break;
        }
    }
    for (lv_obj_t *child : obj->spec_attr->children) {
        report_style_change_core(style, child);
    }
}

} // namespace

extern "C" {

// Keeps the pointer, not a copy, so style must live as long as it is attached. After adding A and
// then B, the list is local styles, B, A, and B wins over A for the same state.
void lv_obj_add_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector)
{
    auto &styles = obj->spec_attr->styles;
    /* After the local styles, before the earlier added ones. */
    auto pos = std::find_if(styles.begin(), styles.end(), [](const ObjStyle &s) { return !s.local; });
    if (!lv_grow([&] { styles.insert(pos, ObjStyle{style, selector, nullptr}); })) {
        return;
    }
    lv_obj_refresh_style(obj, selector, LV_STYLE_PROP_ANY);
}

// A null style matches all entries with this selector, local ones included. Nothing is refreshed
// if nothing matched.
void lv_obj_remove_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector)
{
    if (remove_matching(obj, style, selector)) {
        lv_obj_refresh_style(obj, selector, LV_STYLE_PROP_ANY);
    }
}

// Needed after changing a style that is already attached, because a style does not know its
// objects; all screens of all displays are searched for it.
void lv_obj_report_style_change(lv_style_t *style)
{
    if (!style_refresh_enabled) {
        return;
    }
    for (lv_disp_t *d = lv_disp_get_next(nullptr); d != nullptr; d = lv_disp_get_next(d)) {
        for (uint32_t i = 0; i < d->screen_cnt; i++) {
            report_style_change_core(style, d->screens[i]);
        }
    }
}

void lv_obj_refresh_style(lv_obj_t *obj, lv_style_selector_t selector, lv_style_prop_t prop)
{
    if (!style_refresh_enabled) {
        return;
    }
    // Invalidates the area as drawn so far; the second call further down covers it again after the
    // extra draw size may have changed.
    lv_obj_invalidate(obj);

    const lv_part_t part = lv_obj_style_get_selector_part(selector);
    const uint8_t flags = _lv_style_prop_lookup_flags(prop);
    const bool is_layout_refr = (flags & LV_STYLE_PROP_LAYOUT_REFR) != 0;
    const bool is_ext_draw = (flags & LV_STYLE_PROP_EXT_DRAW) != 0;
    const bool is_inheritable = (flags & LV_STYLE_PROP_INHERIT) != 0;

    if (is_layout_refr) {
        // A part other than the main one can affect the object's size only if that size follows
        // the content.
        if (part == LV_PART_ANY || part == LV_PART_MAIN ||
            lv_obj_get_style_height(obj, 0) == LV_SIZE_CONTENT ||
            lv_obj_get_style_width(obj, 0) == LV_SIZE_CONTENT) {
            lv_event_send(obj, LV_EVENT_STYLE_CHANGED, nullptr);
            lv_obj_mark_layout_as_dirty(obj);
        }
    }
    // Some properties also change how the parent arranges or measures its children, so the parent
    // is marked as well.
    if ((part == LV_PART_ANY || part == LV_PART_MAIN) &&
        (prop == LV_STYLE_PROP_ANY || (flags & LV_STYLE_PROP_PARENT_LAYOUT_REFR))) {
        if (obj->parent != nullptr) {
            lv_obj_mark_layout_as_dirty(obj->parent);
        }
    }
    if (prop == LV_STYLE_PROP_ANY || is_ext_draw) {
        lv_obj_refresh_ext_draw_size(obj);
    }
    lv_obj_invalidate(obj);

    if (prop == LV_STYLE_PROP_ANY || (is_inheritable && (is_ext_draw || is_layout_refr))) {
        // Children look only at the main part of their ancestors, so a scrollbar style cannot
        // reach them.
        if (part != LV_PART_SCROLLBAR) {
            refresh_children_style(obj);
        }
    } else if (is_inheritable) {
        /* A colour or opacity change only needs the children redrawn. */
        for (lv_obj_t *child : obj->spec_attr->children) {
            lv_obj_invalidate(child);
        }
    }
}

void lv_obj_enable_style_refresh(bool en)
{
    style_refresh_enabled = en;
}

// The lookup behind all style getters. It tries the object, then for inherited properties its
// ancestors, then the class for width and height, and last the property's general default.
lv_style_value_t lv_obj_get_style_prop(const lv_obj_t *obj, lv_part_t part, lv_style_prop_t prop)
{
    lv_style_value_t value{};
    const bool inheritable = (_lv_style_prop_lookup_flags(prop) & LV_STYLE_PROP_INHERIT) != 0;
    Found found = Found::no;
    const lv_obj_t *act = obj;
    while (act != nullptr) {
        found = get_prop_core(act, part, prop, &value);
        // A property that is not inherited gets a single try on the object itself.
        if (found == Found::yes || !inheritable) {
            break;
        }
        /* An inherited property of a part falls back to the main part first, then the parent. */
        if (part != LV_PART_MAIN) {
            part = LV_PART_MAIN;
            // Repeats with the same object, now for its main part. From there on part stays the
            // main part, so ancestors are asked for that one only.
            continue;
        }
        act = act->parent;
    }
    if (found == Found::yes) {
        return value;
    }
    if (part == LV_PART_MAIN && (prop == LV_STYLE_WIDTH || prop == LV_STYLE_HEIGHT)) {
        /* The class gives the default size. */
        const lv_obj_class_t *c = obj->class_p;
        while (c != nullptr) {
            // A class size of 0 means "not given here" and passes the question to the base class.
            // If no class gives a size, the result is 0.
            if ((prop == LV_STYLE_WIDTH ? c->width_def : c->height_def) != 0) {
                break;
            }
            c = c->base_class;
        }
        value.num = c == nullptr ? 0 : (prop == LV_STYLE_WIDTH ? c->width_def : c->height_def);
        return value;
    }
    return lv_style_prop_get_default(prop);
}

// The common end of all the setters. The value is stored before the refresh, because the refresh
// reads styles again and must see the new one.
void lv_obj_set_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_value_t value,
                                 lv_style_selector_t selector)
{
    lv_style_t *style = local_style(obj, selector, true);
    if (style == nullptr) {
        return; /* out of memory, logged */
    }
    lv_style_set_prop(style, prop, value);
    lv_obj_refresh_style(obj, selector, prop);
}

// Reads only the local style with this exact selector, without cascade or inheritance. A query
// does not create a style; LV_RES_INV means the property is not set there.
lv_res_t lv_obj_get_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_value_t *value,
                                     lv_style_selector_t selector)
{
    lv_style_t *style = local_style(obj, selector, false);
    if (style == nullptr) {
        return LV_RES_INV;
    }
    return lv_style_get_prop(style, prop, value);
}

// Returns false, without a refresh, if the property was not set. The local style itself stays in
// the list even when it is left empty.
bool lv_obj_remove_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_selector_t selector)
{
    lv_style_t *style = local_style(obj, selector, false);
    if (style == nullptr || !lv_style_remove_prop(style, prop)) {
        return false;
    }
    lv_obj_refresh_style(obj, selector, prop);
    return true;
}

// Multiplies the opacity of the part with that of the object's ancestors. Two levels of 128 give
// 255 * 128 >> 8 = 127, then 127 * 128 >> 8 = 63.
lv_opa_t lv_obj_get_style_opa_recursive(const lv_obj_t *obj, lv_part_t part)
{
    uint32_t opa = LV_OPA_COVER;
    const lv_obj_t *act = obj;
    lv_part_t p = part;
    while (act != nullptr) {
        const lv_opa_t o = lv_obj_get_style_opa(act, p);
        // One almost transparent level hides everything below it, so the walk can end here.
        if (o <= LV_OPA_MIN) {
            return LV_OPA_TRANSP;
        }
        // Near-full values are skipped because the shift would lose a step each time: 255 * 255 >>
        // 8 is 254.
        if (o < LV_OPA_MAX) {
            opa = (opa * o) >> 8;
        }
        act = act->parent;
        // Only the first object is asked for the given part; its ancestors count with their main
        // part.
        p = LV_PART_MAIN;
    }
    return static_cast<lv_opa_t>(opa);
}

// Four separate property writes, each with its own refresh. The other combined setters below work
// the same way.
void lv_obj_set_style_pad_all(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_left(obj, value, selector);
    lv_obj_set_style_pad_right(obj, value, selector);
    lv_obj_set_style_pad_top(obj, value, selector);
    lv_obj_set_style_pad_bottom(obj, value, selector);
}

void lv_obj_set_style_pad_hor(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_left(obj, value, selector);
    lv_obj_set_style_pad_right(obj, value, selector);
}

void lv_obj_set_style_pad_ver(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_top(obj, value, selector);
    lv_obj_set_style_pad_bottom(obj, value, selector);
}

void lv_obj_set_style_pad_gap(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_pad_row(obj, value, selector);
    lv_obj_set_style_pad_column(obj, value, selector);
}

void lv_obj_set_style_size(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector)
{
    lv_obj_set_style_width(obj, value, selector);
    lv_obj_set_style_height(obj, value, selector);
}

// Resolves the automatic alignment to a real side: right for a right-to-left base direction, left
// for any other. txt does not influence the result.
lv_text_align_t lv_obj_calculate_style_text_align(const lv_obj_t *obj, lv_part_t part, const char *txt)
{
    LV_UNUSED(txt);
    const lv_text_align_t align = lv_obj_get_style_text_align(obj, part);
    if (align != LV_TEXT_ALIGN_AUTO) {
        return align;
    }
    return lv_obj_get_style_base_dir(obj, part) == LV_BASE_DIR_RTL ? LV_TEXT_ALIGN_RIGHT : LV_TEXT_ALIGN_LEFT;
}

// Defines the setter and getter pair of a numeric property. Enums and other small types travel as
// int32_t in v.num and are cast back on reading, so setter and getter must name the same type.
#define OBJ_STYLE_NUM(name, NAME, type)                                                                      \
    void lv_obj_set_style_##name(lv_obj_t *obj, type value, lv_style_selector_t selector)                    \
    {                                                                                                        \
        lv_style_value_t v;                                                                                  \
        v.num = static_cast<int32_t>(value);                                                                 \
        lv_obj_set_local_style_prop(obj, LV_STYLE_##NAME, v, selector);                                      \
    }                                                                                                        \
    type lv_obj_get_style_##name(const lv_obj_t *obj, uint32_t part)                                         \
    {                                                                                                        \
        return static_cast<type>(lv_obj_get_style_prop(obj, part, LV_STYLE_##NAME).num);                     \
    }
// The same pair for pointer properties. Only the pointer is stored, so what it points to must stay
// alive while the style is in use.
#define OBJ_STYLE_PTR(name, NAME, type)                                                                      \
    void lv_obj_set_style_##name(lv_obj_t *obj, type value, lv_style_selector_t selector)                    \
    {                                                                                                        \
        lv_style_value_t v;                                                                                  \
        v.ptr = value;                                                                                       \
        lv_obj_set_local_style_prop(obj, LV_STYLE_##NAME, v, selector);                                      \
    }                                                                                                        \
    type lv_obj_get_style_##name(const lv_obj_t *obj, uint32_t part)                                         \
    {                                                                                                        \
        return static_cast<type>(lv_obj_get_style_prop(obj, part, LV_STYLE_##NAME).ptr);                     \
    }
// The same pair for colours, which use the color member of the value; reading a property through
// another member than it was written with would give a wrong value.
#define OBJ_STYLE_COLOR(name, NAME)                                                                          \
    void lv_obj_set_style_##name(lv_obj_t *obj, lv_color_t value, lv_style_selector_t selector)              \
    {                                                                                                        \
        lv_style_value_t v;                                                                                  \
        v.color = value;                                                                                     \
        lv_obj_set_local_style_prop(obj, LV_STYLE_##NAME, v, selector);                                      \
    }                                                                                                        \
    lv_color_t lv_obj_get_style_##name(const lv_obj_t *obj, uint32_t part)                                   \
    {                                                                                                        \
        return lv_obj_get_style_prop(obj, part, LV_STYLE_##NAME).color;                                      \
    }
// The property list calls one of the three macros per property, so a new property gets its setter
// and getter from its entry in the list.
LV_STYLE_PROP_LIST(OBJ_STYLE_NUM, OBJ_STYLE_PTR, OBJ_STYLE_COLOR)
#undef OBJ_STYLE_NUM
#undef OBJ_STYLE_PTR
#undef OBJ_STYLE_COLOR

} // extern "C"
