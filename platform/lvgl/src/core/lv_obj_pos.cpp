// Sizes, positions, alignment, the layout pass and invalidation.
// Sizes and positions are styles (width, height, x, y, align); lv_obj_update_layout
// turns them into coordinates, children first, until nothing is dirty any more.
#include "../layouts/flex/lv_flex.h"
#include "../misc/lv_log.h"
#include "../misc/lv_new.hpp"
#include "lv_layout.h"
#include "lv_obj.h"
#include "lv_obj_private.hpp"
#include "lv_refr.h"

#include <vector>

namespace
{

// Turns size, position and alignment styles into absolute, inclusive pixel coordinates in
// obj->coords, and works out which screen areas need redrawing. Setters only write local styles
// and leave dirty marks; the coordinates follow when lv_obj_update_layout walks the screen, sizing
// each dirty object, placing it and then running its registered layout callback. Size and position
// getters read coords, so they show the last finished pass and not a style set since. Code that
// needs fresh values calls lv_obj_update_layout first, as lv_obj_align_to does. The layout list
// and the flag for a running pass are shared by all objects.
struct Layout {
    lv_layout_update_cb_t cb;
    void *user_data;
};

std::vector<Layout> &layouts()
{
    // Built on first use, so registration does not depend on the order in which static objects are
    // constructed.
    static std::vector<Layout> list;
    return list;
}

// Set for the length of a pass. Event handlers and layout callbacks run inside it, and a nested
// lv_obj_update_layout must return at once instead of starting a second walk.
bool layout_update_running = false;

// Narrows the int32_t working values back to the coordinate type; sums and products are done in
// int32_t first.
lv_coord_t c(int32_t v)
{
    return static_cast<lv_coord_t>(v);
}

// Visits the whole tree depth first, even below clean objects, because a dirty child does not mark
// its ancestors. Children are done before their parent so that a content-sized parent measures
// finished child coordinates.
void layout_update_core(lv_obj_t *obj)
{
    /* Iterate over a copy: a layout callback never adds children, but be safe against it. */
    const std::vector<lv_obj_t *> children = obj->spec_attr->children;
    for (lv_obj_t *child : children) {
        layout_update_core(child);
    }
    if (obj->layout_inv == 0) {
        return;
    }
    // Cleared before the work, not after: an event or callback below may mark obj dirty again, and
    // that mark has to survive for the next round.
    obj->layout_inv = 0;
    // Size comes before position, since centre and right alignment use the object's own width and
    // height.
    lv_obj_refr_size(obj);
    lv_obj_refr_pos(obj);
    if (!obj->spec_attr->children.empty()) {
        const uint32_t layout_id = lv_obj_get_style_layout(obj, LV_PART_MAIN);
        // Layout ids start at 1 and 0 means no layout, so id 1 is list entry 0. An id beyond the
        // list is ignored.
        if (layout_id > 0 && layout_id <= layouts().size()) {
            const Layout &l = layouts()[layout_id - 1];
            l.cb(obj, l.user_data);
        }
    }
}

// Writes a number to the local style of the main part in the default state (selector 0). An equal
// value returns early, which spares the redraw and layout pass that every style write starts.
void set_local_num_if_changed(lv_obj_t *obj, lv_style_prop_t prop, int32_t value)
{
    lv_style_value_t v;
    // The order of the tests matters: v holds a value only once the lookup has succeeded.
    if (lv_obj_get_local_style_prop(obj, prop, &v, 0) == LV_RES_OK && v.num == value) {
        return;
    }
    v.num = value;
    lv_obj_set_local_style_prop(obj, prop, v, 0);
}

// Distance from the outer left edge to the content area. With padding 10 and border 2 the content
// starts 12 pixels in. This and its three siblings must be used wherever code converts between
// outer and content coordinates.
lv_coord_t pad_border_left(const lv_obj_t *obj)
{
    return c(lv_obj_get_style_pad_left(obj, LV_PART_MAIN) + lv_obj_get_style_border_width(obj, LV_PART_MAIN));
}

lv_coord_t pad_border_right(const lv_obj_t *obj)
{
    return c(lv_obj_get_style_pad_right(obj, LV_PART_MAIN) +
             lv_obj_get_style_border_width(obj, LV_PART_MAIN));
}

lv_coord_t pad_border_top(const lv_obj_t *obj)
{
    return c(lv_obj_get_style_pad_top(obj, LV_PART_MAIN) + lv_obj_get_style_border_width(obj, LV_PART_MAIN));
}

lv_coord_t pad_border_bottom(const lv_obj_t *obj)
{
    return c(lv_obj_get_style_pad_bottom(obj, LV_PART_MAIN) +
             lv_obj_get_style_border_width(obj, LV_PART_MAIN));
}

} // namespace

