// Pointer processing: the object under a press gets PRESSED (and the pressed
// state), PRESSING while held, PRESS_LOST when the pointer leaves an object
// without PRESS_LOCK, and RELEASED, SHORT_CLICKED and CLICKED on release.
#include "lv_indev.h"
#include "../misc/lv_log.h"
#include "lv_disp.h"
#include "lv_obj_private.hpp"

namespace
{

// Turns what a pointer device reports into events and the pressed state on the object under it.
// The timer callback is the way in: for each sample it applies a pending reset, stores the state
// and, for pointer devices, hands the clamped point to proc_press or proc_release. These two keep
// the press in the device's proc record, while indev_act and indev_obj_act tell event handlers
// which device and object are being handled. As a handler may delete that object, lv_indev_reset
// marks the device with reset_query; processing stops at the next check and the press is wiped
// around the sample.
lv_indev_t *indev_act = nullptr;
// Kept apart from pointer.act_obj, because proc_press compares the two to notice that the press
// has moved to another object.
lv_obj_t *indev_obj_act = nullptr;

/* True when processing must stop: the device was reset (e.g. its object deleted). */
bool reset_check(_lv_indev_proc_t *proc)
{
    // Asked after each event sent by proc_press and proc_release, since a handler can reset the
    // device. The flag stays set here; proc_reset_query_handler clears it together with the press
    // data.
    if (proc->reset_query) {
        indev_obj_act = nullptr;
    }
    return proc->reset_query != 0;
}

// Searches from the uppermost layer down and stops at the first hit, so an object on a layer wins
// over one on the screen below it.
lv_obj_t *search_all_layers(lv_disp_t *disp, lv_point_t *p)
{
    lv_obj_t *found = nullptr;
    if (disp->sys_layer != nullptr) {
        found = lv_indev_search_obj(disp->sys_layer, p);
    }
    if (found == nullptr && disp->top_layer != nullptr) {
        found = lv_indev_search_obj(disp->top_layer, p);
    }
    if (found == nullptr && disp->act_scr != nullptr) {
        found = lv_indev_search_obj(disp->act_scr, p);
    }
    return found;
}

void proc_press(_lv_indev_proc_t *proc)
{
    indev_obj_act = proc->pointer.act_obj;
    // After lv_indev_wait_release the rest of this press is ignored; proc_release lifts the flag.
    if (proc->wait_until_release) {
        return;
    }
    lv_disp_t *disp = indev_act->driver->disp;
    if (disp == nullptr) {
        return;
    }

    bool new_obj_searched = false;
    // A pressed object with PRESS_LOCK keeps the press even when the pointer slides off it.
    // Otherwise the search is repeated for each sample, so the press can move to another object or
    // to none.
    if (indev_obj_act == nullptr || !lv_obj_has_flag(indev_obj_act, LV_OBJ_FLAG_PRESS_LOCK)) {
        indev_obj_act = search_all_layers(disp, &proc->pointer.act_point);
        new_obj_searched = true;
    }
    LV_UNUSED(new_obj_searched);

    if (indev_obj_act != proc->pointer.act_obj) {
        // Restarting from the current point makes the vector below 0,0 for the first sample on the
        // new object.
        proc->pointer.last_point = proc->pointer.act_point;
        if (proc->pointer.act_obj != nullptr) {
            lv_obj_t *last_obj = proc->pointer.act_obj;
            lv_obj_clear_state(last_obj, LV_STATE_PRESSED);
            lv_event_send(last_obj, LV_EVENT_PRESS_LOST, indev_act);
            if (reset_check(proc)) {
                return;
            }
        }
        // Stored before PRESSED is sent: if the handler deletes the object, del_core finds it
        // through these pointers and resets the device.
        proc->pointer.act_obj = indev_obj_act;
        proc->pointer.last_obj = indev_obj_act;
        if (indev_obj_act != nullptr) {
            proc->pr_timestamp = lv_tick_get();
            proc->long_pr_sent = 0;
            proc->pointer.press_moved = 0;
            lv_obj_add_state(indev_obj_act, LV_STATE_PRESSED);
            lv_event_send(indev_obj_act, LV_EVENT_PRESSED, indev_act);
            if (reset_check(proc)) {
                return;
            }
            // The PRESSED handler may itself have called lv_indev_wait_release; then not even
            // PRESSING follows.
            if (proc->wait_until_release) {
                return;
            }
        }
    }

    // Movement since the previous sample, as pointer_proc copies act_point to last_point after
    // each one: going from x 100 to 104 gives 4.
    proc->pointer.vect.x = static_cast<lv_coord_t>(proc->pointer.act_point.x - proc->pointer.last_point.x);
    proc->pointer.vect.y = static_cast<lv_coord_t>(proc->pointer.act_point.y - proc->pointer.last_point.y);

    if (indev_obj_act != nullptr) {
        lv_event_send(indev_obj_act, LV_EVENT_PRESSING, indev_act);
        if (reset_check(proc)) {
            return;
        }
        if (proc->wait_until_release) {
            return;
        }
        // LONG_PRESSED is sent once until long_pr_sent is cleared, and needs more than
        // long_press_time: with 400, an elapsed 400 is not enough but 401 is. Repeats are timed
        // from the previous long press event, not from the start of the press.
        if (proc->long_pr_sent == 0) {
            if (lv_tick_elaps(proc->pr_timestamp) > indev_act->driver->long_press_time) {
                lv_event_send(indev_obj_act, LV_EVENT_LONG_PRESSED, indev_act);
                if (reset_check(proc)) {
                    return;
                }
                proc->long_pr_sent = 1;
                proc->longpr_rep_timestamp = lv_tick_get();
            }
        } else if (lv_tick_elaps(proc->longpr_rep_timestamp) > indev_act->driver->long_press_repeat_time) {
            lv_event_send(indev_obj_act, LV_EVENT_LONG_PRESSED_REPEAT, indev_act);
            if (reset_check(proc)) {
                return;
            }
            proc->longpr_rep_timestamp = lv_tick_get();
        }
    }
}

void proc_release(_lv_indev_proc_t *proc)
{
    // An ignored press ends here without RELEASED or click events, because a null act_obj skips
    // the block below.
    if (proc->wait_until_release) {
        proc->pointer.act_obj = nullptr;
        proc->pointer.last_obj = nullptr;
        proc->pr_timestamp = 0;
        proc->longpr_rep_timestamp = 0;
        proc->wait_until_release = 0;
    }
    indev_obj_act = proc->pointer.act_obj;
    if (indev_obj_act != nullptr) {
        lv_obj_clear_state(indev_obj_act, LV_STATE_PRESSED);
        lv_event_send(indev_obj_act, LV_EVENT_RELEASED, indev_act);
        if (reset_check(proc)) {
            return;
        }
        // A press that already gave LONG_PRESSED is not a short click, but CLICKED below is sent
        // either way.
        if (proc->long_pr_sent == 0) {
            lv_event_send(indev_obj_act, LV_EVENT_SHORT_CLICKED, indev_act);
            if (reset_check(proc)) {
                return;
            }
        }
        lv_event_send(indev_obj_act, LV_EVENT_CLICKED, indev_act);
        if (reset_check(proc)) {
            return;
        }
        proc->pointer.last_pressed = indev_obj_act;
        // Released samples keep coming while nothing is pressed; the null pointer keeps them from
        // sending the release events again.
        proc->pointer.act_obj = nullptr;
        proc->pr_timestamp = 0;
        proc->longpr_rep_timestamp = 0;
    }
    proc->pointer.last_point = proc->pointer.act_point;
}

void pointer_proc(lv_indev_t *i, lv_indev_data_t *data)
{
    /* Points outside the display are clamped to its edges. */
    lv_disp_t *disp = i->driver->disp;
    const lv_coord_t hor = lv_disp_get_hor_res(disp);
    const lv_coord_t ver = lv_disp_get_ver_res(disp);
    if (data->point.x < 0) {
        data->point.x = 0;
    }
    if (data->point.y < 0) {
        data->point.y = 0;
    }
    // The last valid column is hor - 1: on a display 320 wide, x 320 and x 500 both become 319.
    if (data->point.x >= hor) {
        data->point.x = static_cast<lv_coord_t>(hor - 1);
    }
    if (data->point.y >= ver) {
        data->point.y = static_cast<lv_coord_t>(ver - 1);
    }
    i->proc.pointer.act_point = data->point;
    if (i->proc.state == LV_INDEV_STATE_PRESSED) {
        proc_press(&i->proc);
    } else {
        proc_release(&i->proc);
    }
    i->proc.pointer.last_point = i->proc.pointer.act_point;
}

// Called before a sample, for resets made between reads, and after it, for resets made by event
// handlers. The stored state and the disabled flag are left alone.
void proc_reset_query_handler(lv_indev_t *indev)
{
    if (indev->proc.reset_query) {
        indev->proc.pointer.act_obj = nullptr;
        indev->proc.pointer.last_obj = nullptr;
        indev->proc.pointer.last_pressed = nullptr;
        indev->proc.long_pr_sent = 0;
        indev->proc.pr_timestamp = 0;
        indev->proc.longpr_rep_timestamp = 0;
        indev->proc.wait_until_release = 0;
        indev->proc.reset_query = 0;
        indev_obj_act = nullptr;
    }
}

} // namespace

