// Start of the library, the base object class, the object tree, flags and states.
#include "lv_obj.h"
#include "../draw/lv_img_cache.h"
#include "../draw/lv_img_decoder.h"
#include "../extra/lv_extra.h"
#include "../hal/lv_hal_disp_private.hpp"
#include "../layouts/flex/lv_flex.h"
#include "../misc/lv_async.h"
#include "../misc/lv_fs.h"
#include "../misc/lv_log.h"
#include "../misc/lv_mem.h"
#include "../misc/lv_new.hpp"
#include "lv_indev.h"
#include "lv_obj_private.hpp"
#include "lv_refr.h"
#include "lv_theme.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Keeps the tree of objects and carries each object from creation to freeing.
// lv_obj_class_create_obj allocates an object and links it into its parent's children or, for a
// screen, into the default display's list; lv_obj_class_init_obj must follow to apply the theme,
// run the constructors and notify the parent. Deletion goes through del_core, which removes the
// children before the object itself. Changes to the tree and the flags are passed on as
// invalidated areas, dirty layouts and CHILD_CHANGED events, which obj_event handles for the base
// class.
bool lv_initialized = false;

void obj_constructor(const lv_obj_class_t *class_p, lv_obj_t *obj);
void obj_destructor(const lv_obj_class_t *class_p, lv_obj_t *obj);
void obj_event(const lv_obj_class_t *class_p, lv_event_t *e);

/* Runs the constructors from the base class down to the object's class. */
void construct(lv_obj_t *obj, const lv_obj_class_t *class_p)
{
    // The base class goes first, so a derived constructor finds the default flags in place and can
    // change them.
    if (class_p->base_class != nullptr) {
        construct(obj, class_p->base_class);
    }
    if (class_p->constructor_cb != nullptr) {
        class_p->constructor_cb(class_p, obj);
    }
}

/* Runs the destructors from the object's class up to the base class. */
void destruct(lv_obj_t *obj)
{
    // The reverse order of construct: a derived class can still use what its base class set up
    // while it cleans up its own part.
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        if (c->destructor_cb != nullptr) {
            c->destructor_cb(c, obj);
        }
    }
}

// Takes a screen out of the display that lists it and clears the display's other pointers to it,
// so none is left pointing at freed memory.
void remove_from_screens(lv_obj_t *obj)
{
    for (lv_disp_t *d = lv_disp_get_next(nullptr); d != nullptr; d = lv_disp_get_next(d)) {
        for (uint32_t i = 0; i < d->screen_cnt; i++) {
            if (d->screens[i] == obj) {
                // Closes the gap and keeps the order: removing the second of A, B, C leaves A, C.
                // The array itself is not shrunk.
                for (uint32_t j = i; j + 1 < d->screen_cnt; j++) {
                    d->screens[j] = d->screens[j + 1];
                }
                d->screen_cnt--;
                if (d->act_scr == obj) {
                    d->act_scr = nullptr;
                }
                if (d->prev_scr == obj) {
                    d->prev_scr = nullptr;
                }
                if (d->scr_to_load == obj) {
                    d->scr_to_load = nullptr;
                }
                if (d->top_layer == obj) {
                    d->top_layer = nullptr;
                }
                if (d->sys_layer == obj) {
                    d->sys_layer = nullptr;
                }
                return;
            }
        }
    }
}

// Deletes obj and its subtree without telling the parent; lv_obj_del does that for the top object
// only. The order matters: the DELETE event goes out while the object is still whole, and the
// memory is freed last.
void del_core(lv_obj_t *obj)
{
    /* The program frees its own resources on LV_EVENT_DELETE. */
    if (lv_event_send(obj, LV_EVENT_DELETE, nullptr) == LV_RES_INV) {
        return;
    }
    // From here on, a call of lv_obj_del for this object returns at once, for example from the
    // handler of a child deleted below.
    obj->being_deleted = 1;

    // Each call takes the child out of this list, so the front is fetched again instead of keeping
    // an iterator that the erase would invalidate.
    while (!obj->spec_attr->children.empty()) {
        del_core(obj->spec_attr->children.front());
    }

    /* Input devices forget the object. */
    for (lv_indev_t *indev = lv_indev_get_next(nullptr); indev != nullptr; indev = lv_indev_get_next(indev)) {
        if (indev->proc.pointer.act_obj == obj || indev->proc.pointer.last_obj == obj) {
            lv_indev_reset(indev, obj);
        }
        if (indev->proc.pointer.last_pressed == obj) {
            indev->proc.pointer.last_pressed = nullptr;
        }
    }

    destruct(obj);
    // Tells event sends still running for obj, further up the call stack, that it is gone.
    lv_obj_event_mark_deleted(obj);

    if (obj->parent == nullptr) {
        remove_from_screens(obj);
    } else {
        auto &siblings = obj->parent->spec_attr->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), obj), siblings.end());
    }
    lv_obj_free(obj);
}

