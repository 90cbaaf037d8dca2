// Render an object into a new picture.
#ifndef LV_SNAPSHOT_H
#define LV_SNAPSHOT_H

#ifdef __cplusplus
extern "C" {
#endif

#include <stddef.h>
#include <stdint.h>

#include "../../../lv_conf_internal.h"

#include "../../../core/lv_obj.h"
#include "../../../draw/lv_img_buf.h"

#if LV_USE_SNAPSHOT

/**
 * Draw an object with its children (as they are drawn on screen) into a new picture.
 * @param cf LV_IMG_CF_TRUE_COLOR_ALPHA (3 bytes a pixel: colour low byte, high byte, alpha); other
 *           formats are refused
 * @return the picture (free it with lv_snapshot_free) or NULL on failure
 */
lv_img_dsc_t *lv_snapshot_take(lv_obj_t *obj, lv_img_cf_t cf);

/** Free a picture made by lv_snapshot_take. NULL is ignored. */
void lv_snapshot_free(lv_img_dsc_t *dsc);

/** Bytes needed for the snapshot of obj in format cf (0 for an unsupported format). */
uint32_t lv_snapshot_buf_size_needed(lv_obj_t *obj, lv_img_cf_t cf);

/** Draw obj into a caller-supplied buffer of buff_size bytes and fill dsc to describe it. */
lv_res_t lv_snapshot_take_to_buf(lv_obj_t *obj, lv_img_cf_t cf, lv_img_dsc_t *dsc, void *buf,
                                 uint32_t buff_size);

#endif /* LV_USE_SNAPSHOT */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_SNAPSHOT_H */
