// Fuzz target of the recorder's events and keys against the live home page, HUD, dialog
// manager and screenshot on an in-memory display, with the program's own handler table.
#include "fuzz_support.h"
#include "home_page.h"
#include "le_codec.h"
#include "tav_app_works.h"
#include "tav_carimpl.h"
#include "tav_dialog_mgr.h"
#include "tav_hud.h"
#include "tav_settings_test.h"
#include "tav_shareinfo.h"
#include "tav_ui_msg_recv_velox.h"
#include "tav_ui_work.h"
#include "uimsg_receive.h"
#include "velox_config.h"
#include "velox_lvgl_lock.h"
#include "velox_protocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kMaxSteps = 64;
constexpr std::uint32_t kStepMs = 250;

// Fields of the status record the pages read, as (offset, width).
struct Field {
    std::size_t off;
    int width;
};
constexpr Field kFields[] = {
    {TAV_OFF_SD_VALUE, 4},   {TAV_OFF_SD_READY, 1},   {TAV_OFF_SD_FAULT_A, 1}, {TAV_OFF_SD_FAULT_B, 1},
    {TAV_OFF_REAR_CAM, 4},   {TAV_OFF_MIC_ON, 4},     {TAV_OFF_REC_KIND, 4},   {TAV_OFF_SD_BLOCKED, 4},
    {TAV_OFF_GPS_STATE, 4},  {TAV_OFF_REC_SWITCH, 4}, {TAV_OFF_WIFI_ON, 4},    {TAV_OFF_EDOG_TYPE, 4},
    {TAV_OFF_EDOG_VALUE, 4}, {TAV_OFF_EDOG_LIMIT, 4}, {TAV_OFF_EDOG_SPEED, 4}, {TAV_OFF_RES_4K, 4},
    {TAV_OFF_RES_2K, 4},
};
constexpr std::int32_t kSmallValues[] = {0, 1, 2, 3, 4, -1, 5, 10, 60, 99, 100, 120, 999, 1000};

std::vector<int> s_registered;
std::uint8_t s_record[TAV_SHAREINFO_SIZE];
const std::string s_card_dir = VELOX_PATH("/mnt/mmc");

class Input
{
  public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const
    {
        return pos_ >= size_;
    }
    std::uint8_t u8()
    {
        return pos_ < size_ ? data_[pos_++] : 0;
    }
    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; i++) {
            v |= static_cast<std::uint32_t>(u8()) << (8 * i);
        }
        return v;
    }
    std::string text(std::size_t max)
    {
        const std::size_t n = u8() % (max + 1);
        std::string s;
        for (std::size_t i = 0; i < n && !empty(); i++) {
            const char c = static_cast<char>(u8());
            s.push_back(c == '\0' ? ' ' : c);
        }
        return s;
    }

  private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::time_t fixed_time(std::time_t *out)
{
    const std::time_t t = 1765000000;
    if (out != nullptr) {
        *out = t;
    }
    return t;
}

void fixed_local_time(std::tm *out)
{
    const std::time_t t = fixed_time(nullptr);
    gmtime_r(&t, out);
}

// Sends one record through the receive path, as the recorder's datagram would arrive.
void deliver(std::uint32_t id, const std::uint8_t *param, std::size_t param_len)
{
    UiMsgRecord record{};
    const std::size_t len = IPC_MSGTOUI_HEADER_SIZE + param_len;
    le_put_u32(record.bytes + IPC_MSGTOUI_OFF_LENGTH, static_cast<std::uint32_t>(len));
    le_put_u32(record.bytes + IPC_MSGTOUI_OFF_MSGID, id);
    if (param_len > 0) {
        std::memcpy(record.bytes + IPC_MSGTOUI_OFF_PARAM, param, param_len);
    }
    uimsg_deliver_record(record, len);
}

