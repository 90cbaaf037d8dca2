// The optional libraries: file-system drives and the PNG codec.
#ifndef LV_LIBS_H
#define LV_LIBS_H

#ifdef __cplusplus
extern "C" {
#endif

#include "fsdrv/lv_fsdrv.h"
#include "png/lv_png.h"

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_LIBS_H */
