// Flex layout.
//
// Items (children that are not hidden, floating or ignoring the
// layout) are cut into tracks (rows or columns; more than one only with wrap),
// spread along the main axis by main_place with the item gap, placed inside
// their track by cross_place, and the tracks are spread by track_place.
#include "lv_flex.h"
#include "../../core/lv_layout.h"
#include "../../core/lv_obj_private.hpp"

#include <vector>

// Runs the flex layout: flex_update is registered as a layout callback, and the id it gets is kept
// here for the setters that switch an object to flex. lv_flex_init must therefore run before those
// setters. A pass reads the container's style into a Flow, collects the items, cuts them into
// tracks, and then sizes and moves the items track by track. Sizes are handled as main and cross,
// so rows and columns share the same code. The style functions at the end only carry the settings
// in and out of style properties.
uint16_t LV_LAYOUT_FLEX;

namespace
{

// The settings of one pass. They can differ from the style, because flex_update turns wrap off or
// resets track_place for some content-sized containers.
struct Flow {
    bool row;
    bool wrap;
    bool rev;
    lv_flex_align_t main_place;
    lv_flex_align_t cross_place;
    lv_flex_align_t track_place;
};

// One row or column. An item with grow adds only its gap to fix_main_size, and cross_size is that
// of the largest item. main_size is provisional for a track with grow items until place_track has
// sized them.
struct Track {
    std::vector<lv_obj_t *> items;
    int32_t fix_main_size = 0; /* items without grow, with the gaps */
    int32_t main_size = 0;
    int32_t cross_size = 0;
    uint32_t grow_sum = 0;
};

// One of these flags is enough to leave a child out; it then takes no space or gap and is not
// moved by the pass.
bool is_item(const lv_obj_t *obj)
{
    return !lv_obj_has_flag_any(obj, LV_OBJ_FLAG_IGNORE_LAYOUT | LV_OBJ_FLAG_HIDDEN | LV_OBJ_FLAG_FLOATING);
}

int32_t main_size(const Flow &f, const lv_area_t *a)
{
    return f.row ? lv_area_get_width(a) : lv_area_get_height(a);
}

int32_t cross_size(const Flow &f, const lv_area_t *a)
{
    return f.row ? lv_area_get_height(a) : lv_area_get_width(a);
}

/* Start offset and extra gap for `place` of `cnt` things of total `content` in `max`. */
void place_content(lv_flex_align_t place, int32_t max, int32_t content, int32_t cnt, int32_t *start,
                   int32_t *gap)
{
    // A single thing has no neighbour to be spaced from, so it is centred. This also keeps cnt - 1
    // from being a zero divisor below.
    if (cnt <= 1 && (place == LV_FLEX_ALIGN_SPACE_BETWEEN || place == LV_FLEX_ALIGN_SPACE_AROUND ||
                     place == LV_FLEX_ALIGN_SPACE_EVENLY)) {
        place = LV_FLEX_ALIGN_CENTER;
    }
    *gap = 0;
    // With max 100, content 40 and cnt 3, centre starts at 30, end at 60, space-between adds gaps
    // of 30, space-around adds gaps of 20 and starts at 10, and space-evenly uses 15 for both.
    // Content already includes the normal gaps, so *gap comes on top of them. If content is larger
    // than max the results turn negative: content 120 centred in 100 starts at -10 and overflows
    // on both sides.
    switch (place) {
    case LV_FLEX_ALIGN_CENTER:
        *start += (max - content) / 2;
        break;
    case LV_FLEX_ALIGN_END:
        *start += max - content;
        break;
    case LV_FLEX_ALIGN_SPACE_BETWEEN:
        *gap = (max - content) / (cnt - 1);
        break;
    case LV_FLEX_ALIGN_SPACE_AROUND:
        *gap = (max - content) / cnt;
        *start += *gap / 2;
        break;
    case LV_FLEX_ALIGN_SPACE_EVENLY:
        *gap = (max - content) / (cnt + 1);
        *start += *gap;
        break;
    default:
        break;
    }
}

std::vector<lv_obj_t *> items_in_order(lv_obj_t *cont, const Flow &f)
{
    std::vector<lv_obj_t *> items;
    const auto &children = lv_obj_children(cont);
    // The order is reversed before the tracks are cut, so with wrap the last child opens the first
    // track.
    if (f.rev) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (is_item(*it)) {
                items.push_back(*it);
            }
        }
    } else {
        for (lv_obj_t *c : children) {
            if (is_item(c)) {
                items.push_back(c);
            }
        }
    }
    return items;
}

