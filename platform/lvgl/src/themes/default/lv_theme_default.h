// The default theme (light or dark, sized for the display).
#ifndef LV_THEME_DEFAULT_H
#define LV_THEME_DEFAULT_H

#include "../../core/lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

lv_theme_t *lv_theme_default_init(lv_disp_t *disp, lv_color_t color_primary, lv_color_t color_secondary,
                                  bool dark, const lv_font_t *font);
lv_theme_t *lv_theme_default_get(void);
bool lv_theme_default_is_inited(void);

#ifdef __cplusplus
}
#endif

#endif /* LV_THEME_DEFAULT_H */
