// Start-up of the optional parts (drives, PNG decoder).
#ifndef LV_EXTRA_H
#define LV_EXTRA_H

#ifdef __cplusplus
extern "C" {
#endif

#include "libs/lv_libs.h"

/** Registers the configured drives and decoders (called by lv_init). */
void lv_extra_init(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_EXTRA_H */