// Fills each track greedily. With wrap, max_main 100, a gap of 10 and fixed items of 40, 40 and
// 30, the first two make 90; the third would need 40 more, giving 130, so it opens a second track
// with a fix_main_size of 30.
std::vector<Track> make_tracks(const std::vector<lv_obj_t *> &items, const Flow &f, int32_t max_main,
                               int32_t item_gap)
{
    std::vector<Track> tracks;
    Track t;
    for (lv_obj_t *item : items) {
        const uint8_t grow = lv_obj_get_style_flex_grow(item, LV_PART_MAIN);
        // A grow item counts as 0 because its present size may only be the share it got in an
        // earlier pass. Its real size is set later by set_grow_size.
        const int32_t size = grow != 0 ? 0 : main_size(f, &item->coords);
        const int32_t needed = (t.items.empty() ? 0 : item_gap) + size;
        const bool forced = f.wrap && lv_obj_has_flag(item, LV_OBJ_FLAG_FLEX_IN_NEW_TRACK);
        // An empty track is never closed, so an item longer than max_main gets a track of its own
        // instead of leaving an empty one before it. A grow item does not wrap for lack of room,
        // only when its flag forces a new track.
        if (!t.items.empty() && (forced || (f.wrap && grow == 0 && t.fix_main_size + needed > max_main))) {
            tracks.push_back(std::move(t));
            // The moved-from track must be replaced, since its plain sums would otherwise carry
            // over into the next one.
            t = Track{};
        }
        // The gap is worked out again instead of reusing needed, because the track may just have
        // been emptied and its first item has no gap.
        t.fix_main_size += (t.items.empty() ? 0 : item_gap) + size;
        t.grow_sum += grow;
        t.cross_size = LV_MAX(t.cross_size, cross_size(f, &item->coords));
        t.items.push_back(item);
    }
    if (!t.items.empty()) {
        tracks.push_back(std::move(t));
    }
    for (Track &tr : tracks) {
        // Grow items fill the rest of the main axis, so such a track is at least max_main long.
        tr.main_size = tr.grow_sum != 0 ? LV_MAX(max_main, tr.fix_main_size) : tr.fix_main_size;
    }
    return tracks;
}

/* Moves an item (and its children) so that its top left corner is at (x, y). */
void move_item(lv_obj_t *item, int32_t x, int32_t y)
{
    const int32_t dx = x - item->coords.x1;
    const int32_t dy = y - item->coords.y1;
    // An item already in place is skipped, which saves two redraws on a repeated pass.
    if (dx == 0 && dy == 0) {
        return;
    }
    // Invalidated both before and after the move, so that the old place and the new one are
    // redrawn.
    lv_obj_invalidate(item);
    lv_area_move(&item->coords, static_cast<lv_coord_t>(dx), static_cast<lv_coord_t>(dy));
    // Coordinates are absolute, so the children have to be shifted by the same distance as the
    // item.
    lv_obj_move_children_by(item, static_cast<lv_coord_t>(dx), static_cast<lv_coord_t>(dy), false);
    lv_obj_invalidate(item);
}

/* Gives a grow item its share of the free main space. */
void set_grow_size(lv_obj_t *item, const Flow &f, int32_t size)
{
    lv_obj_t *parent = item->parent;
    const lv_coord_t ref = f.row ? lv_obj_get_content_width(parent) : lv_obj_get_content_height(parent);
    if (f.row) {
        size = lv_clamp_width(static_cast<lv_coord_t>(size), lv_obj_get_style_min_width(item, LV_PART_MAIN),
                              lv_obj_get_style_max_width(item, LV_PART_MAIN), ref);
        // Marks the width as set by the layout. flex_update reads these flags when the item is
        // itself a flex container, to tell whether a content-sized cross axis has been given real
        // room. They are set before the early return below, so they are right even if the size
        // stays the same.
        item->w_layout = 1;
        item->h_layout = 0;
    } else {
        size = lv_clamp_height(static_cast<lv_coord_t>(size), lv_obj_get_style_min_height(item, LV_PART_MAIN),
                               lv_obj_get_style_max_height(item, LV_PART_MAIN), ref);
        item->h_layout = 1;
        item->w_layout = 0;
    }
    // Stopping here when nothing changes also avoids sending the size events again.
    if (main_size(f, &item->coords) == size) {
        return;
    }
    lv_area_t old;
    // The old area is saved before the change because the size event passes it to the handlers.
    lv_obj_get_coords(item, &old);
    lv_obj_invalidate(item);
    if (f.row) {
        // The end coordinate is inclusive: x1 = 10 with size 50 gives x2 = 59.
        item->coords.x2 = static_cast<lv_coord_t>(item->coords.x1 + size - 1);
    } else {
        item->coords.y2 = static_cast<lv_coord_t>(item->coords.y1 + size - 1);
    }
    lv_obj_invalidate(item);
    lv_event_send(item, LV_EVENT_SIZE_CHANGED, &old);
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, item);
}

