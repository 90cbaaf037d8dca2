// Display driver for the Linux framebuffer (/dev/fbN), or for a regular file
// standing in for one (a virtual screen that tools can read).
#ifndef FBDEV_H
#define FBDEV_H

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_DRV_NO_CONF
#ifdef LV_CONF_INCLUDE_SIMPLE
#include "lv_drv_conf.h"
#else
#include "../../lv_drv_conf.h"
#endif
#endif

#if USE_FBDEV

#ifdef LV_LVGL_H_INCLUDE_SIMPLE
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif

#include <stdint.h>

/** Opens and maps FBDEV_PATH. On failure one error line is printed and later flushes draw nothing. */
void fbdev_init(void);

/** Unmaps and closes the display. */
void fbdev_exit(void);

/** flush_cb of the display driver: copies the area to the screen, then calls lv_disp_flush_ready. */
void fbdev_flush(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p);

/** Visible size of the screen in pixels and its density (0 when nothing is open). */
void fbdev_get_sizes(uint32_t *width, uint32_t *height, uint32_t *dpi);

/** Sets the offset of the visible area inside the framebuffer (panning). */
void fbdev_set_offset(uint32_t xoffset, uint32_t yoffset);

#endif /* USE_FBDEV */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* FBDEV_H */