void lv_layout_core_init()
{
    // Emptied before lv_flex_init, so layouts registered from here on get ids counted from 1
    // again.
    layouts().clear();
    lv_flex_init();
}

namespace
{

/* The outer width LV_SIZE_CONTENT gives an object: its children's extent (or its own content) plus
 * padding and border. */
lv_coord_t content_sized_width(lv_obj_t *obj)
{
    // Expects up-to-date child coordinates, which the children-first order of the layout pass
    // provides. Only differences from obj's own edge are used, so it does not matter that obj
    // itself may still move.
    const lv_coord_t pad_left = pad_border_left(obj);
    const lv_coord_t pad_right = pad_border_right(obj);
    const int32_t self_w = lv_obj_get_self_width(obj) + pad_left + pad_right;
    // LV_COORD_MIN stands for "no child counted yet", which differs from a child that ends at 0.
    int32_t child_res = LV_COORD_MIN;
    for (lv_obj_t *child : obj->spec_attr->children) {
        if (lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) {
            continue;
        }
        if (!lv_obj_is_layout_positioned(child)) {
            switch (lv_obj_get_style_align(child, 0)) {
            case LV_ALIGN_DEFAULT:
            case LV_ALIGN_TOP_LEFT:
            case LV_ALIGN_BOTTOM_LEFT:
            case LV_ALIGN_LEFT_MID:
                // The child's right edge measured from obj's outer left edge already includes the
                // left padding. With x1 = 0, left padding 10 and a 50 wide child at x2 = 59 this
                // gives 60; right padding 10 added later makes 70.
                child_res = LV_MAX(child_res, child->coords.x2 - obj->coords.x1 + 1);
                break;
            default:
                /* Centred or right aligned children count with their width only when x is 0. */
                if (lv_obj_get_style_x(child, 0) == 0) {
                    // Where such a child sits depends on the width being computed, so its x2
                    // cannot be used. Its width is taken as if it began at the content edge: 50 +
                    // 10 = 60, the same as for a left aligned child.
                    child_res = LV_MAX(child_res, lv_area_get_width(&child->coords) + pad_left);
                }
                break;
            }
        } else {
            child_res = LV_MAX(child_res, child->coords.x2 - obj->coords.x1 + 1);
        }
    }
    // Without a counted child, the object's own content and its padding decide.
    if (child_res == LV_COORD_MIN) {
        return c(self_w);
    }
    child_res += pad_right;
    // The larger of the two wins, so children never shrink an object below its own content.
    return c(LV_MAX(child_res, self_w));
}

/* The outer height LV_SIZE_CONTENT gives an object, as content_sized_width does across. */
lv_coord_t content_sized_height(lv_obj_t *obj)
{
    const lv_coord_t pad_top = pad_border_top(obj);
    const lv_coord_t pad_bottom = pad_border_bottom(obj);
    const int32_t self_h = lv_obj_get_self_height(obj) + pad_top + pad_bottom;
    int32_t child_res = LV_COORD_MIN;
    for (lv_obj_t *child : obj->spec_attr->children) {
        if (lv_obj_has_flag_any(child, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING)) {
            continue;
        }
        if (!lv_obj_is_layout_positioned(child)) {
            switch (lv_obj_get_style_align(child, 0)) {
            case LV_ALIGN_DEFAULT:
            case LV_ALIGN_TOP_RIGHT:
            case LV_ALIGN_TOP_MID:
            case LV_ALIGN_TOP_LEFT:
                child_res = LV_MAX(child_res, child->coords.y2 - obj->coords.y1 + 1);
                break;
            default:
                // Middle and bottom aligned children depend on the height being computed, so they
                // count with their height, and only when y is 0.
                if (lv_obj_get_style_y(child, 0) == 0) {
                    child_res = LV_MAX(child_res, lv_area_get_height(&child->coords) + pad_top);
                }
                break;
            }
        } else {
            child_res = LV_MAX(child_res, child->coords.y2 - obj->coords.y1 + 1);
        }
    }
    if (child_res == LV_COORD_MIN) {
        return c(self_h);
    }
    child_res += pad_bottom;
    return c(LV_MAX(child_res, self_h));
}

} // namespace