void del_async_cb(void *obj)
{
    lv_obj_del(static_cast<lv_obj_t *>(obj));
}

void del_delayed_cb(lv_timer_t *timer)
{
    lv_obj_del(static_cast<lv_obj_t *>(timer->user_data));
}

// Compares addresses and does not read through obj, which lets lv_obj_is_valid ask about an object
// that may already be freed.
bool tree_contains(const lv_obj_t *root, const lv_obj_t *obj)
{
    if (root == obj) {
        return true;
    }
    for (const lv_obj_t *child : root->spec_attr->children) {
        if (tree_contains(child, obj)) {
            return true;
        }
    }
    return false;
}

/* Whether a style of obj applies in exactly one of the two states. */
bool state_changes_style(const lv_obj_t *obj, lv_state_t prev, lv_state_t next)
{
    for (const ObjStyle &s : obj->spec_attr->styles) {
        const lv_state_t st = lv_obj_style_get_selector_state(s.selector);
        // A style for the default state applies in both states, so it cannot make a difference.
        if (st == LV_STATE_DEFAULT) {
            continue;
        }
        // A style applies when all its state bits are set in the object. With selector state 0x21,
        // going from 0x01 to 0x21 turns it on and gives true; going from 0x00 to 0x01 leaves it
        // off and gives false.
        const bool in_prev = (st & ~prev) == 0;
        const bool in_next = (st & ~next) == 0;
        if (in_prev != in_next) {
            return true;
        }
    }
    return false;
}

void set_state(lv_obj_t *obj, lv_state_t new_state)
{
    if (obj->state == new_state) {
        return;
    }
    const lv_state_t prev = obj->state;
    // Stored before the refresh, so whatever asks for the state during it sees the new one.
    obj->state = new_state;
    // The refresh is skipped when no style depends on the change, which spares the work on each
    // press of an object with a single look.
    if (state_changes_style(obj, prev, new_state)) {
        lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
    }
}

void obj_constructor(const lv_obj_class_t *, lv_obj_t *obj)
{
    lv_obj_t *parent = obj->parent;
    // A plain assignment, so flags set before the constructors run are lost; a derived constructor
    // runs later and can add or clear its own.
    obj->flags = LV_OBJ_FLAG_CLICKABLE;
    obj->flags |= LV_OBJ_FLAG_SNAPPABLE;
    if (parent != nullptr) {
        // Screens go without PRESS_LOCK, so a press that starts on the bare screen can pass to an
        // object the pointer slides onto, while a pressed child keeps it by default.
        obj->flags |= LV_OBJ_FLAG_PRESS_LOCK;
        obj->flags |= LV_OBJ_FLAG_SCROLL_CHAIN;
    }
    obj->flags |= LV_OBJ_FLAG_CLICK_FOCUSABLE;
    obj->flags |= LV_OBJ_FLAG_SCROLLABLE;
    obj->flags |= LV_OBJ_FLAG_SCROLL_ELASTIC;
    obj->flags |= LV_OBJ_FLAG_SCROLL_MOMENTUM;
    obj->flags |= LV_OBJ_FLAG_SCROLL_WITH_ARROW;
    if (parent != nullptr) {
        obj->flags |= LV_OBJ_FLAG_GESTURE_BUBBLE;
    }
}

void obj_destructor(const lv_obj_class_t *, lv_obj_t *) {}

