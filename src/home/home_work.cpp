// The home work: its six callbacks, the page layout, the start state read from the status
// record, the date label and the three one-second timers.
#include "home_page.h"
#include "tav_carimpl_cmd.h"
#include "tav_home.h"
#include "tav_shareinfo.h"
#include "tav_ui_page.h"
#include "tav_ui_widgets.h"

#include <cstdio>

// Splits the page's life in two: init makes only an empty root, and the first show fills it with
// widgets and starts the timers. Later shows just reveal the root. Init must therefore precede
// show, because the widgets are created on home_parent. Other files draw through the globals
// below, where null means that the object does not exist. Destroy deletes the objects, stops the
// timers and clears these pointers, so another init and show can build the page again.
lv_obj_t *home_parent = nullptr;
lv_obj_t *date_time_label = nullptr;
lv_obj_t *icon_sd = nullptr;
lv_obj_t *icon_mic = nullptr;
lv_obj_t *icon_res = nullptr;
lv_obj_t *icon_gps = nullptr;
lv_obj_t *icon_wifi = nullptr;
lv_obj_t *rec_time_label = nullptr;
int resolution = 1;

NoticeSlot s_app_slot;
NoticeSlot sd_overlay;
NoticeSlot s_rear_slot;
NoticeSlot s_edog_slot;
NoticeSlot icon_rec;
NoticeSlot s_park_slot;
NoticeSlot s_fatigue_slot;