extern "C" {

// Returns the new layout's id, which is its index plus one, or 0 if the list could not grow. The 0
// can be stored as a layout style without harm, since it selects no layout.
uint32_t lv_layout_register(lv_layout_update_cb_t cb, void *user_data)
{
    if (!lv_grow([&] { layouts().push_back(Layout{cb, user_data}); })) {
        return 0;
    }
    return static_cast<uint32_t>(layouts().size());
}

// Two independent style writes: if only one value differs, only that one triggers a refresh.
void lv_obj_set_pos(lv_obj_t *obj, lv_coord_t x, lv_coord_t y)
{
    lv_obj_set_x(obj, x);
    lv_obj_set_y(obj, y);
}

void lv_obj_set_x(lv_obj_t *obj, lv_coord_t x)
{
    set_local_num_if_changed(obj, LV_STYLE_X, x);
}

void lv_obj_set_y(lv_obj_t *obj, lv_coord_t y)
{
    set_local_num_if_changed(obj, LV_STYLE_Y, y);
}

void lv_obj_set_size(lv_obj_t *obj, lv_coord_t w, lv_coord_t h)
{
    lv_obj_set_width(obj, w);
    lv_obj_set_height(obj, h);
}

void lv_obj_set_width(lv_obj_t *obj, lv_coord_t w)
{
    set_local_num_if_changed(obj, LV_STYLE_WIDTH, w);
}

void lv_obj_set_height(lv_obj_t *obj, lv_coord_t h)
{
    set_local_num_if_changed(obj, LV_STYLE_HEIGHT, h);
}

// Converts to an outer width with the padding and border of this moment. For w = 100 with 12 on
// each side it stores 124; a later padding change does not adjust the stored width.
void lv_obj_set_content_width(lv_obj_t *obj, lv_coord_t w)
{
    lv_obj_set_width(obj, c(w + pad_border_left(obj) + pad_border_right(obj)));
}

void lv_obj_set_content_height(lv_obj_t *obj, lv_coord_t h)
{
    lv_obj_set_height(obj, c(h + pad_border_top(obj) + pad_border_bottom(obj)));
}

void lv_obj_set_layout(lv_obj_t *obj, uint32_t layout)
{
    lv_obj_set_style_layout(obj, static_cast<uint16_t>(layout), 0);
    // Marked here too, so the new layout is applied even while the refresh on style changes is
    // switched off.
    lv_obj_mark_layout_as_dirty(obj);
}

// Tells whether the parent's layout places obj. If so, lv_obj_refr_pos leaves its position alone
// and the content size functions trust its coordinates. Screens have no parent and are never
// placed by a layout.
bool lv_obj_is_layout_positioned(const lv_obj_t *obj)
{
    if (lv_obj_has_flag_any(obj, LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_IGNORE_LAYOUT | LV_OBJ_FLAG_FLOATING)) {
        return false;
    }
    const lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        return false;
    }
    return lv_obj_get_style_layout(parent, LV_PART_MAIN) != 0;
}

// Both marks are needed: the one on the object selects it for work, the one on the screen makes
// lv_obj_update_layout walk the tree at all.
void lv_obj_mark_layout_as_dirty(lv_obj_t *obj)
{
    obj->layout_inv = 1;
    lv_obj_t *scr = lv_obj_get_screen(obj);
    scr->scr_layout_inv = 1;
}

void lv_obj_update_layout(const lv_obj_t *obj)
{
    if (layout_update_running) {
        return;
    }
    layout_update_running = true;
    lv_obj_t *scr = lv_obj_get_screen(obj);
    /* Sizes and positions depend on each other: repeat until settled. */
    int rounds = 0;
    while (scr->scr_layout_inv) {
        // Reset before the walk, so a mark set during it starts another round.
        scr->scr_layout_inv = 0;
        layout_update_core(scr);
        // Stops after the 65th pass, so sizes that keep changing each other cannot hang the
        // program. Clearing the screen's mark keeps the next call from looping again until
        // something new is marked.
        if (++rounds > 64) {
            LV_LOG_WARN("the layout did not settle");
            scr->scr_layout_inv = 0;
            break;
        }
    }
    layout_update_running = false;
}

