// Events: user callbacks before and after the class handler, bubbling to parents,
// and safe stop when a callback deletes the object.
#include "../misc/lv_log.h"
#include "../misc/lv_new.hpp"
#include "lv_indev.h"
#include "lv_obj.h"
#include "lv_obj_private.hpp"

#include <algorithm>

namespace
{

/* Events being sent now, innermost first, to tell their senders about deletions. */
lv_event_t *event_head = nullptr;
// Starts at the end marker of the built-in codes, so registered ids lie above it and cannot clash
// with them.
uint32_t last_event_id = _LV_EVENT_LAST;

// Decides whether the event moves on from the object it is at now. The listed codes concern one
// object only, such as its drawing, size or children, and stay there whatever its flags say. For
// other codes the flag is read from the current target, so each level of the tree decides for
// itself whether to pass the event further up.
bool is_bubbled(const lv_event_t *e)
{
    if (e->stop_bubbling) {
        return false;
    }
    switch (e->code) {
    case LV_EVENT_HIT_TEST:
    case LV_EVENT_COVER_CHECK:
    case LV_EVENT_REFR_EXT_DRAW_SIZE:
    case LV_EVENT_DRAW_MAIN_BEGIN:
    case LV_EVENT_DRAW_MAIN:
    case LV_EVENT_DRAW_MAIN_END:
    case LV_EVENT_DRAW_POST_BEGIN:
    case LV_EVENT_DRAW_POST:
    case LV_EVENT_DRAW_POST_END:
    case LV_EVENT_DRAW_PART_BEGIN:
    case LV_EVENT_DRAW_PART_END:
    case LV_EVENT_REFRESH:
    case LV_EVENT_DELETE:
    case LV_EVENT_CHILD_CREATED:
    case LV_EVENT_CHILD_DELETED:
    case LV_EVENT_CHILD_CHANGED:
    case LV_EVENT_SIZE_CHANGED:
    case LV_EVENT_STYLE_CHANGED:
    case LV_EVENT_GET_SELF_SIZE:
        return false;
    default:
        return lv_obj_has_flag(e->current_target, LV_OBJ_FLAG_EVENT_BUBBLE);
    }
}

// Returns null past the end. The list is looked up afresh on each call because a callback may add
// or remove entries, which can move the storage or shorten it.
_lv_event_dsc_t *event_dsc_at(const lv_obj_t *obj, size_t i)
{
    const auto &events = obj->spec_attr->events;
    return i < events.size() ? events[i].get() : nullptr;
}

/* Runs the user callbacks of one phase; false when the sending must stop. */
bool run_user_cbs(lv_event_t *e, bool preprocess, lv_res_t *res)
{
    for (size_t i = 0;; i++) {
        _lv_event_dsc_t *dsc = event_dsc_at(e->current_target, i);
        if (dsc == nullptr) {
            return true;
        }
        // The preprocess bit shares the filter field with the event code, so it is tested here and
        // masked off before the codes are compared. A filter of LV_EVENT_PREPROCESS |
        // LV_EVENT_CLICKED thus runs only for clicks, and only before the class handler.
        const bool is_pre = (dsc->filter & LV_EVENT_PREPROCESS) != 0;
        if (dsc->cb == nullptr || is_pre != preprocess) {
            continue;
        }
        const int code_filter = dsc->filter & ~LV_EVENT_PREPROCESS;
        if (code_filter != LV_EVENT_ALL && code_filter != e->code) {
            continue;
        }
        e->user_data = dsc->user_data;
        dsc->cb(e);
        if (e->stop_processing) {
            *res = LV_RES_OK;
            return false;
        }
        // Must be tested before the loop goes round, since the next step reads the list of an
        // object that may be gone.
        if (e->deleted) {
            *res = LV_RES_INV;
            return false;
        }
    }
}

// Takes the event through one object in a fixed order: input device feedback, preprocess
// callbacks, class handler, remaining callbacks, then the parent. Each stage can end the sending.
// A stop requested by a callback counts as LV_RES_OK, a deletion gives LV_RES_INV.
lv_res_t send_core(lv_event_t *e)
{
    lv_indev_t *indev_act = lv_indev_get_act();
    if (indev_act != nullptr && indev_act->driver->feedback_cb != nullptr) {
        // The driver receives only the low 8 bits of the code.
        indev_act->driver->feedback_cb(indev_act->driver, static_cast<uint8_t>(e->code));
        if (e->stop_processing) {
            return LV_RES_OK;
        }
        if (e->deleted) {
            return LV_RES_INV;
        }
    }

    lv_res_t res = LV_RES_OK;
    if (!run_user_cbs(e, true, &res)) {
        return res;
    }
    res = lv_obj_event_base(nullptr, e);
    if (res != LV_RES_OK) {
        return res;
    }
    if (!run_user_cbs(e, false, &res)) {
        return res;
    }
    if (e->current_target->parent != nullptr && is_bubbled(e)) {
        // Only the current target climbs and the original target stays, so a parent's callback can
        // tell which object the event came from. The recursion repeats all stages for the parent,
        // feedback included.
        e->current_target = e->current_target->parent;
        if (send_core(e) != LV_RES_OK) {
            return LV_RES_INV;
        }
    }
    return LV_RES_OK;
}

} // namespace

