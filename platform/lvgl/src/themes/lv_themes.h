// The themes of this build.
#ifndef LV_THEMES_H
#define LV_THEMES_H

#include "default/lv_theme_default.h"

#endif /* LV_THEMES_H */