void lv_obj_set_align(lv_obj_t *obj, lv_align_t align)
{
    lv_obj_set_style_align(obj, align, 0);
}

void lv_obj_align(lv_obj_t *obj, lv_align_t align, lv_coord_t x_ofs, lv_coord_t y_ofs)
{
    lv_obj_set_style_align(obj, align, 0);
    lv_obj_set_pos(obj, x_ofs, y_ofs);
}

// Places obj once, next to base or its parent. Nothing about base is remembered, so obj does not
// follow when base moves later. The result is stored as a plain top left position in the parent.
void lv_obj_align_to(lv_obj_t *obj, const lv_obj_t *base, lv_align_t align, lv_coord_t x_ofs,
                     lv_coord_t y_ofs)
{
    // Brings the coordinates of obj up to date, since its size and the edges of base are read
    // below.
    lv_obj_update_layout(obj);
    if (base == nullptr) {
        base = obj->parent;
    }
    if (base == nullptr) {
        return;
    }
    lv_obj_update_layout(base);
    lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        return;
    }

    /* Inside alignments are relative to the content area of base, the others
     * (and the default) to its outer edges. */
    lv_area_t base_area = base->coords;
    if (align >= LV_ALIGN_TOP_LEFT && align <= LV_ALIGN_CENTER) {
        base_area.x1 = c(base_area.x1 + pad_border_left(base));
        base_area.y1 = c(base_area.y1 + pad_border_top(base));
        // x1 already points at the content area here, so x2 is derived from it and the content
        // width. The -1 is there because both edges belong to the area.
        base_area.x2 = c(base_area.x1 + lv_obj_get_content_width(base) - 1);
        base_area.y2 = c(base_area.y1 + lv_obj_get_content_height(base) - 1);
    }
    // An area of obj's size at the origin; lv_area_align moves it against base_area, and only the
    // result's top left corner is used.
    lv_area_t aligned = {0, 0, c(lv_obj_get_width(obj) - 1), c(lv_obj_get_height(obj) - 1)};
    lv_area_align(&base_area, &aligned, align, 0, 0);

    // From screen to parent content coordinates, the reverse of lv_obj_move_to. With aligned.x1 =
    // 120, x_ofs = 5, a parent at 100 and 10 of padding and border, x is 15, and 100 + 10 + 15
    // gives 125 again.
    const int32_t x =
        aligned.x1 + x_ofs - parent->coords.x1 + lv_obj_get_scroll_left(parent) - pad_border_left(parent);
    const int32_t y =
        aligned.y1 + y_ofs - parent->coords.y1 + lv_obj_get_scroll_top(parent) - pad_border_top(parent);
    // The old alignment has to go, or lv_obj_refr_pos would add its own offset to the position
    // computed here.
    lv_obj_set_style_align(obj, LV_ALIGN_TOP_LEFT, 0);
    lv_obj_set_pos(obj, c(x), c(y));
}

void lv_obj_get_coords(const lv_obj_t *obj, lv_area_t *coords)
{
    lv_area_copy(coords, &obj->coords);
}

// Position relative to the parent's content area, the counterpart of lv_obj_move_to: scrolling is
// added here because it is subtracted there. A screen returns its absolute x1.
lv_coord_t lv_obj_get_x(const lv_obj_t *obj)
{
    const lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        return obj->coords.x1;
    }
    return c(obj->coords.x1 - parent->coords.x1 + lv_obj_get_scroll_x(parent) - pad_border_left(parent));
}

// One past the last column, unlike the inclusive coords.x2: x = 15 and width 50 give 65, while the
// last column is 64.
lv_coord_t lv_obj_get_x2(const lv_obj_t *obj)
{
    return c(lv_obj_get_x(obj) + lv_obj_get_width(obj));
}

lv_coord_t lv_obj_get_y(const lv_obj_t *obj)
{
    const lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        return obj->coords.y1;
    }
    return c(obj->coords.y1 - parent->coords.y1 + lv_obj_get_scroll_y(parent) - pad_border_top(parent));
}

lv_coord_t lv_obj_get_y2(const lv_obj_t *obj)
{
    return c(lv_obj_get_y(obj) + lv_obj_get_height(obj));
}