void place_track(lv_obj_t *cont, const Flow &f, Track &t, int32_t max_main, int32_t item_gap, int32_t abs_x,
                 int32_t abs_y)
{
    /* Grow items share what the fixed ones leave. */
    if (t.grow_sum != 0) {
        // fix_main_size already holds the gaps around the grow items, so what is left can be
        // shared out in full.
        int32_t free_space = max_main - t.fix_main_size;
        // Besides ruling out negative sizes, this protects the share calculation: grow_left is
        // unsigned, so a negative dividend would turn into a huge number.
        if (free_space < 0) {
            free_space = 0;
        }
        uint32_t grow_left = t.grow_sum;
        for (lv_obj_t *item : t.items) {
            const uint8_t grow = lv_obj_get_style_flex_grow(item, LV_PART_MAIN);
            if (grow == 0) {
                continue;
            }
            // Dividing by the grow still left, not by the full sum, hands out the rounding
            // remainder. Free space 100 with three items of grow 1 gives 33, then 67 / 2 = 33,
            // then 34 / 1 = 34, which adds up to 100.
            const int32_t share = static_cast<int32_t>(free_space * grow / grow_left);
            free_space -= share;
            grow_left -= grow;
            set_grow_size(item, f, share);
        }
        // Summed again because minimum and maximum sizes may have changed the shares. A share of
        // 60 capped at 40 is not passed on to other items; the spare 20 is left for main_place to
        // distribute.
        t.main_size = 0;
        for (size_t i = 0; i < t.items.size(); i++) {
            t.main_size += main_size(f, &t.items[i]->coords) + (i == 0 ? 0 : item_gap);
        }
    } else {
        for (lv_obj_t *item : t.items) {
            // Nothing in this track grows, so marks from an earlier pass in which an item did are
            // cleared.
            item->w_layout = 0;
            item->h_layout = 0;
        }
    }
    LV_UNUSED(cont);

    int32_t main_pos = 0;
    int32_t place_gap = 0;
    place_content(f.main_place, max_main, t.main_size, static_cast<int32_t>(t.items.size()), &main_pos,
                  &place_gap);

    for (lv_obj_t *item : t.items) {
        int32_t cross_pos = 0;
        const int32_t item_cross = cross_size(f, &item->coords);
        // With a track of 31 and an item of 20, centre gives (32 - 20) / 2 = 6 and end gives 11.
        // Other values leave the item at the start of the track.
        switch (f.cross_place) {
        case LV_FLEX_ALIGN_CENTER:
            /* An even track size keeps centred items from jumping by one pixel. */
            cross_pos = (((t.cross_size + 1) & ~1) - item_cross) / 2;
            break;
        case LV_FLEX_ALIGN_END:
            cross_pos = t.cross_size - item_cross;
            break;
        default:
            break;
        }
        // Main and cross are turned back into x and y only here; abs_x and abs_y are the track's
        // start corner.
        const int32_t x = abs_x + (f.row ? main_pos : cross_pos);
        const int32_t y = abs_y + (f.row ? cross_pos : main_pos);
        move_item(item, x, y);
        // Uses the item's current size, so a grow item advances the position by the size it was
        // just given.
        main_pos += main_size(f, &item->coords) + item_gap + place_gap;
    }
}

