// The recorder's events and keys turned into calls on the pages: the event handler's table,
// the routing of app-status events by the current main page, and the key path.
#include "le_codec.h"
#include "tav_carimpl.h"
#include "tav_dialog_mgr.h"
#include "tav_home.h"
#include "tav_hud.h"
#include "tav_screenshot.h"
#include "tav_ui_work.h"
#include "velox_lvgl_lock.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

std::atomic<int> page{1};

namespace
{

constexpr int KEY_EVENT_ID = 0x01010001;
constexpr int KEY_HOME = 102;

// The key event's parameters: one Linux input event in its 32-bit layout (16 bytes:
// seconds, microseconds, type, code, value). Decoded from the bytes, since the host's own
// struct input_event may be laid out differently.
constexpr std::size_t INPUT_EVENT_OFF_CODE = 10;  // u16
constexpr std::size_t INPUT_EVENT_OFF_VALUE = 12; // s32

struct KeyName {
    int code;
    const char *name;
};

constexpr KeyName s_key_names[] = {
    {28, "Enter"},  {102, "home"},  {103, "Up"},   {105, "Left"},   {106, "Right"},   {108, "Down"},
    {112, "macro"}, {116, "Power"}, {139, "Menu"}, {418, "zoomin"}, {419, "zoomout"},
};

const char *key_name(int code)
{
    for (const KeyName &k : s_key_names) {
        if (k.code == code) {
            return k.name;
        }
    }
    return "pevent->code";
}

int decode_code(const std::uint8_t *p)
{
    return le_get_u16(p + INPUT_EVENT_OFF_CODE);
}

int decode_value(const std::uint8_t *p)
{
    return le_get_i32(p + INPUT_EVENT_OFF_VALUE);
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

void app_status(int status)
{
    const int current = page.load();
    printf("page=%d\n", current);
    if (current == 1) {
        home_app_status(status);
    } else {
        hud_app_status(status);
    }
}

} // namespace

int tav_carimpl_event_handler(int iMsgID, void *, int)
{
    printf("velox_ui_msg  iMsgID = 0x%x \r\n", static_cast<unsigned>(iMsgID));
    switch (static_cast<std::uint32_t>(iMsgID)) {
    case 0x01030002:
    case 0x01030004:
    case 0x0103000A:
        sdcard_status(1); // no card
        break;
    case 0x01030003:
    case 0x01030007:
        sdcard_status(0); // no notice
        break;
    case 0x01030009:
    case 0x0103000B:
        sdcard_status(2); // card error
        break;
    case 0x0103000D:
        sdcard_status(4); // low storage
        break;
    case 0x0103000E:
    case 0x0103000F:
        sdcard_status(3); // card needs formatting
        break;
    case 0x01040003:
        app_status(1);
        break;
    case 0x01040004:
        app_status(0);
        break;
    case 0x01070001:
        start_recording(1); // emergency recording
        break;
    case 0x01070002:
        end_emergency();
        break;
    case 0x01070007:
    case 0x01070009:
        start_recording(0);
        break;
    case 0x01070008:
        stop_recording();
        break;
    case 0x0107000C:
        FatigueReminderStatus();
        break;
    case 0x01090001:
        update_mic(1);
        break;
    case 0x01090002:
        update_mic(0);
        break;
    case 0x0109000A:
        RearCameraStatus();
        break;
    case 0x010C000C:
        ParkModeStatus();
        break;
    case 0x010F0005:
        // Set before the opening is posted, so an app-status event right after already
        // goes to the HUD.
        page.store(0);
        tav_ui_open(WORK_ID_HUD);
        break;
    case 0x010F0006:
        page.store(1);
        tav_ui_open(WORK_ID_HOME);
        break;
    default:
        break;
    }
    return 0;
}

int tav_carimpl_key_handler(int iMsgID, void *param, int)
{
    if (iMsgID != KEY_EVENT_ID) {
        return 0;
    }
    const auto *event = static_cast<const std::uint8_t *>(param);
    const int code = decode_code(event);
    const int value = decode_value(event);
    printf("tav_carimpl_key_handler KEY_EVENT:%s %d \n", key_name(code), value);

    // The key reaches objects of the graphics library: hold its lock so that no timer run
    // of the main loop interleaves with the key, and keys stay in their order.
    LvglLockGuard lock;
    if (code == KEY_HOME) {
        tav_screenshot_capture(); // then handled like any other key
    }
    if (tav_mgr_dialog_key_handle(code, value) == 0) {
        return 0; // the dialog on screen took it
    }
    UiWorkKeyFn key = tav_ui_get_current_work_key_cb();
    if (key != nullptr) {
        key(code, value);
    }
    return 0;
}