// The x style as set, an offset from the alignment point. It may still be an encoded percentage
// and may be ahead of the coordinates until the next layout pass.
lv_coord_t lv_obj_get_x_aligned(const lv_obj_t *obj)
{
    return lv_obj_get_style_x(obj, LV_PART_MAIN);
}

lv_coord_t lv_obj_get_y_aligned(const lv_obj_t *obj)
{
    return lv_obj_get_style_y(obj, LV_PART_MAIN);
}

lv_coord_t lv_obj_get_width(const lv_obj_t *obj)
{
    return lv_area_get_width(&obj->coords);
}

lv_coord_t lv_obj_get_height(const lv_obj_t *obj)
{
    return lv_area_get_height(&obj->coords);
}

lv_coord_t lv_obj_get_content_width(const lv_obj_t *obj)
{
    return c(lv_obj_get_width(obj) - pad_border_left(obj) - pad_border_right(obj));
}

lv_coord_t lv_obj_get_content_height(const lv_obj_t *obj)
{
    return c(lv_obj_get_height(obj) - pad_border_top(obj) - pad_border_bottom(obj));
}

// Matches the outer area reduced by padding and border on each side, in screen coordinates. The
// result is written to area and obj is unchanged.
void lv_obj_get_content_coords(const lv_obj_t *obj, lv_area_t *area)
{
    lv_area_copy(area, &obj->coords);
    area->x1 = c(area->x1 + pad_border_left(obj));
    area->x2 = c(area->x2 - pad_border_right(obj));
    area->y1 = c(area->y1 + pad_border_top(obj));
    area->y2 = c(area->y2 - pad_border_bottom(obj));
}

// Asks the object through an event how wide its own content is. The width starts at 0, so an
// object whose handlers write nothing has no content of its own; the other axis is preset to
// LV_COORD_MIN and not read back.
lv_coord_t lv_obj_get_self_width(const lv_obj_t *obj)
{
    lv_point_t p = {0, LV_COORD_MIN};
    lv_event_send(const_cast<lv_obj_t *>(obj), LV_EVENT_GET_SELF_SIZE, &p);
    return p.x;
}

lv_coord_t lv_obj_get_self_height(const lv_obj_t *obj)
{
    lv_point_t p = {LV_COORD_MIN, 0};
    lv_event_send(const_cast<lv_obj_t *>(obj), LV_EVENT_GET_SELF_SIZE, &p);
    return p.y;
}

// Call when the object's own content has changed. With both sizes fixed nothing depends on the
// content, so false is returned; true means a layout pass is due, not that the size has changed
// already.
bool lv_obj_refresh_self_size(lv_obj_t *obj)
{
    const lv_coord_t w_set = lv_obj_get_style_width(obj, LV_PART_MAIN);
    const lv_coord_t h_set = lv_obj_get_style_height(obj, LV_PART_MAIN);
    if (w_set != LV_SIZE_CONTENT && h_set != LV_SIZE_CONTENT) {
        return false;
    }
    lv_obj_mark_layout_as_dirty(obj);
    return true;
}