void obj_event(const lv_obj_class_t *, lv_event_t *e)
{
    const lv_event_code_t code = lv_event_get_code(e);
    lv_obj_t *obj = lv_event_get_current_target(e);

    switch (code) {
    case LV_EVENT_CLICKED:
        if (lv_obj_has_flag(obj, LV_OBJ_FLAG_CHECKABLE)) {
            // The state is switched before VALUE_CHANGED is sent, so handlers read the new value.
            if (lv_obj_has_state(obj, LV_STATE_CHECKED)) {
                lv_obj_clear_state(obj, LV_STATE_CHECKED);
            } else {
                lv_obj_add_state(obj, LV_STATE_CHECKED);
            }
            // Any other result means the object may be gone, so nothing may use it after this.
            if (lv_event_send(obj, LV_EVENT_VALUE_CHANGED, nullptr) != LV_RES_OK) {
                return;
            }
        }
        break;
    case LV_EVENT_CHILD_CHANGED: {
        const lv_coord_t w = lv_obj_get_style_width(obj, LV_PART_MAIN);
        const lv_coord_t h = lv_obj_get_style_height(obj, LV_PART_MAIN);
        const lv_align_t align = lv_obj_get_style_align(obj, LV_PART_MAIN);
        const uint16_t layout = lv_obj_get_style_layout(obj, LV_PART_MAIN);
        // With a fixed size, no alignment and no layout, a change among the children cannot affect
        // obj itself, so no new layout is asked for.
        if (layout != 0 || align != 0 || w == LV_SIZE_CONTENT || h == LV_SIZE_CONTENT) {
            lv_obj_mark_layout_as_dirty(obj);
        }
        break;
    }
    case LV_EVENT_SIZE_CHANGED: {
        const lv_align_t align = lv_obj_get_style_align(obj, LV_PART_MAIN);
        const uint16_t layout = lv_obj_get_style_layout(obj, LV_PART_MAIN);
        if (layout != 0 || align != 0) {
            lv_obj_mark_layout_as_dirty(obj);
        }
        // The position or size of a child can depend on the size of its parent, as with
        // percentages or alignment.
        for (lv_obj_t *child : obj->spec_attr->children) {
            lv_obj_mark_layout_as_dirty(child);
        }
        break;
    }
    case LV_EVENT_REFR_EXT_DRAW_SIZE:
        lv_event_set_ext_draw_size(e, lv_obj_calculate_ext_draw_size(obj, LV_PART_MAIN));
        break;
    case LV_EVENT_COVER_CHECK:
    case LV_EVENT_DRAW_MAIN:
    case LV_EVENT_DRAW_POST:
        _lv_obj_draw_main(e);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" {

// The root of the class chain. As it gives definite values for editable and group_def, the walks
// in lv_obj_is_editable and lv_obj_is_group_def end here at the latest for classes derived from
// it.
const lv_obj_class_t lv_obj_class = {
    nullptr,         /* base_class */
    obj_constructor, /* constructor_cb */
    obj_destructor,  /* destructor_cb */
    nullptr,         /* user_data */
    obj_event,       /* event_cb */
    LV_DPI_DEF,      /* width_def */
    LV_DPI_DEF,      /* height_def */
    LV_OBJ_CLASS_EDITABLE_FALSE,
    LV_OBJ_CLASS_GROUP_DEF_FALSE,
    sizeof(lv_obj_t),
};

void lv_init(void)
{
    // A second call changes nothing, so objects and timers that already exist survive it.
    if (lv_initialized) {
        LV_LOG_WARN("lv_init: already inited");
        return;
    }
    // Memory and timers come first, as the later parts may build on them; the flag is set once
    // every step has run.
    lv_mem_init();
    _lv_timer_core_init();
    _lv_fs_init();
    _lv_img_decoder_init();
    lv_img_cache_set_size(LV_IMG_CACHE_DEF_SIZE);
    lv_draw_init();
    _lv_refr_init();
    lv_layout_core_init();
    lv_extra_init();
    lv_initialized = true;
    LV_LOG_TRACE("lv_init ready");
}

void lv_deinit(void)
{
    // The first entry is fetched anew on each pass, because the removal takes away the one just
    // used.
    while (lv_disp_get_next(nullptr) != nullptr) {
        lv_disp_remove(lv_disp_get_next(nullptr));
    }
    while (lv_indev_get_next(nullptr) != nullptr) {
        lv_indev_delete(lv_indev_get_next(nullptr));
    }
    // Done after the devices are deleted, so that indev_act does not keep pointing to one of them.
    lv_indev_core_reset();
    lv_theme_default_deinit();
    lv_img_cache_invalidate_src(nullptr);
    _lv_timer_core_init();
    // Lets lv_init run in full again.
    lv_initialized = false;
}

bool lv_is_initialized(void)
{
    return lv_initialized;
}

lv_obj_t *lv_obj_create(lv_obj_t *parent)
{
    lv_obj_t *obj = lv_obj_class_create_obj(&lv_obj_class, parent);
    if (obj != nullptr) {
        lv_obj_class_init_obj(obj);
    }
    return obj;
}

// Returns an object that is linked into the tree but not yet constructed. On failure it gives back
// what it allocated and returns null, with the tree unchanged.
lv_obj_t *lv_obj_class_create_obj(const lv_obj_class_t *class_p, lv_obj_t *parent)
{
    // The size is taken from class_p and not from its bases, so each class has to state the full
    // size of its struct, lv_obj_t included. Zeroed memory also means the default state and a
    // cleared being_deleted.
    void *mem = std::calloc(1, class_p->instance_size);
    if (mem == nullptr) {
        LV_LOG_ERROR("out of memory for a new object");
        return nullptr;
    }
    auto *obj = static_cast<lv_obj_t *>(mem);
    obj->class_p = class_p;
    obj->parent = parent;
    obj->spec_attr = lv_new_record<_lv_obj_spec_attr_t>().release();
    if (obj->spec_attr == nullptr) {
        std::free(mem);
        return nullptr;
    }

    if (parent == nullptr) {
        lv_disp_t *disp = lv_disp_get_default();
        if (disp == nullptr) {
            LV_LOG_WARN("No display created yet. No place to assign the new screen");
            lv_obj_free(obj);
            return nullptr;
        }
        // The result goes into a separate pointer, because a failed realloc leaves the old array
        // valid and the display must keep it. With two screens, room for three pointers is
        // requested.
        void *grown = std::realloc(disp->screens, sizeof(lv_obj_t *) * (disp->screen_cnt + 1));
        if (grown == nullptr) {
            lv_obj_free(obj);
            return nullptr;
        }
        disp->screens = static_cast<lv_obj_t **>(grown);
        disp->screens[disp->screen_cnt] = obj;
        disp->screen_cnt++;
        obj->coords = screen_area(disp);
    } else {
        // Starts in the parent's top left corner; the layout marked dirty in lv_obj_class_init_obj
        // works out the real place.
        obj->coords.x1 = parent->coords.x1;
        obj->coords.y1 = parent->coords.y1;
        obj->coords.x2 = parent->coords.x1;
        obj->coords.y2 = parent->coords.y1;
        if (!lv_grow([&] { parent->spec_attr->children.push_back(obj); })) {
            lv_obj_free(obj);
            return nullptr;
        }
    }
    return obj;
}

void lv_obj_class_init_obj(lv_obj_t *obj)
{
    lv_obj_mark_layout_as_dirty(obj);
    // The theme and the constructors may set many styles; with refreshing off, they are worked out
    // once, by the full refresh below. It has to be turned on again before that call.
    lv_obj_enable_style_refresh(false);
    lv_theme_apply(obj);
    construct(obj, obj->class_p);
    lv_obj_enable_style_refresh(true);
    lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
    lv_obj_refresh_self_size(obj);

    lv_obj_t *parent = obj->parent;
    if (parent != nullptr) {
        // Sent after construction, so the parent's handlers get a finished object with its styles
        // in place.
        lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
        lv_event_send(parent, LV_EVENT_CHILD_CREATED, obj);
        lv_obj_invalidate(obj);
    }
}

bool lv_obj_is_editable(lv_obj_t *obj)
{
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        // The nearest class with a definite value decides; INHERIT passes the question on to the
        // base class.
        if (c->editable != LV_OBJ_CLASS_EDITABLE_INHERIT) {
            return c->editable == LV_OBJ_CLASS_EDITABLE_TRUE;
        }
    }
    return false;
}

bool lv_obj_is_group_def(lv_obj_t *obj)
{
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        if (c->group_def != LV_OBJ_CLASS_GROUP_DEF_INHERIT) {
            return c->group_def == LV_OBJ_CLASS_GROUP_DEF_TRUE;
        }
    }
    return false;
}

