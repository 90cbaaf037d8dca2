// Helpers of the display code shared inside the library (C++ only).
#ifndef LV_HAL_DISP_PRIVATE_HPP
#define LV_HAL_DISP_PRIVATE_HPP

#include "lv_hal_disp.h"

/* The display a call means: disp itself, or the default display for NULL (NULL when there is none). */
lv_disp_t *disp_or_default(lv_disp_t *disp);
const lv_disp_t *disp_or_default(const lv_disp_t *disp);

/* The whole screen of a display, in screen coordinates. */
lv_area_t screen_area(lv_disp_t *disp);

#endif /* LV_HAL_DISP_PRIVATE_HPP */
