/**
 * @file lvgl.h
 * Everything the library offers; applications include only this file.
 */
#ifndef LVGL_H
#define LVGL_H

#define LVGL_VERSION_MAJOR 8
#define LVGL_VERSION_MINOR 3
#define LVGL_VERSION_PATCH 11
#define LVGL_VERSION_INFO  ""

#include "src/misc/lv_area.h"
#include "src/misc/lv_assert.h"
#include "src/misc/lv_color.h"
#include "src/misc/lv_log.h"
#include "src/misc/lv_math.h"
#include "src/misc/lv_mem.h"
#include "src/misc/lv_timer.h"
#include "src/misc/lv_types.h"

#include "src/hal/lv_hal.h"

/* True when the library is at least the given version. */
#define LV_VERSION_CHECK(x, y, z)                                                                            \
    (x == LVGL_VERSION_MAJOR &&                                                                              \
     (y < LVGL_VERSION_MINOR || (y == LVGL_VERSION_MINOR && z <= LVGL_VERSION_PATCH)))

#ifdef __cplusplus
extern "C" {
#endif

static inline int lv_version_major(void)
{
    return LVGL_VERSION_MAJOR;
}

static inline int lv_version_minor(void)
{
    return LVGL_VERSION_MINOR;
}

static inline int lv_version_patch(void)
{
    return LVGL_VERSION_PATCH;
}

static inline const char *lv_version_info(void)
{
    return LVGL_VERSION_INFO;
}

#ifdef __cplusplus
}
#endif

#endif /* LVGL_H */