/*----------------------------------------------------------------------
 * Tree
 *--------------------------------------------------------------------*/

void lv_obj_del(lv_obj_t *obj)
{
    // Null and objects already being deleted are accepted, so a DELETE handler further down the
    // tree may ask for the same deletion again.
    if (obj == nullptr || obj->being_deleted) {
        return;
    }
    // The area has to be marked while the object still has its place in the tree; afterwards there
    // is nothing left to tell what to repaint.
    lv_obj_invalidate(obj);
    // Kept in a local, since obj is freed by the time the parent is notified.
    lv_obj_t *parent = obj->parent;
    lv_disp_t *disp = nullptr;
    bool act_scr_del = false;
    if (parent == nullptr) {
        disp = lv_obj_get_disp(obj);
        if (disp == nullptr) {
            return;
        }
        act_scr_del = disp->act_scr == obj;
    }
    del_core(obj);
    if (parent != nullptr) {
        lv_event_send(parent, LV_EVENT_CHILD_CHANGED, nullptr);
        lv_event_send(parent, LV_EVENT_CHILD_DELETED, nullptr);
    }
    if (act_scr_del) {
        LV_LOG_WARN("the active screen was deleted");
        disp->act_scr = nullptr;
    }
}

void lv_obj_clean(lv_obj_t *obj)
{
    lv_obj_invalidate(obj);
    while (!obj->spec_attr->children.empty()) {
        // Goes straight to del_core, so obj gets no CHILD_CHANGED or CHILD_DELETED for its
        // children; the dirty layout below takes care of the new arrangement.
        del_core(obj->spec_attr->children.front());
    }
    lv_obj_mark_layout_as_dirty(obj);
}