// Walks the whole chain, not just the innermost event, because a callback may send further events
// and the deletion can happen several levels down. Every sender still working on the object then
// sees the flag once control returns to it. The original target counts too, so an event that has
// already bubbled to a parent also stops. Only addresses are compared and the object is not read.
void lv_obj_event_mark_deleted(lv_obj_t *obj)
{
    for (lv_event_t *e = event_head; e != nullptr; e = e->prev) {
        if (e->current_target == obj || e->target == obj) {
            e->deleted = 1;
        }
    }
}

extern "C" {

lv_res_t lv_event_send(lv_obj_t *obj, lv_event_code_t event_code, void *param)
{
    if (obj == nullptr) {
        return LV_RES_OK;
    }
    lv_event_t e{};
    e.target = obj;
    e.current_target = obj;
    e.code = event_code;
    e.user_data = nullptr;
    e.param = param;
    e.deleted = 0;
    e.stop_bubbling = 0;
    e.stop_processing = 0;

    // The event lives on this stack frame and is linked only while it is being sent. Nested sends
    // finish in reverse order, so restoring the previous head is enough to unlink it. On
    // LV_RES_INV the caller must not assume that the object still exists.
    e.prev = event_head;
    event_head = &e;
    const lv_res_t res = send_core(&e);
    event_head = e.prev;
    return res;
}

lv_res_t lv_obj_event_base(const lv_obj_class_t *class_p, lv_event_t *e)
{
    // With null the search starts at the object's own class, as send_core does. A class handler
    // passes its own class instead, and the search starts one level above it, which hands the
    // event to the inherited behaviour without calling the same handler again.
    const lv_obj_class_t *base = class_p == nullptr ? e->current_target->class_p : class_p->base_class;
    while (base != nullptr && base->event_cb == nullptr) {
        base = base->base_class;
    }
    if (base == nullptr) {
        return LV_RES_OK;
    }
    // Clears what the last user callback left here, so a class handler does not see foreign data.
    e->user_data = nullptr;
    base->event_cb(base, e);
    return e->deleted ? LV_RES_INV : LV_RES_OK;
}

struct _lv_event_dsc_t *lv_obj_add_event_cb(lv_obj_t *obj, lv_event_cb_t event_cb, lv_event_code_t filter,
                                            void *user_data)
{
    std::unique_ptr<_lv_event_dsc_t> dsc = lv_new_record<_lv_event_dsc_t>();
    if (dsc == nullptr) {
        return nullptr;
    }
    dsc->cb = event_cb;
    dsc->filter = filter;
    dsc->user_data = user_data;
    // Taken before the move, which leaves dsc empty. The pointer stays valid as long as the entry
    // is registered, even if the list moves its storage, because the list holds owning pointers
    // and not the records themselves.
    _lv_event_dsc_t *raw = dsc.get();
    if (!lv_grow([&] { obj->spec_attr->events.push_back(std::move(dsc)); })) {
        return nullptr;
    }
    // cppcheck-suppress returnDanglingLifetime ; the list it was moved into owns it now
    return raw;
}

// Removes at most one entry, the first that matches, and frees its descriptor. A null callback
// matches any entry, so calling this until it returns false empties the list.
bool lv_obj_remove_event_cb(lv_obj_t *obj, lv_event_cb_t event_cb)
{
    auto &events = obj->spec_attr->events;
    auto it = std::find_if(events.begin(), events.end(),
                           [event_cb](const auto &d) { return event_cb == nullptr || d->cb == event_cb; });
    if (it == events.end()) {
        return false;
    }
    events.erase(it);
    return true;
}

// Null is a wildcard for the callback only; the user data must be equal in every case, null
// included.
bool lv_obj_remove_event_cb_with_user_data(lv_obj_t *obj, lv_event_cb_t event_cb, const void *user_data)
{
    auto &events = obj->spec_attr->events;
    auto it = std::find_if(events.begin(), events.end(), [event_cb, user_data](const auto &d) {
        return (event_cb == nullptr || d->cb == event_cb) && d->user_data == user_data;
    });
    if (it == events.end()) {
        return false;
    }
    events.erase(it);
    return true;
}

// Matches by identity, which tells apart entries with the same callback and data. After true the
// descriptor is freed and the caller's pointer must not be used again.
bool lv_obj_remove_event_dsc(lv_obj_t *obj, struct _lv_event_dsc_t *event_dsc)
{
    auto &events = obj->spec_attr->events;
    auto it = std::find_if(events.begin(), events.end(),
                           [event_dsc](const auto &d) { return d.get() == event_dsc; });
    if (it == events.end()) {
        return false;
    }
    events.erase(it);
    return true;
}

// The first entry with this callback wins. A null result can mean no such entry or an entry
// registered with null data.
void *lv_obj_get_event_user_data(lv_obj_t *obj, lv_event_cb_t event_cb)
{
    for (const auto &d : obj->spec_attr->events) {
        if (d->cb == event_cb) {
            return d->user_data;
        }
    }
    return nullptr;
}

lv_obj_t *lv_event_get_target(lv_event_t *e)
{
    return e->target;
}

lv_obj_t *lv_event_get_current_target(lv_event_t *e)
{
    return e->current_target;
}

lv_event_code_t lv_event_get_code(lv_event_t *e)
{
    return static_cast<lv_event_code_t>(e->code & ~LV_EVENT_PREPROCESS);
}

void *lv_event_get_param(lv_event_t *e)
{
    return e->param;
}

void *lv_event_get_user_data(lv_event_t *e)
{
    return e->user_data;
}

void lv_event_stop_bubbling(lv_event_t *e)
{
    e->stop_bubbling = 1;
}

void lv_event_stop_processing(lv_event_t *e)
{
    e->stop_processing = 1;
}

// Increments before returning, so the first id is one above _LV_EVENT_LAST. Ids are not given
// back.
uint32_t lv_event_register_id(void)
{
    return ++last_event_id;
}

// The parameter is untyped, so the event code decides how it may be read. This and the typed
// getters below warn and return null for codes they do not cover, and callers need to allow for
// that.
lv_indev_t *lv_event_get_indev(lv_event_t *e)
{
    switch (e->code) {
    case LV_EVENT_PRESSED:
    case LV_EVENT_PRESSING:
    case LV_EVENT_PRESS_LOST:
    case LV_EVENT_SHORT_CLICKED:
    case LV_EVENT_LONG_PRESSED:
    case LV_EVENT_LONG_PRESSED_REPEAT:
    case LV_EVENT_CLICKED:
    case LV_EVENT_RELEASED:
    case LV_EVENT_SCROLL_BEGIN:
    case LV_EVENT_SCROLL_END:
    case LV_EVENT_SCROLL:
    case LV_EVENT_GESTURE:
    case LV_EVENT_KEY:
    case LV_EVENT_FOCUSED:
    case LV_EVENT_DEFOCUSED:
    case LV_EVENT_LEAVE:
        return static_cast<lv_indev_t *>(e->param);
    default:
        LV_LOG_WARN("Not interpreted with this event code");
        return nullptr;
    }
}

struct _lv_draw_ctx_t *lv_event_get_draw_ctx(lv_event_t *e)
{
    switch (e->code) {
    case LV_EVENT_DRAW_MAIN:
    case LV_EVENT_DRAW_MAIN_BEGIN:
    case LV_EVENT_DRAW_MAIN_END:
    case LV_EVENT_DRAW_POST:
    case LV_EVENT_DRAW_POST_BEGIN:
    case LV_EVENT_DRAW_POST_END:
        return static_cast<struct _lv_draw_ctx_t *>(e->param);
    default:
        LV_LOG_WARN("Not interpreted with this event code");
        return nullptr;
    }
}

const lv_area_t *lv_event_get_old_size(lv_event_t *e)
{
    if (e->code == LV_EVENT_SIZE_CHANGED) {
        return static_cast<const lv_area_t *>(e->param);
    }
    LV_LOG_WARN("Not interpreted with this event code");
    return nullptr;
}

// The size can only grow during one event, so several handlers can each ask for what they need:
// requests of 4, 10 and 6 end at 10.
void lv_event_set_ext_draw_size(lv_event_t *e, lv_coord_t size)
{
    if (e->code == LV_EVENT_REFR_EXT_DRAW_SIZE) {
        auto *cur = static_cast<lv_coord_t *>(e->param);
        *cur = LV_MAX(*cur, size);
    } else {
        LV_LOG_WARN("Not interpreted with this event code");
    }
}

lv_point_t *lv_event_get_self_size_info(lv_event_t *e)
{
    if (e->code == LV_EVENT_GET_SELF_SIZE) {
        return static_cast<lv_point_t *>(e->param);
    }
    LV_LOG_WARN("Not interpreted with this event code");
    return nullptr;
}

lv_hit_test_info_t *lv_event_get_hit_test_info(lv_event_t *e)
{
    if (e->code == LV_EVENT_HIT_TEST) {
        return static_cast<lv_hit_test_info_t *>(e->param);
    }
    LV_LOG_WARN("Not interpreted with this event code");
    return nullptr;
}

const lv_area_t *lv_event_get_cover_area(lv_event_t *e)
{
    if (e->code == LV_EVENT_COVER_CHECK) {
        return static_cast<lv_cover_check_info_t *>(e->param)->area;
    }
    LV_LOG_WARN("Not interpreted with this event code");
    return nullptr;
}

// Merges the answers of several handlers so that the strongest objection wins: masked beats not
// covered, which beats covered. After not covered, a later covered changes nothing; a later masked
// replaces it and then stays.
void lv_event_set_cover_res(lv_event_t *e, lv_cover_res_t res)
{
    if (e->code == LV_EVENT_COVER_CHECK) {
        auto *info = static_cast<lv_cover_check_info_t *>(e->param);
        if (res == LV_COVER_RES_MASKED) {
            info->res = LV_COVER_RES_MASKED;
        } else if (res == LV_COVER_RES_NOT_COVER && info->res != LV_COVER_RES_MASKED) {
            info->res = LV_COVER_RES_NOT_COVER;
        } else if (info->res == LV_COVER_RES_COVER) {
            info->res = res;
        }
    } else {
        LV_LOG_WARN("Not interpreted with this event code");
    }
}

} // extern "C"
