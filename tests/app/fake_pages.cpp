// Stand-ins for the pages, the dialog manager and the screenshot that log every call.
#include "fake_pages.h"

#include "tav_carimpl_pages.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace
{

std::mutex s_lock;
std::vector<std::string> s_calls;
std::atomic<bool> s_dialog_takes_keys{false};

void log(const std::string &line)
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_calls.push_back(line);
}

// 0 means a dialog took the key and 1 lets it go on to the shown work, the reverse of the flag.
int tav_mgr_dialog_key_handle(int code, int value)
{
    log("tav_mgr_dialog_key_handle " + std::to_string(code) + " " + std::to_string(value));
    return s_dialog_takes_keys.load() ? 0 : 1;
}

void tav_screenshot_capture(void)
{
    log("tav_screenshot_capture");
}

int start_recording(int kind)
{
    log("start_recording " + std::to_string(kind));
    return 0;
}
void stop_recording(void)
{
    log("stop_recording");
}
int end_emergency(void)
{
    log("end_emergency");
    return 0;
}
void update_mic(int on)
{
    log("update_mic " + std::to_string(on));
}
void sdcard_status(int state)
{
    log("sdcard_status " + std::to_string(state));
}
int home_app_status(int status)
{
    log("home_app_status " + std::to_string(status));
    return status;
}
int hud_app_status(int status)
{
    log("hud_app_status " + std::to_string(status));
    return 0;
}
void FatigueReminderStatus(void)
{
    log("FatigueReminderStatus");
}
int RearCameraStatus(void)
{
    log("RearCameraStatus");
    return 0;
}
int ParkModeStatus(void)
{
    log("ParkModeStatus");
    return 0;
}

// The entries are matched by position, so their order must follow the fields of CarimplPages.
// Several share a signature, such as sdcard_status and update_mic, and swapping those would still
// compile.
const CarimplPages s_fake_pages = {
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

} // namespace

std::vector<std::string> fake_pages::take()
{
    std::lock_guard<std::mutex> lock(s_lock);
    // Reading and emptying happen under one lock, so a call logged meanwhile by another thread is
    // neither lost nor returned twice.
    return std::exchange(s_calls, {});
}

void fake_pages::set_dialog_takes_keys(bool takes)
{
    s_dialog_takes_keys.store(takes);
}

void fake_pages::install()
{
    tav_carimpl_set_pages(&s_fake_pages);
}

void fake_pages::uninstall()
{
    tav_carimpl_set_pages(nullptr);
}