void flex_update(lv_obj_t *cont, void *)
{
    const lv_flex_flow_t flow = lv_obj_get_style_flex_flow(cont, LV_PART_MAIN);
    Flow f;
    // There is no bit for a row; it is the absence of the column bit.
    f.row = (flow & LV_FLEX_COLUMN) == 0;
    f.wrap = (flow & LV_FLEX_WRAP) != 0;
    f.rev = (flow & LV_FLEX_REVERSE) != 0;
    f.main_place = lv_obj_get_style_flex_main_place(cont, LV_PART_MAIN);
    f.cross_place = lv_obj_get_style_flex_cross_place(cont, LV_PART_MAIN);
    f.track_place = lv_obj_get_style_flex_track_place(cont, LV_PART_MAIN);

    const lv_coord_t w_set = lv_obj_get_style_width(cont, LV_PART_MAIN);
    const lv_coord_t h_set = lv_obj_get_style_height(cont, LV_PART_MAIN);
    /* A content-sized main axis cannot wrap: its size comes from the items. */
    if (f.wrap && ((f.row && w_set == LV_SIZE_CONTENT) || (!f.row && h_set == LV_SIZE_CONTENT))) {
        f.wrap = false;
    }
    /* A content-sized cross axis has no room to spread tracks in. */
    if ((f.row && h_set == LV_SIZE_CONTENT && cont->h_layout == 0) ||
        (!f.row && w_set == LV_SIZE_CONTENT && cont->w_layout == 0)) {
        // The layout flags make the exception: if a parent layout has set the cross size, there is
        // real room to spread in and track_place is kept.
        f.track_place = LV_FLEX_ALIGN_START;
    }

    // The paddings swap with the direction: in a row, items are separated by the column padding
    // and tracks by the row padding.
    const int32_t item_gap = f.row ? lv_obj_get_style_pad_column(cont, LV_PART_MAIN)
                                   : lv_obj_get_style_pad_row(cont, LV_PART_MAIN);
    const int32_t track_gap = f.row ? lv_obj_get_style_pad_row(cont, LV_PART_MAIN)
                                    : lv_obj_get_style_pad_column(cont, LV_PART_MAIN);
    const int32_t max_main = f.row ? lv_obj_get_content_width(cont) : lv_obj_get_content_height(cont);
    const int32_t max_cross = f.row ? lv_obj_get_content_height(cont) : lv_obj_get_content_width(cont);

    const int32_t border = lv_obj_get_style_border_width(cont, LV_PART_MAIN);
    // Children use absolute coordinates, so the origin is the container's corner plus border and
    // padding: x1 10, padding 5 and border 2 give 17.
    int32_t abs_x = cont->coords.x1 + lv_obj_get_style_pad_left(cont, LV_PART_MAIN) + border;
    int32_t abs_y = cont->coords.y1 + lv_obj_get_style_pad_top(cont, LV_PART_MAIN) + border;

    const std::vector<lv_obj_t *> items = items_in_order(cont, f);
    std::vector<Track> tracks = make_tracks(items, f, max_main, item_gap);

    int32_t track_extra_gap = 0;
    // START needs neither an offset nor extra gaps. The check for tracks matters because the sum
    // below takes one gap back, which would go negative with none.
    if (f.track_place != LV_FLEX_ALIGN_START && !tracks.empty()) {
        int32_t total_cross = 0;
        for (const Track &t : tracks) {
            total_cross += t.cross_size + track_gap;
        }
        // The loop adds a gap after each track, including the last. Three tracks of 20 with a gap
        // of 10 sum to 90, and 80 is the real extent.
        total_cross -= track_gap;
        // place_content adds its offset to the value it is given, so this shifts the origin of the
        // first track directly.
        int32_t *cross_pos = f.row ? &abs_y : &abs_x;
        place_content(f.track_place, max_cross, total_cross, static_cast<int32_t>(tracks.size()), cross_pos,
                      &track_extra_gap);
    }

    for (Track &t : tracks) {
        place_track(cont, f, t, max_main, item_gap, abs_x, abs_y);
        if (f.row) {
            // The next track starts after this one's largest item, the normal gap and whatever
            // track_place added.
            abs_y += t.cross_size + track_gap + track_extra_gap;
        } else {
            abs_x += t.cross_size + track_gap + track_extra_gap;
        }
    }
}

// Flex settings, enums included, travel in the num member, and the getters below cast them back
// from it.
void set_num(lv_style_t *style, lv_style_prop_t prop, int32_t value)
{
    lv_style_value_t v;
    v.num = value;
    lv_style_set_prop(style, prop, v);
}

// Sets the value on one object's local style, where set_num writes to a style that stands apart
// from an object.
void set_obj_num(lv_obj_t *obj, lv_style_prop_t prop, int32_t value, lv_style_selector_t selector)
{
    lv_style_value_t v;
    v.num = value;
    lv_obj_set_local_style_prop(obj, prop, v, selector);
}

} // namespace