// Computes the size from the styles and returns true only if it changed. The top left corner stays
// put; lv_obj_refr_pos corrects the position afterwards. Screens return false and keep their size.
bool lv_obj_refr_size(lv_obj_t *obj)
{
    // A dimension with its w_layout or h_layout bit set is not taken from the styles; its current
    // value stands.
    if (obj->w_layout && obj->h_layout) {
        return false;
    }
    lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        return false;
    }

    int32_t w;
    if (obj->w_layout) {
        w = lv_obj_get_width(obj);
    } else {
        w = lv_obj_get_style_width(obj, LV_PART_MAIN);
        // Both tests are made before w is overwritten, because the style value may be an encoded
        // marker and not a pixel count.
        const bool w_is_content = w == LV_SIZE_CONTENT;
        const bool w_is_pct = LV_COORD_IS_PCT(w);
        // During a pass children come before their parent, so this is the parent's width before
        // its own update in that round.
        const lv_coord_t parent_w = lv_obj_get_content_width(parent);
        if (w_is_content) {
            w = content_sized_width(obj);
        } else if (w_is_pct) {
            /* A percentage of a content-sized parent would be circular: only the padding then. */
            if (parent->w_layout == 0 && lv_obj_get_style_width(parent, 0) == LV_SIZE_CONTENT) {
                w = pad_border_left(obj) + pad_border_right(obj);
            } else {
                // Integer division rounds toward zero: 50% of 240 is 120, 33% of 50 is 16.
                w = (LV_COORD_GET_PCT(w) * parent_w) / 100;
            }
        }
        // Limits apply to fixed, content and percentage widths alike, and may be percentages of
        // the parent's content width themselves.
        w = lv_clamp_width(c(w), lv_obj_get_style_min_width(obj, LV_PART_MAIN),
                           lv_obj_get_style_max_width(obj, LV_PART_MAIN), parent_w);
    }

    int32_t h;
    if (obj->h_layout) {
        h = lv_obj_get_height(obj);
    } else {
        h = lv_obj_get_style_height(obj, LV_PART_MAIN);
        const bool h_is_content = h == LV_SIZE_CONTENT;
        const bool h_is_pct = LV_COORD_IS_PCT(h);
        const lv_coord_t parent_h = lv_obj_get_content_height(parent);
        if (h_is_content) {
            h = content_sized_height(obj);
        } else if (h_is_pct) {
            if (parent->h_layout == 0 && lv_obj_get_style_height(parent, 0) == LV_SIZE_CONTENT) {
                h = pad_border_top(obj) + pad_border_bottom(obj);
            } else {
                h = (LV_COORD_GET_PCT(h) * parent_h) / 100;
            }
        }
        h = lv_clamp_height(c(h), lv_obj_get_style_min_height(obj, LV_PART_MAIN),
                            lv_obj_get_style_max_height(obj, LV_PART_MAIN), parent_h);
    }

    // An unchanged size ends here without events, which lets the repeated rounds come to rest.
    if (lv_obj_get_width(obj) == w && lv_obj_get_height(obj) == h) {
        return false;
    }

    // The old area must be invalidated before the coordinates change, or its pixels would stay on
    // the screen when the object shrinks. The new area follows below.
    lv_obj_invalidate(obj);
    lv_area_t ori;
    lv_obj_get_coords(obj, &ori);
    // Both edges are inclusive: x1 = 10 and w = 100 give x2 = 109.
    obj->coords.y2 = c(obj->coords.y1 + h - 1);
    obj->coords.x2 = c(obj->coords.x1 + w - 1);

    // Handlers get the old coordinates; ori lives on the stack, so the pointer is good only during
    // the event. The object hears first, then the parent.
    lv_event_send(obj, LV_EVENT_SIZE_CHANGED, &ori);
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
    lv_obj_invalidate(obj);
    lv_obj_refresh_ext_draw_size(obj);
    return true;
}

void lv_obj_refr_pos(lv_obj_t *obj)
{
    if (lv_obj_is_layout_positioned(obj)) {
        return;
    }
    lv_obj_t *parent = obj->parent;
    int32_t x = lv_obj_get_style_x(obj, LV_PART_MAIN);
    int32_t y = lv_obj_get_style_y(obj, LV_PART_MAIN);
    if (parent == nullptr) {
        lv_obj_move_to(obj, c(x), c(y));
        return;
    }
    const int32_t pw = lv_obj_get_content_width(parent);
    const int32_t ph = lv_obj_get_content_height(parent);
    if (LV_COORD_IS_PCT(x)) {
        x = (pw * LV_COORD_GET_PCT(x)) / 100;
    }
    if (LV_COORD_IS_PCT(y)) {
        y = (ph * LV_COORD_GET_PCT(y)) / 100;
    }
    const int32_t w = lv_obj_get_width(obj);
    const int32_t h = lv_obj_get_height(obj);
    switch (lv_obj_get_style_align(obj, LV_PART_MAIN)) {
    case LV_ALIGN_TOP_MID:
        // The halves are rounded separately: pw = 200 and w = 50 give 100 - 25 = 75, to which the
        // x style is added as an offset.
        x += pw / 2 - w / 2;
        break;
    case LV_ALIGN_TOP_RIGHT:
        x += pw - w;
        break;
    case LV_ALIGN_LEFT_MID:
        y += ph / 2 - h / 2;
        break;
    case LV_ALIGN_BOTTOM_LEFT:
        y += ph - h;
        break;
    case LV_ALIGN_BOTTOM_MID:
        x += pw / 2 - w / 2;
        y += ph - h;
        break;
    case LV_ALIGN_BOTTOM_RIGHT:
        x += pw - w;
        y += ph - h;
        break;
    case LV_ALIGN_RIGHT_MID:
        x += pw - w;
        y += ph / 2 - h / 2;
        break;
    case LV_ALIGN_CENTER:
        x += pw / 2 - w / 2;
        y += ph / 2 - h / 2;
        break;
    // Top left and default need no correction, as x and y already count from the content area's
    // top left corner.
    default:
        break;
    }
    lv_obj_move_to(obj, c(x), c(y));
}

