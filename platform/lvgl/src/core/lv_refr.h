// Invalidation of screen areas and their redraw into the display's draw buffers.
#ifndef LV_REFR_H
#define LV_REFR_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stdbool.h>

#include "../lv_conf_internal.h"

#include "../draw/lv_draw.h"
#include "../hal/lv_hal_disp.h"
#include "../misc/lv_timer.h"
#include "lv_obj.h"

/** Set up the refresh module (called by lv_init). */
void _lv_refr_init(void);

/**
 * Redraw the invalidated areas of a display now, without waiting for its refresh timer.
 * @param disp a display, or NULL for every display
 */
void lv_refr_now(lv_disp_t *disp);

/**
 * Draw an object and its children (skipping hidden ones) inside draw_ctx->clip_area, with every
 * child clipped to its parent.
 */
void lv_obj_redraw(lv_draw_ctx_t *draw_ctx, lv_obj_t *obj);

/**
 * Mark an area of a display to be redrawn at the next refresh.
 * @param disp   the display (NULL: the default display)
 * @param area_p the area in screen coordinates; NULL drops every pending area
 */
void _lv_inv_area(lv_disp_t *disp, const lv_area_t *area_p);

/** The display being refreshed now (or NULL outside a refresh). */
lv_disp_t *_lv_refr_get_disp_refreshing(void);

/** Declare the display that is being refreshed (used by the snapshot). */
void _lv_refr_set_disp_refreshing(lv_disp_t *disp);

/** The refresh timer of a display: user_data is the display. */
void _lv_disp_refr_timer(lv_timer_t *timer);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_REFR_H */
