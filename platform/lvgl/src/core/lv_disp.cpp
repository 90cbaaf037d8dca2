// Screens and layers of a display.
#include "lv_disp.h"
#include "../hal/lv_hal_disp_private.hpp"
#include "../misc/lv_log.h"
#include "lv_refr.h"
#include "lv_theme.h"

namespace
{

/* The display a screen or layer call means; warns when there is none. */
lv_disp_t *screen_disp(lv_disp_t *disp)
{
    // A null display stands for the default one. The result is still null when no display is
    // registered, so each caller checks it before reading a field.
    disp = disp_or_default(disp);
    if (disp == nullptr) {
        LV_LOG_WARN("no display registered to get its screen");
    }
    return disp;
}

} // namespace

extern "C" {

lv_obj_t *lv_disp_get_scr_act(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    return disp == nullptr ? nullptr : disp->act_scr;
}

lv_obj_t *lv_disp_get_scr_prev(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    return disp == nullptr ? nullptr : disp->prev_scr;
}

void lv_disp_load_scr(lv_obj_t *scr)
{
    lv_scr_load_anim(scr, LV_SCR_LOAD_ANIM_NONE, 0, 0, false);
}

lv_obj_t *lv_disp_get_layer_top(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    return disp == nullptr ? nullptr : disp->top_layer;
}

lv_obj_t *lv_disp_get_layer_sys(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    return disp == nullptr ? nullptr : disp->sys_layer;
}

void lv_disp_set_theme(lv_disp_t *disp, lv_theme_t *th)
{
    disp = screen_disp(disp);
    if (disp != nullptr) {
        disp->theme = th;
    }
}

lv_theme_t *lv_disp_get_theme(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    return disp == nullptr ? nullptr : disp->theme;
}

void lv_disp_set_bg_color(lv_disp_t *disp, lv_color_t color)
{
    disp = screen_disp(disp);
    if (disp == nullptr) {
        return;
    }
    disp->bg_color = color;
    // The background can show through anywhere, so the whole screen is marked for redrawing.
    const lv_area_t a = screen_area(disp);
    _lv_inv_area(disp, &a);
}

void lv_disp_set_bg_opa(lv_disp_t *disp, lv_opa_t opa)
{
    disp = screen_disp(disp);
    if (disp == nullptr) {
        return;
    }
    disp->bg_opa = opa;
    const lv_area_t a = screen_area(disp);
    _lv_inv_area(disp, &a);
}

// Works on the display that owns the screen, not on the default one. Loading the screen that is
// already active does nothing and sends no events. Otherwise the start events go out while the old
// screen is still active, and the finished events only after the switch.
void lv_scr_load_anim(lv_obj_t *scr, lv_scr_load_anim_t anim_type, uint32_t time, uint32_t delay,
                      bool auto_del)
{
    LV_UNUSED(anim_type);
    LV_UNUSED(time);
    LV_UNUSED(delay);
    if (scr == nullptr) {
        return;
    }
    lv_disp_t *d = lv_obj_get_disp(scr);
    if (d == nullptr) {
        return;
    }
    lv_obj_t *act = d->act_scr;
    if (act == scr) {
        return;
    }
    if (act != nullptr) {
        lv_event_send(act, LV_EVENT_SCREEN_UNLOAD_START, nullptr);
    }
    lv_event_send(scr, LV_EVENT_SCREEN_LOAD_START, nullptr);

    // The switch is complete at once, so no previous or pending screen remains to be remembered.
    d->prev_scr = nullptr;
    d->act_scr = scr;
    d->scr_to_load = nullptr;
    lv_obj_invalidate(scr);

    lv_event_send(scr, LV_EVENT_SCREEN_LOADED, nullptr);
    if (act != nullptr) {
        lv_event_send(act, LV_EVENT_SCREEN_UNLOADED, nullptr);
        // Deletion comes last, so the callbacks for the unloaded event still find a live object.
        if (auto_del) {
            lv_obj_del(act);
        }
    }
}

uint32_t lv_disp_get_inactive_time(const lv_disp_t *disp)
{
    if (disp != nullptr) {
        return lv_tick_elaps(disp->last_activity_time);
    }
    // Here null does not mean the default display but all of them, and the most recently used one
    // decides: idle times of 500 and 2000 ms give 500. With no display the result stays at
    // UINT32_MAX.
    uint32_t t = UINT32_MAX;
    for (lv_disp_t *d = lv_disp_get_next(nullptr); d != nullptr; d = lv_disp_get_next(d)) {
        const uint32_t e = lv_tick_elaps(d->last_activity_time);
        t = e < t ? e : t;
    }
    return t;
}

void lv_disp_trig_activity(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    if (disp != nullptr) {
        disp->last_activity_time = lv_tick_get();
    }
}

void lv_disp_clean_dcache(lv_disp_t *disp)
{
    disp = screen_disp(disp);
    // The callback is optional, and a driver that sets none needs no cache handling here.
    if (disp != nullptr && disp->driver->clean_dcache_cb != nullptr) {
        disp->driver->clean_dcache_cb(disp->driver);
    }
}

} // extern "C"
