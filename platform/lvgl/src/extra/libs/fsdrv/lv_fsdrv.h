// Drives on host folders. LVGL offers one driver per file interface; here both registrations share
// one backend on the POSIX file calls and differ only in their letter and folder.
#ifndef LV_FSDRV_H
#define LV_FSDRV_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../../../lv_conf_internal.h"

#if LV_USE_FS_POSIX
/** Registers drive LV_FS_POSIX_LETTER on the folder LV_FS_POSIX_PATH. */
void lv_fs_posix_init(void);
#endif

#if LV_USE_FS_STDIO
/** Registers drive LV_FS_STDIO_LETTER on the folder LV_FS_STDIO_PATH. */
void lv_fs_stdio_init(void);
#endif

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_FSDRV_H */