void run_main_loop(std::uint32_t ms)
{
    for (std::uint32_t t = 0; t < ms; t += kStepMs) {
        fuzz_support::advance_tick(kStepMs);
        velox_lvgl_timer_handler();
    }
}

// A dialog's key callback as a page would write one: Enter closes the dialog it belongs to.
int close_on_enter(int code, int value)
{
    if (code == VELOX_KEY_ENTER && value == VELOX_KEY_PRESS) {
        tav_mgr_dialog_delete(tav_mgr_dialog_get_current_type());
    }
    return 0;
}
int keep_on_timeout(DlgNode *, int, int)
{
    return 0;
}
int end_on_timeout(DlgNode *, int, int)
{
    return 1;
}

void step(Input &in)
{
    switch (in.u8() % 8) {
    case 0: { // an event the program listens to
        const std::uint8_t pick = in.u8();
        deliver(static_cast<std::uint32_t>(s_registered[pick % s_registered.size()]), nullptr, 0);
        break;
    }
    case 1: { // any identifier, parameters included
        const std::uint32_t id = in.u32();
        std::uint8_t param[16] = {};
        for (std::uint8_t &b : param) {
            b = in.u8();
        }
        deliver(id, param, sizeof param);
        break;
    }
    case 2: { // a key record: a key of the camera or any code; press, release, repeat or any value
        const std::uint8_t k = in.u8();
        const std::uint8_t v = in.u8();
        const std::uint16_t code = k < 0xF0 ? velox_key_names[k % std::size(velox_key_names)].code
                                            : static_cast<std::uint16_t>(in.u32());
        const std::int32_t value = v < 0xF0 ? v % 3 : static_cast<std::int32_t>(in.u32());
        std::uint8_t event[VELOX_INPUT_EVENT_SIZE] = {};
        velox_input_event_encode(event, {0, 0, 0, code, value});
        deliver(VELOX_KEY_EVENT_ID, event, sizeof event);
        break;
    }
    case 3: // time passes: the main loop runs its timers
        run_main_loop(kStepMs * (1 + in.u8() % 32));
        break;
    case 4: { // a field of the status record changes
        const Field &f = kFields[in.u8() % (sizeof kFields / sizeof kFields[0])];
        const std::uint8_t v = in.u8();
        const std::int32_t value = v < 0xE0 ? kSmallValues[v % (sizeof kSmallValues / sizeof kSmallValues[0])]
                                            : static_cast<std::int32_t>(in.u32());
        if (f.width == 1) {
            s_record[f.off] = static_cast<std::uint8_t>(value);
        } else {
            le_put_i32(s_record + f.off, value);
        }
        Tav_ShareInfo_Write(s_record);
        break;
    }
    case 5: { // a dialog request, as a page would queue one
        const int level = in.u8() % 5;
        const int type = in.u8() % (TAV_DLG_TYPE_COUNT + 1);
        const int style = in.u8() % 5;
        const std::uint8_t extra = in.u8();
        const std::uint8_t opa = in.u8();
        const int delay = (in.u8() % 8) * 250;
        const int duration = (in.u8() % 8) * 500;
        const std::uint8_t cbs = in.u8();
        const std::string user = in.text(60);
        const DlgTimeoutFn timeout = (cbs & 3) == 0   ? nullptr
                                     : (cbs & 3) == 1 ? keep_on_timeout
                                                      : end_on_timeout;
        const DlgKeyFn key = (cbs & 4) != 0 ? close_on_enter : nullptr;
        velox_lvgl_lock();
        tav_mgr_dialog_node_create(level, type, style, (cbs & 8) != 0 ? nullptr : user.c_str(), extra, opa,
                                   static_cast<int>(in.u8()) - 1, delay, duration, 0, timeout, key);
        velox_lvgl_unlock();
        break;
    }
    case 6: { // a dialog is deleted
        const int type = in.u8() % (TAV_DLG_TYPE_COUNT + 1);
        velox_lvgl_lock();
        tav_mgr_dialog_delete(type);
        velox_lvgl_unlock();
        break;
    }
    default: // the main loop runs once without time passing
        velox_lvgl_timer_handler();
        break;
    }
}