namespace
{

constexpr std::uint32_t kTickMs = 1000;

// Set once the widgets exist and cleared by destroy. Without it every show would add a second set
// of widgets and timers, and the handles of the first timers would be lost.
int bInitialized = 0;
lv_timer_t *date_timer = nullptr;
lv_timer_t *rec_timer = nullptr;
lv_timer_t *edog_timer = nullptr;

std::time_t (*s_now)(std::time_t *) = std::time;

// The slots in the order of their creation at init.
NoticeSlot *const kSlots[] = {&s_app_slot, &sd_overlay,  &s_rear_slot,   &s_edog_slot,
                              &icon_rec,   &s_park_slot, &s_fatigue_slot};

// The image starts without a picture. Callers store the result in its global before calling the
// matching update function, which does nothing while that global is null. With a right-hand
// alignment a negative x moves inwards: -8 leaves 8 pixels to the edge.
lv_obj_t *create_icon(lv_align_t align, lv_coord_t x, lv_coord_t y)
{
    lv_obj_t *icon = lv_img_create(home_parent);
    lv_obj_align(icon, align, x, y);
    return icon;
}

// Takes the handle by reference to null it, so a repeated destroy does not delete the timer twice.
void delete_timer(lv_timer_t *&timer)
{
    if (timer != nullptr) {
        lv_timer_del(timer);
        timer = nullptr;
    }
}

void build_page(void)
{
    lv_obj_set_style_bg_opa(lv_scr_act(), LV_OPA_TRANSP, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_bg_opa(home_parent, LV_OPA_COVER, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_bg_color(home_parent, lv_color_hex(0x800000),
                              tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));

    // The recorder keys this colour out of the user-interface layer and blends the rest.
    tav_carimpl_SetColorKeyEn(1);
    tav_carimpl_SetAlphaEn(0, 187);

    date_time_label = lv_label_create(home_parent);
    lv_label_set_text(date_time_label, " ");
    lv_obj_set_style_text_opa(date_time_label, LV_OPA_COVER, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_set_style_text_color(date_time_label, lv_color_white(),
                                tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_align(date_time_label, LV_ALIGN_BOTTOM_LEFT, 5, -10);
    // The label travels as the timer's user data, so it must exist as long as the timer can fire.
    // It stays blank until the first tick, one second later.
    date_timer = lv_timer_create(update_date_time, kTickMs, date_time_label);

    // Must come before the icons: it refreshes the record they read and sets the resolution that
    // update_res draws.
    init_status();

    icon_sd = create_icon(LV_ALIGN_TOP_RIGHT, -8, 8);
    // Both fields are copied under one lock, so they describe the same moment; the lock is
    // released before any drawing or notice request.
    std::int32_t sd_blocked = 0;
    int sd_ready = 0;
    {
        std::lock_guard<std::mutex> lock(shareInfoLock);
        sd_blocked = tav_rec_i32(shareInfo, TAV_OFF_SD_BLOCKED);
        sd_ready = tav_rec_u8(shareInfo, TAV_OFF_SD_READY);
    }
    // A blocked card counts as out without asking CheckSdCardStatus; otherwise a non-zero result
    // from that call means out.
    if (sd_blocked != 0) {
        update_sd_card(1);
    } else {
        update_sd_card(CheckSdCardStatus() != 0 ? 1 : 0);
    }
    // State 1 selects the "nosd" picture. The request is only stored here; the notice handler
    // builds it from a refresh tick.
    if (sd_ready == 0) {
        sdcard_status(1);
    }

    icon_mic = create_icon(LV_ALIGN_TOP_RIGHT, -36, 8);
    update_mic_icon(tav_shareinfo_i32(TAV_OFF_MIC_ON));

    icon_res = create_icon(LV_ALIGN_TOP_RIGHT, -58, 13);
    update_res(resolution);

    icon_gps = create_icon(LV_ALIGN_TOP_RIGHT, -98, 7);
    // A state of 2 or more counts as on; 0 and 1 both give the off picture. update_icon applies
    // the same threshold.
    update_gps(tav_shareinfo_i32(TAV_OFF_GPS_STATE) > 1 ? 1 : 0);

    // No picture until the first refresh decides whether it shows.
    icon_rec.obj = create_icon(LV_ALIGN_TOP_LEFT, 8, 13);

    rec_time_label = lv_label_create(home_parent);
    lv_label_set_text(rec_time_label, " ");
    lv_obj_set_style_text_color(rec_time_label, lv_color_hex(0xFF0000),
                                tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    lv_obj_align(rec_time_label, LV_ALIGN_TOP_LEFT, 30, 13);
    // This timer also drives update_rec and the notice handler, so no notice appears or counts
    // down without it. update_rec counts before it prints: a count of 0 first shows as "00:01".
    rec_timer = lv_timer_create(update_icon, kTickMs, nullptr);

    icon_wifi = create_icon(LV_ALIGN_RIGHT_MID, -8, 0);
    update_wifi(tav_shareinfo_i32(TAV_OFF_WIFI_ON));

    edog_timer = lv_timer_create(read_edog_info, kTickMs, nullptr);
}

} // namespace

void tav_home_set_time_source(std::time_t (*now)(std::time_t *))
{
    s_now = now != nullptr ? now : std::time;
}

// Leaves the slots' objects alone, which is why the page must be gone first. home_rec_reset takes
// the lock of icon_rec itself, so it runs after the loop has released it.
void tav_home_reset_state(void)
{
    for (NoticeSlot *slot : kSlots) {
        std::lock_guard<std::mutex> lock(slot->lock);
        slot->active = 0;
        slot->shown = 0;
        slot->value = 0;
        slot->ticks = 0;
    }
    resolution = 1;
    home_rec_reset();
}

int tav_ui_home_init(void)
{
    puts("tav_ui_home_init \r");
    lv_obj_set_style_bg_opa(lv_scr_act(), LV_OPA_TRANSP, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    home_parent = ui_obj_create();
    lv_obj_set_style_bg_opa(home_parent, LV_OPA_TRANSP, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    // The slots' mutexes live for the whole process; only their objects are reset here.
    for (NoticeSlot *slot : kSlots) {
        slot->obj = nullptr;
    }
    return 0;
}

int tav_ui_home_show(void)
{
    puts("tav_ui_home_show \r");
    if (bInitialized == 0) {
        build_page();
    }
    show_interface(home_parent);
    bInitialized = 1;
    return 0;
}

int tav_ui_home_hide(void)
{
    puts("tav_ui_home_hide \r");
    // The timers go on: the refresh, the notices' countdowns and the speed-camera alert.
    hide_interface(home_parent);
    return 0;
}

int tav_ui_home_destroy(void)
{
    puts("tav_ui_home_destroy \r");
    hide_interface(home_parent);
    if (home_parent != nullptr) {
        // Takes the labels, icons and notices built on the root with it, so their pointers are
        // only nulled below. The timers can go afterwards because their callbacks run on this same
        // main loop and cannot fire in between.
        lv_obj_del(home_parent);
        home_parent = nullptr;
    }
    delete_timer(rec_timer);
    delete_timer(date_timer);
    delete_timer(edog_timer);
    // The speed-camera alert lies on the active screen, not under home_parent.
    if (s_edog_slot.obj != nullptr) {
        lv_obj_del(s_edog_slot.obj);
    }
    date_time_label = nullptr;
    icon_sd = nullptr;
    icon_mic = nullptr;
    icon_res = nullptr;
    icon_gps = nullptr;
    icon_wifi = nullptr;
    rec_time_label = nullptr;
    for (NoticeSlot *slot : kSlots) {
        slot->obj = nullptr;
    }
    bInitialized = 0;
    return 0;
}

int tav_ui_home_key(int, int)
{
    return 0;
}

void tav_ui_home_update_language(PosParms) {}

// update_icon repeats these reads at each tick except the recording switch. After this start
// value, the recording flag follows the recorder's events.
void init_status(void)
{
    tav_shareinfo_read_part(TAV_PART_STORAGE);
    tav_shareinfo_read_part(TAV_PART_REC_SWITCH);
    tav_shareinfo_read_part(TAV_PART_RECORDING);
    tav_shareinfo_read_part(TAV_PART_GPS);
    tav_shareinfo_read_part(TAV_PART_NETWORK);
    tav_shareinfo_read_part(TAV_PART_CAPTURE);
    tav_shareinfo_read_part(TAV_PART_VIDEO);

    // The flag starts at 1 (recording); only a recorder that says it is not recording
    // stops the indicator here.
    if (tav_shareinfo_i32(TAV_OFF_REC_SWITCH) == 0) {
        home_rec_set_stopped();
    }
    resolution = tav_shareinfo_resolution_code();
}

void update_date_time(lv_timer_t *timer)
{
    auto *label = static_cast<lv_obj_t *>(timer->user_data);
    const std::time_t now = s_now(nullptr);
    struct tm local {
    };
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as "2024/01".
    char text[64];
    // NOLINTNEXTLINE(cert-err33-c) six ints fit in 64 bytes
    snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // LVGL copies the text, so the buffer may end with this call.
    lv_label_set_text(label, text);
}