extern "C" {

void lv_flex_init(void)
{
    // The id comes from the registration at run time, so it cannot be a constant.
    LV_LAYOUT_FLEX = static_cast<uint16_t>(lv_layout_register(flex_update, nullptr));
}

void lv_obj_set_flex_flow(lv_obj_t *obj, lv_flex_flow_t flow)
{
    // Selector 0 means the main part in its default state. Setting the flow also selects the flex
    // layout, so the caller needs no further call to turn it on.
    lv_obj_set_style_flex_flow(obj, flow, 0);
    lv_obj_set_style_layout(obj, LV_LAYOUT_FLEX, 0);
}

void lv_obj_set_flex_align(lv_obj_t *obj, lv_flex_align_t main_place, lv_flex_align_t cross_place,
                           lv_flex_align_t track_cross_place)
{
    lv_obj_set_style_flex_main_place(obj, main_place, 0);
    lv_obj_set_style_flex_cross_place(obj, cross_place, 0);
    lv_obj_set_style_flex_track_place(obj, track_cross_place, 0);
    // Alignment alone is enough to switch the object to flex, even if no flow was set.
    lv_obj_set_style_layout(obj, LV_LAYOUT_FLEX, 0);
}

void lv_obj_set_flex_grow(lv_obj_t *obj, uint8_t grow)
{
    lv_obj_set_style_flex_grow(obj, grow, 0);
    // Grow is stored on the item, but the parent's pass turns it into a size, so it is the parent
    // that must be laid out again. An object without a parent has no such pass.
    if (obj->parent != nullptr) {
        lv_obj_mark_layout_as_dirty(obj->parent);
    }
}

// Unlike lv_obj_set_flex_flow, this does not select the flex layout; the style needs its layout
// property set separately.
void lv_style_set_flex_flow(lv_style_t *style, lv_flex_flow_t value)
{
    set_num(style, LV_STYLE_FLEX_FLOW, value);
}

void lv_style_set_flex_main_place(lv_style_t *style, lv_flex_align_t value)
{
    set_num(style, LV_STYLE_FLEX_MAIN_PLACE, value);
}

void lv_style_set_flex_cross_place(lv_style_t *style, lv_flex_align_t value)
{
    set_num(style, LV_STYLE_FLEX_CROSS_PLACE, value);
}

void lv_style_set_flex_track_place(lv_style_t *style, lv_flex_align_t value)
{
    set_num(style, LV_STYLE_FLEX_TRACK_PLACE, value);
}

void lv_style_set_flex_grow(lv_style_t *style, uint8_t value)
{
    set_num(style, LV_STYLE_FLEX_GROW, value);
}

// Takes a selector for the part and state, but like the style setters leaves the layout property
// alone.
void lv_obj_set_style_flex_flow(lv_obj_t *obj, lv_flex_flow_t value, lv_style_selector_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_FLOW, value, selector);
}

void lv_obj_set_style_flex_main_place(lv_obj_t *obj, lv_flex_align_t value, lv_style_selector_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_MAIN_PLACE, value, selector);
}

void lv_obj_set_style_flex_cross_place(lv_obj_t *obj, lv_flex_align_t value, lv_style_selector_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_CROSS_PLACE, value, selector);
}

void lv_obj_set_style_flex_track_place(lv_obj_t *obj, lv_flex_align_t value, lv_style_selector_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_TRACK_PLACE, value, selector);
}

void lv_obj_set_style_flex_grow(lv_obj_t *obj, uint8_t value, lv_style_selector_t selector)
{
    set_obj_num(obj, LV_STYLE_FLEX_GROW, value, selector);
}

lv_flex_flow_t lv_obj_get_style_flex_flow(const lv_obj_t *obj, uint32_t part)
{
    return static_cast<lv_flex_flow_t>(lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_FLOW).num);
}

lv_flex_align_t lv_obj_get_style_flex_main_place(const lv_obj_t *obj, uint32_t part)
{
    return static_cast<lv_flex_align_t>(lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_MAIN_PLACE).num);
}

lv_flex_align_t lv_obj_get_style_flex_cross_place(const lv_obj_t *obj, uint32_t part)
{
    return static_cast<lv_flex_align_t>(lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_CROSS_PLACE).num);
}

lv_flex_align_t lv_obj_get_style_flex_track_place(const lv_obj_t *obj, uint32_t part)
{
    return static_cast<lv_flex_align_t>(lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_TRACK_PLACE).num);
}

uint8_t lv_obj_get_style_flex_grow(const lv_obj_t *obj, uint32_t part)
{
    // Only the low 8 bits survive the cast: a num of 256 would read as 0, meaning no grow. The
    // setters here take uint8_t, so their values fit.
    return static_cast<uint8_t>(lv_obj_get_style_prop(obj, part, LV_STYLE_FLEX_GROW).num);
}

} // extern "C"
