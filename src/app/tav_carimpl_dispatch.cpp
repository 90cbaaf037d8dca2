// The recorder's events and keys turned into calls on the pages: the event handler's table,
// the routing of app-status events by the current main page, and the key path.
#include "le_codec.h"
#include "tav_carimpl.h"
#include "tav_carimpl_pages.h"
#include "tav_dialog_mgr.h"
#include "tav_home.h"
#include "tav_hud.h"
#include "tav_screenshot.h"
#include "tav_ui_work.h"
#include "velox_lvgl_lock.h"
#include "velox_protocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace
{

int decode_code(const std::uint8_t *p)
{
    return le_get_u16(p + VELOX_INPUT_EVENT_OFF_CODE);
}

int decode_value(const std::uint8_t *p)
{
    return le_get_i32(p + VELOX_INPUT_EVENT_OFF_VALUE);
}

// Holds the graphics library's lock for one scope.
class LvglLockGuard
{
  public:
    LvglLockGuard()
    {
        velox_lvgl_lock();
    }
    ~LvglLockGuard()
    {
        velox_lvgl_unlock();
    }
    LvglLockGuard(const LvglLockGuard &) = delete;
    LvglLockGuard &operator=(const LvglLockGuard &) = delete;
};

const CarimplPages s_real_pages = {
    sdcard_status,
    home_app_status,
    hud_app_status,
    start_recording,
    stop_recording,
    end_emergency,
    FatigueReminderStatus,
    update_mic,
    RearCameraStatus,
    ParkModeStatus,
    tav_mgr_dialog_key_handle,
    tav_screenshot_capture,
};
std::atomic<const CarimplPages *> s_pages{&s_real_pages};

const CarimplPages &pages()
{
    return *s_pages.load();
}

void app_status(int status)
{
    const int current = page.load();
    printf("page=%d\n", current);
    if (current == 1) {
        pages().home_app_status(status);
    } else {
        pages().hud_app_status(status);
    }
}

void sd_notice(int state)
{
    pages().sdcard_status(state);
}
void recording_started(int kind)
{
    pages().start_recording(kind);
}
void emergency_ended(int)
{
    pages().end_emergency();
}
void recording_stopped(int)
{
    pages().stop_recording();
}
void fatigue_reminder(int)
{
    pages().FatigueReminderStatus();
}
void mic_changed(int on)
{
    pages().update_mic(on);
}
void rear_camera_changed(int)
{
    pages().RearCameraStatus();
}
void park_mode_changed(int)
{
    pages().ParkModeStatus();
}
void open_main_page(int state_id)
{
    // Set before the opening is posted, so an app-status event right after already goes to
    // the page that is coming.
    page.store(state_id == WORK_ID_HUD ? 0 : 1);
    tav_ui_open(state_id);
}

// One event the user interface acts on: the call it makes, with its fixed argument.
struct EventRoute {
    std::uint32_t id;
    void (*action)(int arg);
    int arg;
};

constexpr EventRoute s_routes[] = {
    {VELOX_EV_SD_NO_CARD, sd_notice, 1}, // no card
    {VELOX_EV_SD_NO_CARD_2, sd_notice, 1},
    {VELOX_EV_SD_NO_CARD_3, sd_notice, 1},
    {VELOX_EV_SD_OK, sd_notice, 0}, // no notice
    {VELOX_EV_SD_OK_2, sd_notice, 0},
    {VELOX_EV_SD_ERROR, sd_notice, 2}, // card error
    {VELOX_EV_SD_ERROR_2, sd_notice, 2},
    {VELOX_EV_SD_LOW_STORAGE, sd_notice, 4}, // low storage
    {VELOX_EV_SD_FORMAT, sd_notice, 3},      // card needs formatting
    {VELOX_EV_SD_FORMAT_2, sd_notice, 3},
    {VELOX_EV_APP_ON, app_status, 1},
    {VELOX_EV_APP_OFF, app_status, 0},
    {VELOX_EV_EMERG_START, recording_started, 1}, // emergency recording
    {VELOX_EV_EMERG_END, emergency_ended, 0},
    {VELOX_EV_REC_START, recording_started, 0},
    {VELOX_EV_REC_START_2, recording_started, 0},
    {VELOX_EV_REC_STOP, recording_stopped, 0},
    {VELOX_EV_FATIGUE, fatigue_reminder, 0},
    {VELOX_EV_MIC_ON, mic_changed, 1},
    {VELOX_EV_MIC_OFF, mic_changed, 0},
    {VELOX_EV_REAR_CAM, rear_camera_changed, 0},
    {VELOX_EV_PARK_MODE, park_mode_changed, 0},
    {VELOX_EV_PAGE_HUD, open_main_page, WORK_ID_HUD},
    {VELOX_EV_PAGE_HOME, open_main_page, WORK_ID_HOME},
};

// A route for an event that is never registered would never run.
constexpr bool every_route_registered()
{
    for (const EventRoute &route : s_routes) {
        bool found = false;
        for (const std::uint32_t id : velox_ui_event_ids) {
            found = found || id == route.id;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
static_assert(every_route_registered(), "an event with a route is missing from the registered events");

} // namespace

void tav_carimpl_set_pages(const CarimplPages *p)
{
    s_pages.store(p != nullptr ? p : &s_real_pages);
}

int tav_carimpl_event_handler(int iMsgID, void *, int)
{
    // The line is the log's own, its two blanks included: log readers match it as it is.
    printf("velox_ui_msg  iMsgID = 0x%x \r\n", static_cast<unsigned>(iMsgID));
    const auto id = static_cast<std::uint32_t>(iMsgID);
    for (const EventRoute &route : s_routes) {
        if (route.id == id) {
            route.action(route.arg);
            break;
        }
    }
    return 0;
}

int tav_carimpl_key_handler(int iMsgID, void *param, int)
{
    if (static_cast<std::uint32_t>(iMsgID) != VELOX_KEY_EVENT_ID) {
        return 0;
    }
    const auto *event = static_cast<const std::uint8_t *>(param);
    const int code = decode_code(event);
    const int value = decode_value(event);
    printf("tav_carimpl_key_handler KEY_EVENT:%s %d \n", velox_key_name(code), value);

    // The key reaches objects of the graphics library: hold its lock so that no timer run
    // of the main loop interleaves with the key, and keys stay in their order.
    LvglLockGuard lock;
    if (code == VELOX_KEY_HOME) {
        pages().tav_screenshot_capture(); // then handled like any other key
    }
    if (pages().tav_mgr_dialog_key_handle(code, value) == 0) {
        return 0; // the dialog on screen took it
    }
    UiWorkKeyFn key = tav_ui_get_current_work_key_cb();
    if (key != nullptr) {
        key(code, value);
    }
    return 0;
}