void lv_obj_del_async(lv_obj_t *obj)
{
    // The deletion happens later, from the timer handling, so an event handler can ask for it and
    // still use the object until it returns. The object must still exist when the call is carried
    // out.
    lv_async_call(del_async_cb, obj);
}

void lv_obj_del_delayed(lv_obj_t *obj, uint32_t delay_ms)
{
    lv_timer_t *timer = lv_timer_create(del_delayed_cb, delay_ms, obj);
    if (timer != nullptr) {
        // One run is enough, after which the timer is removed. Without this it would fire again
        // with a pointer to the deleted object.
        lv_timer_set_repeat_count(timer, 1);
    }
}

// Moves obj with its subtree to the end of the new parent's children. The new parent must lie
// outside that subtree: a loop of parents would keep lv_obj_get_screen climbing forever.
void lv_obj_set_parent(lv_obj_t *obj, lv_obj_t *parent)
{
    if (obj->parent == nullptr) {
        LV_LOG_WARN("Can't set the parent of a screen");
        return;
    }
    if (parent == nullptr) {
        LV_LOG_WARN("Can't set parent == NULL to an object");
        return;
    }
    if (parent == obj->parent) {
        return;
    }
    /* Joined to the new parent first: when memory is short the object stays where it was. */
    if (!lv_grow([&] { parent->spec_attr->children.push_back(obj); })) {
        return;
    }
    // Marks the old place while obj still belongs to the old parent; the last call marks the new
    // one.
    lv_obj_invalidate(obj);
    lv_obj_t *old_parent = obj->parent;
    auto &old_children = old_parent->spec_attr->children;
    old_children.erase(std::remove(old_children.begin(), old_children.end(), obj), old_children.end());
    obj->parent = parent;

    lv_obj_mark_layout_as_dirty(obj);
    lv_event_send(old_parent, LV_EVENT_CHILD_CHANGED, obj);
    lv_event_send(old_parent, LV_EVENT_CHILD_DELETED, nullptr);
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, obj);
    lv_event_send(parent, LV_EVENT_CHILD_CREATED, nullptr);
    // Inherited style values now come from the new parent.
    lv_obj_refresh_style(obj, LV_PART_ANY, LV_STYLE_PROP_ANY);
    lv_obj_invalidate(obj);
}

void lv_obj_swap(lv_obj_t *obj1, lv_obj_t *obj2)
{
    lv_obj_t *p1 = obj1->parent;
    lv_obj_t *p2 = obj2->parent;
    if (p1 == nullptr || p2 == nullptr) {
        return;
    }
    // Both indexes are taken before anything is written. Swapping A and C in A, B, C first gives
    // C, B, C, where a search for C would find 0 instead of 2.
    const uint32_t i1 = lv_obj_get_index(obj1);
    const uint32_t i2 = lv_obj_get_index(obj2);
    p1->spec_attr->children[i1] = obj2;
    p2->spec_attr->children[i2] = obj1;
    obj1->parent = p2;
    obj2->parent = p1;
    lv_event_send(p1, LV_EVENT_CHILD_CHANGED, obj2);
    lv_event_send(p2, LV_EVENT_CHILD_CHANGED, obj1);
    lv_obj_invalidate(p1);
    lv_obj_invalidate(p2);
}

