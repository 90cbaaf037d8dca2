// The record behind each notice and indicator of the home page and the HUD.
#ifndef TAV_NOTICE_SLOT_H
#define TAV_NOTICE_SLOT_H

#include "lvgl/lvgl.h"

#include <mutex>

// `lock` guards active, shown, value and ticks, which the recorder-event thread writes and
// the main loop reads; `obj` is touched on the main loop only.
struct NoticeSlot {
    std::mutex lock;
    lv_obj_t *obj = nullptr;
    int active = 0;
    int shown = 0;
    int value = 0;
    int ticks = 0;
};

#endif