// Moves obj and everything below it to x, y in the parent's content area, or in absolute
// coordinates for a screen. Floating objects ignore the parent's scrolling.
void lv_obj_move_to(lv_obj_t *obj, lv_coord_t x, lv_coord_t y)
{
    int32_t ax = x;
    int32_t ay = y;
    lv_obj_t *parent = obj->parent;
    if (parent != nullptr) {
        ax += pad_border_left(parent) + parent->coords.x1;
        ay += pad_border_top(parent) + parent->coords.y1;
        if (!lv_obj_has_flag(obj, LV_OBJ_FLAG_FLOATING)) {
            ax -= lv_obj_get_scroll_x(parent);
            ay -= lv_obj_get_scroll_y(parent);
        }
    }
    const int32_t dx = ax - obj->coords.x1;
    const int32_t dy = ay - obj->coords.y1;
    // No move, no event: otherwise the parent would be told of a change in every round.
    if (dx == 0 && dy == 0) {
        return;
    }
    lv_obj_invalidate(obj);
    lv_area_move(&obj->coords, c(dx), c(dy));
    // Descendants hold absolute coordinates, so they are shifted by the same distance, floating
    // ones included.
    lv_obj_move_children_by(obj, c(dx), c(dy), false);
    if (parent != nullptr) {
        lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
    }
    lv_obj_invalidate(obj);
}

void lv_obj_move_children_by(lv_obj_t *obj, lv_coord_t x_diff, lv_coord_t y_diff, bool ignore_floating)
{
    for (lv_obj_t *child : obj->spec_attr->children) {
        if (ignore_floating && lv_obj_has_flag(child, LV_OBJ_FLAG_FLOATING)) {
            continue;
        }
        lv_area_move(&child->coords, x_diff, y_diff);
        // ignore_floating holds for direct children only. Below a child that has moved, floating
        // descendants must move with it.
        lv_obj_move_children_by(child, x_diff, y_diff, false);
    }
}

void lv_obj_invalidate_area(const lv_obj_t *obj, const lv_area_t *area)
{
    lv_disp_t *disp = lv_obj_get_disp(obj);
    if (disp == nullptr) {
        return;
    }
    lv_area_t tmp;
    // Worked on as a copy, because the visibility check cuts the area down to its visible part;
    // only that part is passed on for redrawing.
    lv_area_copy(&tmp, area);
    if (!lv_obj_area_is_visible(obj, &tmp)) {
        return;
    }
    _lv_inv_area(disp, &tmp);
}

// Includes the extra draw size, which covers what is painted outside the coordinates; without it
// those pixels would be left behind.
void lv_obj_invalidate(const lv_obj_t *obj)
{
    lv_area_t area;
    lv_area_copy(&area, &obj->coords);
    const lv_coord_t ext = _lv_obj_get_ext_draw_size(obj);
    lv_area_increase(&area, ext, ext);
    lv_obj_invalidate_area(obj, &area);
}

// Clips area in place to what can be seen and returns false if nothing is left. After false, area
// may be partly clipped and should not be used.
bool lv_obj_area_is_visible(const lv_obj_t *obj, lv_area_t *area)
{
    if (lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) {
        return false;
    }
    /* Only the shown screen and the layers are on the display. */
    lv_obj_t *scr = lv_obj_get_screen(obj);
    lv_disp_t *disp = lv_obj_get_disp(scr);
    if (disp == nullptr) {
        return false;
    }
    if (scr != disp->act_scr && scr != disp->prev_scr && scr != disp->top_layer && scr != disp->sys_layer) {
        return false;
    }
    if (!lv_obj_has_flag(obj, LV_OBJ_FLAG_OVERFLOW_VISIBLE)) {
        lv_area_t obj_coords;
        lv_area_copy(&obj_coords, &obj->coords);
        const lv_coord_t ext = _lv_obj_get_ext_draw_size(obj);
        lv_area_increase(&obj_coords, ext, ext);
        if (!_lv_area_intersect(area, area, &obj_coords)) {
            return false;
        }
    }
    // Each ancestor clips with its plain coordinates, without extra draw size. An area from x = 90
    // to 150 in a parent spanning 0 to 99 becomes 90 to 99. A hidden ancestor hides everything
    // below it.
    for (const lv_obj_t *par = obj->parent; par != nullptr; par = par->parent) {
        if (lv_obj_has_flag(par, LV_OBJ_FLAG_HIDDEN)) {
            return false;
        }
        if (!lv_obj_has_flag(par, LV_OBJ_FLAG_OVERFLOW_VISIBLE)) {
            if (!_lv_area_intersect(area, area, &par->coords)) {
                return false;
            }
        }
    }
    return true;
}

