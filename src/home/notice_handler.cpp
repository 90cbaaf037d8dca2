// The notice handler, run once per refresh tick: builds and removes the notices that the
// slots ask for, counts the timed notices down and lets the app overlay hold them back.
#include "home_page.h"
#include "tav_home.h"

#include <mutex>

namespace
{

bool app_overlay_up(void)
{
    return s_app_slot.obj != nullptr;
}

// One tick of a timed notice; the slot's lock is held until its builder has returned.
void tick_timed(NoticeSlot &slot, int limit, void (*build)(NoticeSlot &slot))
{
    std::lock_guard<std::mutex> lock(slot.lock);
    if (slot.active != 1) {
        return;
    }
    ++slot.ticks;
    if (slot.shown != 0) {
        if (slot.ticks > limit) {
            slot.active = 0;
            build(slot);
        }
        return;
    }
    if (app_overlay_up()) {
        // Waits under the overlay; its count goes on.
        return;
    }
    slot.shown = 1;
    if (slot.ticks > limit) {
        // Its time passed while it waited: it never comes up.
        slot.active = 0;
    }
    build(slot);
}

// cppcheck-suppress constParameterCallback ; every notice builder has the same signature
void build_rear(NoticeSlot &slot)
{
    HomeRearCameraNotice(slot.value);
}

void build_park(NoticeSlot &)
{
    ParkModeNotice();
}

void build_fatigue(NoticeSlot &)
{
    FatigueReminderNotice();
}

} // namespace

void TavLvglNoticeHandler(void)
{
    tick_timed(s_rear_slot, kRearCameraTicks, build_rear);
    tick_timed(s_park_slot, kParkModeTicks, build_park);
    tick_timed(s_fatigue_slot, kFatigueTicks, build_fatigue);

    {
        std::lock_guard<std::mutex> lock(s_app_slot.lock);
        if (s_app_slot.active == 1 && s_app_slot.shown == 0) {
            s_app_slot.shown = 1;
            home_show_overlay(s_app_slot.value);
        } else if (s_app_slot.active != 1 && (s_app_slot.shown != 0 || app_overlay_up())) {
            // A withdrawn overlay goes even when a repeated request cleared `shown` first
            // (on, off, on, off within one tick would otherwise leave it up for good).
            s_app_slot.shown = 0;
            home_show_overlay(s_app_slot.value);
        }
    }

    std::lock_guard<std::mutex> lock(sd_overlay.lock);
    if (sd_overlay.active != 1) {
        sdcard_overlay(sd_overlay.value);
    } else if (sd_overlay.shown == 0 && !app_overlay_up()) {
        sd_overlay.shown = 1;
        sdcard_overlay(sd_overlay.value);
    }
}
