// Start-up of the extra components: the drives and the PNG decoder.
#include "lv_extra.h"

extern "C" void lv_extra_init(void)
{
#if LV_USE_FS_POSIX
    lv_fs_posix_init();
#endif
#if LV_USE_FS_STDIO
    lv_fs_stdio_init();
#endif
#if LV_USE_PNG
    lv_png_init();
#endif
}
