// Screens and layers of a display.
#ifndef LV_DISP_H
#define LV_DISP_H

#include "../hal/lv_hal.h"
#include "lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares the calls that reach a display's screens, layers, theme, background and activity time,
// and adds shortcuts for the common case. The screen and layer getters without a display argument
// look up the default display and pass it on. Loading a screen takes no display, because the
// screen itself determines it. The size helpers convert lengths designed for 160 DPI to the real
// density. In the animation list FADE_ON shares the value of FADE_IN, so a switch cannot have a
// case for both.
typedef enum {
    LV_SCR_LOAD_ANIM_NONE,
    LV_SCR_LOAD_ANIM_OVER_LEFT,
    LV_SCR_LOAD_ANIM_OVER_RIGHT,
    LV_SCR_LOAD_ANIM_OVER_TOP,
    LV_SCR_LOAD_ANIM_OVER_BOTTOM,
    LV_SCR_LOAD_ANIM_MOVE_LEFT,
    LV_SCR_LOAD_ANIM_MOVE_RIGHT,
    LV_SCR_LOAD_ANIM_MOVE_TOP,
    LV_SCR_LOAD_ANIM_MOVE_BOTTOM,
    LV_SCR_LOAD_ANIM_FADE_IN,
    LV_SCR_LOAD_ANIM_FADE_ON = LV_SCR_LOAD_ANIM_FADE_IN,
    LV_SCR_LOAD_ANIM_FADE_OUT,
    LV_SCR_LOAD_ANIM_OUT_LEFT,
    LV_SCR_LOAD_ANIM_OUT_RIGHT,
    LV_SCR_LOAD_ANIM_OUT_TOP,
    LV_SCR_LOAD_ANIM_OUT_BOTTOM,
} lv_scr_load_anim_t;

lv_obj_t *lv_disp_get_scr_act(lv_disp_t *disp);
lv_obj_t *lv_disp_get_scr_prev(lv_disp_t *disp);
void lv_disp_load_scr(lv_obj_t *scr);
lv_obj_t *lv_disp_get_layer_top(lv_disp_t *disp);
lv_obj_t *lv_disp_get_layer_sys(lv_disp_t *disp);
void lv_disp_set_theme(lv_disp_t *disp, struct _lv_theme_t *th);
struct _lv_theme_t *lv_disp_get_theme(lv_disp_t *disp);
void lv_disp_set_bg_color(lv_disp_t *disp, lv_color_t color);
void lv_disp_set_bg_opa(lv_disp_t *disp, lv_opa_t opa);
/* Loads scr; this build shows it at once (no animation), deleting the old screen if auto_del. */
void lv_scr_load_anim(lv_obj_t *scr, lv_scr_load_anim_t anim_type, uint32_t time, uint32_t delay,
                      bool auto_del);
uint32_t lv_disp_get_inactive_time(const lv_disp_t *disp);
void lv_disp_trig_activity(lv_disp_t *disp);
void lv_disp_clean_dcache(lv_disp_t *disp);

static inline lv_obj_t *lv_scr_act(void)
{
    return lv_disp_get_scr_act(lv_disp_get_default());
}

static inline lv_obj_t *lv_layer_top(void)
{
    return lv_disp_get_layer_top(lv_disp_get_default());
}

static inline lv_obj_t *lv_layer_sys(void)
{
    return lv_disp_get_layer_sys(lv_disp_get_default());
}

static inline void lv_scr_load(lv_obj_t *scr)
{
    lv_disp_load_scr(scr);
}

/* Scales a size given for 160 DPI to the display's DPI, as the library does. */
#define LV_DPX(n) ((n) == 0 ? 0 : LV_MAX((((lv_disp_get_dpi(NULL) * (n)) + 80) / 160), 1))

// Adding 80 before dividing by 160 rounds to the nearest pixel: at 130 DPI a size of 10 gives 1380
// / 160 = 8. A nonzero size gives at least 1, so thin lines do not vanish, while 0 stays 0.
static inline lv_coord_t lv_dpx(lv_coord_t n)
{
    return (lv_coord_t)LV_DPX(n);
}

// Same rounding as lv_dpx, but with the density of the given display.
static inline lv_coord_t lv_disp_dpx(const lv_disp_t *disp, lv_coord_t n)
{
    return (lv_coord_t)(n == 0 ? 0 : LV_MAX(((lv_disp_get_dpi(disp) * n) + 80) / 160, 1));
}

#ifdef __cplusplus
}
#endif

#endif /* LV_DISP_H */
