// Input driver for a Linux event device (/dev/input/eventN) used as a pointer.
#ifndef EVDEV_H
#define EVDEV_H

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

#if USE_EVDEV

#ifdef LV_LVGL_H_INCLUDE_SIMPLE
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif

#include <stdbool.h>

/** Opens EVDEV_NAME. A missing device prints one error line and reads as released. */
void evdev_init(void);

/** Switches to another event device; false (and released from now on) when it cannot be opened. */
bool evdev_set_file(char *dev_name);

/** read_cb of a pointer input driver: drains the pending events without blocking. */
void evdev_read(lv_indev_drv_t *drv, lv_indev_data_t *data);

#endif /* USE_EVDEV */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* EVDEV_H */
