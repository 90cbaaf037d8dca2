// Notice requests: the entries through which the recorder's events ask for a notice. They
// only store the request in the notice's slot; the notice handler builds it at the next tick.
#include "home_page.h"
#include "tav_home.h"
#include "tav_shareinfo.h"

#include <cstdio>
#include <mutex>

namespace
{

// A fresh request for a timed notice: shown at the next tick, its count starting anew.
void request_timed(NoticeSlot &slot, int value)
{
    std::lock_guard<std::mutex> lock(slot.lock);
    slot.value = value;
    slot.active = 1;
    slot.shown = 0;
    slot.ticks = 0;
}

} // namespace

void sdcard_status(int state)
{
    printf("sdcard_status <%d>\n", state);
    std::lock_guard<std::mutex> lock(sd_overlay.lock);
    if (state != 0) {
        sd_overlay.shown = 0;
        sd_overlay.value = state;
        sd_overlay.active = 1;
    } else {
        sd_overlay.value = 0;
        sd_overlay.active = 0;
    }
}

int home_app_status(int status)
{
    std::lock_guard<std::mutex> lock(s_app_slot.lock);
    if (status == 1) {
        s_app_slot.shown = 0;
        s_app_slot.value = 1;
        s_app_slot.active = 1;
    } else {
        s_app_slot.value = 0;
        s_app_slot.active = 0;
    }
    return s_app_slot.value;
}

void FatigueReminderStatus(void)
{
    std::lock_guard<std::mutex> lock(s_fatigue_slot.lock);
    s_fatigue_slot.active = 1;
    s_fatigue_slot.shown = 0;
    s_fatigue_slot.ticks = 0;
}

int RearCameraStatus(void)
{
    tav_shareinfo_read_part(TAV_PART_CAPTURE);
    const std::int32_t rear = tav_shareinfo_i32(TAV_OFF_REAR_CAM);
    printf("RearCameraStatus eRearCam = 0x%x\n", static_cast<unsigned>(rear));
    request_timed(s_rear_slot, rear);
    return rear;
}

int ParkModeStatus(void)
{
    printf("ParkModeStatus: parking mode begins after 10 seconds\n");
    // The parking notice has one picture; the slot keeps the rear-camera state like the others.
    request_timed(s_park_slot, tav_shareinfo_i32(TAV_OFF_REAR_CAM));
    return 0;
}