void lv_obj_move_to_index(lv_obj_t *obj, int32_t index)
{
    lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        return;
    }
    auto &children = parent->spec_attr->children;
    const int32_t cnt = static_cast<int32_t>(children.size());
    if (index < 0) {
        // Negative values count from the end: with 4 children, -1 becomes 3, and -5 becomes -1 and
        // is refused below.
        index = cnt + index;
    }
    if (index < 0 || index >= cnt) {
        return;
    }
    const int32_t old_index = static_cast<int32_t>(lv_obj_get_index(obj));
    if (old_index == index) {
        return;
    }
    // The index is the place in the finished list: moving A in A, B, C, D to 2 leaves B, C, D and
    // then B, C, A, D. The insert reuses the room freed by the erase, so the list does not have to
    // grow.
    children.erase(children.begin() + old_index);
    children.insert(children.begin() + index, obj);
    lv_event_send(parent, LV_EVENT_CHILD_CHANGED, nullptr);
    lv_obj_invalidate(parent);
}

lv_obj_t *lv_obj_get_screen(const lv_obj_t *obj)
{
    const lv_obj_t *act = obj;
    while (act->parent != nullptr) {
        act = act->parent;
    }
    return const_cast<lv_obj_t *>(act);
}

lv_disp_t *lv_obj_get_disp(const lv_obj_t *obj)
{
    const lv_obj_t *scr = lv_obj_get_screen(obj);
    // A display is found through its list of screens, so a tree whose root is in no list gives
    // null.
    for (lv_disp_t *d = lv_disp_get_next(nullptr); d != nullptr; d = lv_disp_get_next(d)) {
        for (uint32_t i = 0; i < d->screen_cnt; i++) {
            if (d->screens[i] == scr) {
                return d;
            }
        }
    }
    LV_LOG_WARN("No screen found");
    return nullptr;
}

lv_obj_t *lv_obj_get_parent(const lv_obj_t *obj)
{
    return obj == nullptr ? nullptr : obj->parent;
}

lv_obj_t *lv_obj_get_child(const lv_obj_t *obj, int32_t id)
{
    const auto &children = obj->spec_attr->children;
    const int32_t cnt = static_cast<int32_t>(children.size());
    // Negative ids count from the end: with 3 children, -1 gives the last one and -4 gives null.
    const int32_t idx = id < 0 ? cnt + id : id;
    if (idx < 0 || idx >= cnt) {
        return nullptr;
    }
    return children[static_cast<size_t>(idx)];
}

uint32_t lv_obj_get_child_cnt(const lv_obj_t *obj)
{
    return static_cast<uint32_t>(obj->spec_attr->children.size());
}

uint32_t lv_obj_get_index(const lv_obj_t *obj)
{
    const lv_obj_t *parent = obj->parent;
    if (parent == nullptr) {
        // A screen has no siblings. This value is far beyond any child index, so callers have to
        // check for it before using the result as one.
        return 0xFFFFFFFF;
    }
    const auto &children = parent->spec_attr->children;
    auto it = std::find(children.begin(), children.end(), obj);
    return static_cast<uint32_t>(it - children.begin());
}

bool lv_obj_is_valid(const lv_obj_t *obj)
{
    // Walks every tree of every display, so the cost grows with the number of objects. If a new
    // object has taken the address of a deleted one, the old pointer counts as valid.
    for (lv_disp_t *d = lv_disp_get_next(nullptr); d != nullptr; d = lv_disp_get_next(d)) {
        for (uint32_t i = 0; i < d->screen_cnt; i++) {
            if (tree_contains(d->screens[i], obj)) {
                return true;
            }
        }
    }
    return false;
}

/*----------------------------------------------------------------------
 * Flags and states
 *--------------------------------------------------------------------*/

void lv_obj_add_flag(lv_obj_t *obj, lv_obj_flag_t f)
{
    // Read before the flags change, to tell afterwards whether obj has joined or left its parent's
    // layout.
    const bool was_on_layout = lv_obj_is_layout_positioned(obj);
    // Marked before the flag is set, because invalidating a hidden object has no effect and its
    // old picture would stay on the display.
    if (f & LV_OBJ_FLAG_HIDDEN) {
        lv_obj_invalidate(obj);
    }
    obj->flags |= f;
    if (was_on_layout != lv_obj_is_layout_positioned(obj) ||
        (f & (LV_OBJ_FLAG_LAYOUT_1 | LV_OBJ_FLAG_LAYOUT_2))) {
        if (obj->parent != nullptr) {
            lv_obj_mark_layout_as_dirty(obj->parent);
        }
        lv_obj_mark_layout_as_dirty(obj);
    }
    if ((f & LV_OBJ_FLAG_HIDDEN) && obj->parent != nullptr) {
        /* A content-sized parent shrinks without the hidden child. */
        lv_event_send(obj->parent, LV_EVENT_CHILD_CHANGED, obj);
    }
}

