// Fuzz target of the receive path of the recorder's messages: one input is the bytes of one
// datagram, handed to the function the receive thread gives every datagram.
#include "fake_pages.h"
#include "fuzz_support.h"
#include "le_codec.h"
#include "tav_carimpl.h"
#include "tav_settings_test.h"
#include "tav_ui_msg_recv_velox.h"
#include "uimsg_receive.h"
#include "velox_lvgl_lock.h"
#include "velox_protocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::vector<int> s_registered;

struct Action {
    std::uint32_t id;
    const char *call;
};

// What the event handler calls on the pages for each identifier with an action, written out
// here from the dispatch table rather than taken from the code under test.
constexpr Action kActions[] = {
    {VELOX_EV_SD_NO_CARD, "sdcard_status 1"},    {VELOX_EV_SD_NO_CARD_2, "sdcard_status 1"},
    {VELOX_EV_SD_NO_CARD_3, "sdcard_status 1"},  {VELOX_EV_SD_OK, "sdcard_status 0"},
    {VELOX_EV_SD_OK_2, "sdcard_status 0"},       {VELOX_EV_SD_ERROR, "sdcard_status 2"},
    {VELOX_EV_SD_ERROR_2, "sdcard_status 2"},    {VELOX_EV_SD_LOW_STORAGE, "sdcard_status 4"},
    {VELOX_EV_SD_FORMAT, "sdcard_status 3"},     {VELOX_EV_SD_FORMAT_2, "sdcard_status 3"},
    {VELOX_EV_EMERG_START, "start_recording 1"}, {VELOX_EV_EMERG_END, "end_emergency"},
    {VELOX_EV_REC_START, "start_recording 0"},   {VELOX_EV_REC_START_2, "start_recording 0"},
    {VELOX_EV_REC_STOP, "stop_recording"},       {VELOX_EV_FATIGUE, "FatigueReminderStatus"},
    {VELOX_EV_MIC_ON, "update_mic 1"},           {VELOX_EV_MIC_OFF, "update_mic 0"},
    {VELOX_EV_REAR_CAM, "RearCameraStatus"},     {VELOX_EV_PARK_MODE, "ParkModeStatus"},
};

std::vector<std::string> expected_calls(std::uint32_t id, const UiMsgRecord &record, int page_before)
{
    if (id == VELOX_KEY_EVENT_ID) {
        const VeloxInputEvent event = velox_input_event_decode(record.bytes + IPC_MSGTOUI_OFF_PARAM);
        const int code = event.code;
        const int value = event.value;
        std::vector<std::string> calls;
        if (code == VELOX_KEY_HOME) {
            calls.emplace_back("tav_screenshot_capture");
        }
        calls.push_back("tav_mgr_dialog_key_handle " + std::to_string(code) + " " + std::to_string(value));
        return calls;
    }
    if (id == VELOX_EV_APP_ON || id == VELOX_EV_APP_OFF) {
        const char *who = page_before == 1 ? "home_app_status " : "hud_app_status ";
        return {who + std::to_string(id == VELOX_EV_APP_ON ? 1 : 0)};
    }
    for (const Action &a : kActions) {
        if (a.id == id) {
            return {a.call};
        }
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_support::start_lvgl();
    static fuzz_support::MemDisplay display;
    const std::string dir = fuzz_support::scratch_dir("uimsg_recv_fuzz");
    // The work manager reads the language setting when a page opens.
    Tav_Settings_SetPathsForTest((dir + "/settings").c_str(), FUZZ_SETTINGS_DEFAULTS);

    fake_pages::install();
    IPC_MsgToUI_RegisterMsgHandler(tav_ui_msg_recv_velox_dispatch);
    tav_carimpl_register_handlers();
    s_registered.resize(tav_ui_msg_recv_velox_list(nullptr, 0));
    tav_ui_msg_recv_velox_list(s_registered.data(), s_registered.size());
    return 0;
}

// The datagram goes through its length and length-word checks, then the dispatch through the
// handler list with the program's own handler table registered. The pages behind the handlers
// are stand-ins that log each call, so every call is checked against what the bytes ask for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    UiMsgRecord record{};
    std::memcpy(record.bytes, data, std::min(size, sizeof record.bytes));
    const bool well_formed = size >= IPC_MSGTOUI_HEADER_SIZE && size <= IPC_MSGTOUI_MAX_RECORD &&
                             le_get_u32(data + IPC_MSGTOUI_OFF_LENGTH) == size;
    const std::uint32_t id = size >= 8 ? le_get_u32(data + IPC_MSGTOUI_OFF_MSGID) : 0;
    const bool registered =
        std::find(s_registered.begin(), s_registered.end(), static_cast<int>(id)) != s_registered.end();
    const int page_before = page.load();
    const std::vector<std::string> expected =
        well_formed && registered ? expected_calls(id, record, page_before) : std::vector<std::string>{};

    const bool delivered = uimsg_deliver_record(record, size);

    if (delivered != well_formed) {
        std::fprintf(stderr, "datagram of %zu bytes: delivered %d, well formed %d\n", size, delivered,
                     well_formed);
        __builtin_trap();
    }
    const std::vector<std::string> calls = fake_pages::take();
    if (calls != expected) {
        std::fprintf(stderr, "id 0x%08x: %zu calls, %zu expected\n", static_cast<unsigned>(id), calls.size(),
                     expected.size());
        __builtin_trap();
    }
    if (well_formed && (id == VELOX_EV_PAGE_HUD || id == VELOX_EV_PAGE_HOME) &&
        page.load() != (id == VELOX_EV_PAGE_HUD ? 0 : 1)) {
        __builtin_trap(); // the page word follows the recorder's page choice
    }
    // The page openings the handlers posted run as the main loop would run them.
    velox_lvgl_timer_handler();
    return 0;
}
