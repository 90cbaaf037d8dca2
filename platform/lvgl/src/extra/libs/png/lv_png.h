// PNG image decoder: "X:name.png" files on a drive and PNG data in an lv_img_dsc_t.
#ifndef LV_PNG_H
#define LV_PNG_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../../../lv_conf_internal.h"

#if LV_USE_PNG

/** Registers the PNG decoder (lv_init does it through lv_extra_init). */
void lv_png_init(void);

#endif /* LV_USE_PNG */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_PNG_H */
