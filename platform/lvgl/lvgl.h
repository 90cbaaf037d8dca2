// Everything the library offers; applications include only this file.
#ifndef LVGL_H
#define LVGL_H

#define LVGL_VERSION_MAJOR 8
#define LVGL_VERSION_MINOR 3
#define LVGL_VERSION_PATCH 11
#define LVGL_VERSION_INFO  ""

#include "src/misc/lv_area.h"
#include "src/misc/lv_assert.h"
#include "src/misc/lv_async.h"
#include "src/misc/lv_color.h"
#include "src/misc/lv_fs.h"
#include "src/misc/lv_log.h"
#include "src/misc/lv_math.h"
#include "src/misc/lv_mem.h"
#include "src/misc/lv_style.h"
#include "src/misc/lv_timer.h"
#include "src/misc/lv_txt.h"
#include "src/misc/lv_types.h"

#include "src/hal/lv_hal.h"

#include "src/core/lv_disp.h"
#include "src/core/lv_indev.h"
#include "src/core/lv_layout.h"
#include "src/core/lv_obj.h"
#include "src/core/lv_refr.h"
#include "src/core/lv_theme.h"

#include "src/draw/lv_draw.h"
#include "src/draw/lv_img_buf.h"
#include "src/draw/lv_img_cache.h"
#include "src/draw/lv_img_decoder.h"

#include "src/font/lv_font.h"
#include "src/font/lv_font_fmt_txt.h"

#include "src/widgets/lv_img.h"
#include "src/widgets/lv_label.h"

#include "src/layouts/lv_layouts.h"
#include "src/themes/lv_themes.h"

#include "src/extra/lv_extra.h"
#include "src/extra/others/snapshot/lv_snapshot.h"

/* True when the library is at least the given version. */
#define LV_VERSION_CHECK(x, y, z)                                                                            \
    ((x) == LVGL_VERSION_MAJOR &&                                                                            \
     ((y) < LVGL_VERSION_MINOR || ((y) == LVGL_VERSION_MINOR && (z) <= LVGL_VERSION_PATCH)))

#ifdef __cplusplus
extern "C" {
#endif

// Being static inline, this and the getters below report the version of the headers their caller
// was compiled with.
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