bool lv_obj_is_visible(const lv_obj_t *obj)
{
    lv_area_t area;
    lv_area_copy(&area, &obj->coords);
    return lv_obj_area_is_visible(obj, &area);
}

void lv_obj_set_ext_click_area(lv_obj_t *obj, lv_coord_t size)
{
    obj->spec_attr->ext_click_pad = size;
}

void lv_obj_get_click_area(const lv_obj_t *obj, lv_area_t *area)
{
    lv_area_copy(area, &obj->coords);
    const lv_coord_t pad = obj->spec_attr->ext_click_pad;
    lv_area_increase(area, pad, pad);
}

// Cheap checks come first; the hit test event is sent only for points already inside the click
// area, so a handler can narrow that area but not widen it.
bool lv_obj_hit_test(lv_obj_t *obj, const lv_point_t *point)
{
    if (!lv_obj_has_flag(obj, LV_OBJ_FLAG_CLICKABLE)) {
        return false;
    }
    if (lv_obj_has_state(obj, LV_STATE_DISABLED)) {
        return false;
    }
    lv_area_t a;
    lv_obj_get_click_area(obj, &a);
    if (!_lv_area_is_point_on(&a, point, 0)) {
        return false;
    }
    if (lv_obj_has_flag(obj, LV_OBJ_FLAG_ADV_HITTEST)) {
        lv_hit_test_info_t info;
        info.point = point;
        // Preset to a hit, so the point counts unless a handler says otherwise.
        info.res = true;
        lv_event_send(obj, LV_EVENT_HIT_TEST, &info);
        return info.res;
    }
    return true;
}

// Percentage limits are resolved against ref_width before clamping: a width of 300 with a maximum
// of 50% of 400 becomes 200.
lv_coord_t lv_clamp_width(lv_coord_t width, lv_coord_t min_width, lv_coord_t max_width, lv_coord_t ref_width)
{
    int32_t mn = min_width;
    int32_t mx = max_width;
    if (LV_COORD_IS_PCT(mn)) {
        mn = (ref_width * LV_COORD_GET_PCT(mn)) / 100;
    }
    if (LV_COORD_IS_PCT(mx)) {
        mx = (ref_width * LV_COORD_GET_PCT(mx)) / 100;
    }
    return c(LV_CLAMP(mn, static_cast<int32_t>(width), mx));
}

lv_coord_t lv_clamp_height(lv_coord_t height, lv_coord_t min_height, lv_coord_t max_height,
                           lv_coord_t ref_height)
{
    // The arithmetic is the same on both axes, so the height goes through the width version.
    return lv_clamp_width(height, min_height, max_height, ref_height);
}

/*----------------------------------------------------------------------
 * Scrolling: objects never scroll here, so every offset is 0.
 *--------------------------------------------------------------------*/

void lv_obj_set_scrollbar_mode(lv_obj_t *obj, lv_scrollbar_mode_t mode)
{
    obj->spec_attr->scrollbar_mode = mode;
}

void lv_obj_set_scroll_dir(lv_obj_t *obj, lv_dir_t dir)
{
    obj->spec_attr->scroll_dir = dir;
}

// The position formulas still include the scroll offsets with matching signs: lv_obj_move_to
// subtracts them and lv_obj_get_x adds them back.
lv_coord_t lv_obj_get_scroll_x(const lv_obj_t *)
{
    return 0;
}

lv_coord_t lv_obj_get_scroll_y(const lv_obj_t *)
{
    return 0;
}

lv_coord_t lv_obj_get_scroll_top(lv_obj_t *)
{
    return 0;
}

lv_coord_t lv_obj_get_scroll_left(lv_obj_t *)
{
    return 0;
}

} // extern "C"