// Every input starts on a new home page with no dialog, an empty record and no screenshot.
void start_over()
{
    velox_lvgl_lock();
    tav_mgr_dialog_stop();
    for (int type = 0; type < TAV_DLG_TYPE_COUNT; type++) {
        tav_mgr_dialog_delete(type);
    }
    tav_mgr_dialog_schedule();
    tav_ui_destroy_all();
    velox_lvgl_unlock();
    velox_lvgl_timer_handler(); // posted calls of the last input
    std::memset(s_record, 0, sizeof s_record);
    Tav_ShareInfo_Write(s_record);
    std::memset(shareInfo, 0, sizeof shareInfo);
    tav_home_reset_state();
    page.store(1);
    velox_lvgl_lock();
    tav_ui_go_home();
    tav_mgr_dialog_start();
    velox_lvgl_unlock();
    velox_lvgl_timer_handler();
}

int count_objects(lv_obj_t *obj)
{
    int n = 1;
    const std::uint32_t children = lv_obj_get_child_cnt(obj);
    for (std::uint32_t i = 0; i < children; i++) {
        n += count_objects(lv_obj_get_child(obj, static_cast<std::int32_t>(i)));
    }
    return n;
}

int count_timers()
{
    int n = 0;
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
        n++;
    }
    return n;
}

// What a new home page leaves in the graphics library: its objects on the screen and the top
// layer, and the timers. Every input starts from the same; more means an earlier input left
// objects or timers behind that no destroy removed.
struct Footprint {
    int objects = 0;
    int timers = 0;
    bool operator==(const Footprint &) const = default;
};
Footprint footprint()
{
    return {count_objects(lv_scr_act()) + count_objects(lv_layer_top()), count_timers()};
}
Footprint s_fresh;

void remove_screenshots()
{
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(s_card_dir, ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_support::start_lvgl();
    static fuzz_support::MemDisplay display;
    const std::string dir = fuzz_support::scratch_dir("home_dispatch_fuzz");
    Tav_Settings_SetPathsForTest((dir + "/settings").c_str(), FUZZ_SETTINGS_DEFAULTS);
    tav_shareinfo_set_path((dir + "/tav_shareinfo").c_str());
    Tav_ShareInfo_Open(0); // this target plays the recorder, the record's owner
    tav_home_set_time_source(fixed_time);
    tav_ui_hud_set_time_source(fixed_local_time);
    // The screenshot's folder on the card, inside the build's relocated root.
    std::filesystem::create_directories(s_card_dir);

    tav_ui_work_set_table(tav_app_work_table());
    IPC_MsgToUI_RegisterMsgHandler(tav_ui_msg_recv_velox_dispatch);
    tav_carimpl_register_handlers();
    s_registered.resize(tav_ui_msg_recv_velox_list(nullptr, 0));
    tav_ui_msg_recv_velox_list(s_registered.data(), s_registered.size());
    start_over();
    s_fresh = footprint();
    return 0;
}

// One input is a sequence of steps (events by registered or any identifier, key records, time
// passing with the main loop's timer runs, status-record changes, dialog requests and
// deletions). Every input starts from a freshly built home page. Built with AddressSanitizer,
// a graphics object used after its deletion is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    start_over();
    const Footprint now = footprint();
    if (!(now == s_fresh)) {
        std::fprintf(stderr, "new home page: %d objects and %d timers, %d and %d at the first\n", now.objects,
                     now.timers, s_fresh.objects, s_fresh.timers);
        __builtin_trap();
    }
    Input in(data, size);
    for (std::size_t n = 0; n < kMaxSteps && !in.empty(); n++) {
        step(in);
    }
    // Whatever the steps left behind is drawn and its timers run once more.
    run_main_loop(kStepMs);
    remove_screenshots();
    return 0;
}