void lv_obj_clear_flag(lv_obj_t *obj, lv_obj_flag_t f)
{
    const bool was_on_layout = lv_obj_is_layout_positioned(obj);
    obj->flags &= ~f;
    if (f & LV_OBJ_FLAG_HIDDEN) {
        // The reverse of lv_obj_add_flag: the object has to be visible again before its area can
        // be marked.
        lv_obj_invalidate(obj);
        if (lv_obj_is_layout_positioned(obj)) {
            lv_obj_mark_layout_as_dirty(obj->parent);
            lv_obj_mark_layout_as_dirty(obj);
        }
        if (obj->parent != nullptr) {
            lv_event_send(obj->parent, LV_EVENT_CHILD_CHANGED, obj);
        }
    }
    if (was_on_layout != lv_obj_is_layout_positioned(obj) ||
        (f & (LV_OBJ_FLAG_LAYOUT_1 | LV_OBJ_FLAG_LAYOUT_2))) {
        if (obj->parent != nullptr) {
            lv_obj_mark_layout_as_dirty(obj->parent);
        }
    }
}

bool lv_obj_has_flag(const lv_obj_t *obj, lv_obj_flag_t f)
{
    // True only if every bit of f is set: with flags 0x2 and f 0x6 this is false, while
    // lv_obj_has_flag_any gives true.
    return (obj->flags & f) == f;
}

bool lv_obj_has_flag_any(const lv_obj_t *obj, lv_obj_flag_t f)
{
    return (obj->flags & f) != 0;
}

void lv_obj_add_state(lv_obj_t *obj, lv_state_t state)
{
    set_state(obj, static_cast<lv_state_t>(obj->state | state));
}

void lv_obj_clear_state(lv_obj_t *obj, lv_state_t state)
{
    set_state(obj, static_cast<lv_state_t>(obj->state & ~state));
}

lv_state_t lv_obj_get_state(const lv_obj_t *obj)
{
    return obj->state;
}

bool lv_obj_has_state(const lv_obj_t *obj, lv_state_t state)
{
    // One common bit is enough, unlike in lv_obj_has_flag. Asking for LV_STATE_DEFAULT, which is
    // 0, therefore gives false.
    return (obj->state & state) != 0;
}

bool lv_obj_check_type(const lv_obj_t *obj, const lv_obj_class_t *class_p)
{
    // Matches the exact class; an object of a derived class needs lv_obj_has_class, which also
    // walks the base classes.
    return obj != nullptr && obj->class_p == class_p;
}

bool lv_obj_has_class(const lv_obj_t *obj, const lv_obj_class_t *class_p)
{
    for (const lv_obj_class_t *c = obj->class_p; c != nullptr; c = c->base_class) {
        if (c == class_p) {
            return true;
        }
    }
    return false;
}

const lv_obj_class_t *lv_obj_get_class(const lv_obj_t *obj)
{
    return obj->class_p;
}

} // extern "C"

// Frees the memory alone: it sends no events, runs no class destructors and does not unlink obj.
// The caller must have taken it out of its parent's or display's list, or not have linked it yet.
void lv_obj_free(lv_obj_t *obj)
{
    // The attributes hold C++ containers and need their destructor, while the object itself came
    // from calloc and goes back through free. A null spec_attr does no harm here.
    std::unique_ptr<_lv_obj_spec_attr_t> attr(obj->spec_attr);
    obj->spec_attr = nullptr;
    attr.reset();
    std::free(obj);
}

const std::vector<lv_obj_t *> &lv_obj_children(const lv_obj_t *obj)
{
    // Static, so the reference returned for a null obj stays valid after the call. For a real
    // object the reference is to the live list, which changes when children are added, moved or
    // deleted.
    static const std::vector<lv_obj_t *> none;
    return obj == nullptr ? none : obj->spec_attr->children;
}
