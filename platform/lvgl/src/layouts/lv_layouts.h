// The layouts of this build.
#ifndef LV_LAYOUTS_H
#define LV_LAYOUTS_H

#include "flex/lv_flex.h"

#endif /* LV_LAYOUTS_H */