void lv_indev_core_reset()
{
    indev_act = nullptr;
    indev_obj_act = nullptr;
}

extern "C" {

void lv_indev_read_timer_cb(lv_timer_t *timer)
{
    indev_act = static_cast<lv_indev_t *>(timer->user_data);
    if (indev_act->driver->disp == nullptr) {
        return;
    }
    if (indev_act->proc.disabled) {
        indev_act = nullptr;
        return;
    }
    lv_indev_data_t data;
    bool continue_reading;
    // One timer run can take in several samples, as long as the read reports that more are
    // waiting.
    do {
        _lv_indev_read(indev_act, &data);
        continue_reading = data.continue_reading;
        proc_reset_query_handler(indev_act);
        indev_obj_act = nullptr;
        indev_act->proc.state = data.state;
        if (indev_act->proc.state == LV_INDEV_STATE_PRESSED) {
            indev_act->driver->disp->last_activity_time = lv_tick_get();
        }
        if (indev_act->driver->type == LV_INDEV_TYPE_POINTER) {
            pointer_proc(indev_act, &data);
        }
        proc_reset_query_handler(indev_act);
    } while (continue_reading);
    indev_act = nullptr;
    indev_obj_act = nullptr;
}

void lv_indev_enable(lv_indev_t *indev, bool en)
{
    const uint8_t disabled = en ? 0 : 1;
    // A null indev switches every registered device. The flag is looked at in the timer callback,
    // so it takes effect with the next read.
    if (indev != nullptr) {
        indev->proc.disabled = disabled;
        return;
    }
    for (lv_indev_t *i = lv_indev_get_next(nullptr); i != nullptr; i = lv_indev_get_next(i)) {
        i->proc.disabled = disabled;
    }
}

lv_indev_t *lv_indev_get_act(void)
{
    return indev_act;
}

lv_indev_type_t lv_indev_get_type(const lv_indev_t *indev)
{
    return indev == nullptr ? LV_INDEV_TYPE_NONE : indev->driver->type;
}

void lv_indev_reset(lv_indev_t *indev, lv_obj_t *obj)
{
    auto reset_one = [obj](lv_indev_t *i) {
        if (obj == nullptr || i->proc.pointer.last_pressed == obj) {
            i->proc.pointer.last_pressed = nullptr;
        }
        // The press pointers are left for proc_reset_query_handler to wipe, because proc_press or
        // proc_release may be running further up the call stack and has to see the flag first.
        if (obj == nullptr || i->proc.pointer.act_obj == obj || i->proc.pointer.last_obj == obj) {
            i->proc.reset_query = 1;
            if (indev_act == i) {
                indev_obj_act = nullptr;
            }
        }
    };
    if (indev != nullptr) {
        reset_one(indev);
        return;
    }
    for (lv_indev_t *i = lv_indev_get_next(nullptr); i != nullptr; i = lv_indev_get_next(i)) {
        reset_one(i);
    }
}

void lv_indev_reset_long_press(lv_indev_t *indev)
{
    // The hold time starts anew, so LONG_PRESSED can be sent again during the same press.
    indev->proc.long_pr_sent = 0;
    indev->proc.longpr_rep_timestamp = lv_tick_get();
    indev->proc.pr_timestamp = lv_tick_get();
}

void lv_indev_get_point(const lv_indev_t *indev, lv_point_t *point)
{
    if (indev == nullptr || indev->driver->type != LV_INDEV_TYPE_POINTER) {
        // Cannot be mistaken for a processed point, since pointer_proc clamps those to 0 or more.
        point->x = -1;
        point->y = -1;
        return;
    }
    *point = indev->proc.pointer.act_point;
}

void lv_indev_get_vect(const lv_indev_t *indev, lv_point_t *point)
{
    if (indev == nullptr || indev->driver->type != LV_INDEV_TYPE_POINTER) {
        point->x = 0;
        point->y = 0;
        return;
    }
    *point = indev->proc.pointer.vect;
}

void lv_indev_wait_release(lv_indev_t *indev)
{
    if (indev != nullptr) {
        indev->proc.wait_until_release = 1;
    }
}

lv_obj_t *lv_indev_get_obj_act(void)
{
    return indev_obj_act;
}

lv_timer_t *lv_indev_get_read_timer(lv_disp_t *indev)
{
    /* The parameter really is an input device (the published signature says lv_disp_t). */
    const auto *i = reinterpret_cast<const lv_indev_t *>(indev);
    return i == nullptr ? nullptr : i->driver->read_timer;
}

lv_obj_t *lv_indev_search_obj(lv_obj_t *obj, lv_point_t *point)
{
    /* Hidden objects hide their children too. */
    if (lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN)) {
        return nullptr;
    }
    // Used only if no child answers, so a container that fails its own hit test still lets presses
    // through to its children.
    const bool hit_test_ok = lv_obj_hit_test(obj, point);
    // Children reaching outside obj can be hit there only with OVERFLOW_VISIBLE.
    if (_lv_area_is_point_on(&obj->coords, point, 0) || lv_obj_has_flag(obj, LV_OBJ_FLAG_OVERFLOW_VISIBLE)) {
        const auto &children = obj->spec_attr->children;
        /* The last child is drawn on top: it is asked first. */
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            lv_obj_t *found = lv_indev_search_obj(*it, point);
            if (found != nullptr) {
                return found;
            }
        }
    }
    return hit_test_ok ? obj : nullptr;
}

} // extern "C"
