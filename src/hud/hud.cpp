// HUD clock work: the clock row of digit pictures and its one-second timer, the app overlay
// driven by the recorder's app status, and the return to the home page when the app goes.
#include "tav_hud.h"

#include "tav_carimpl_page.h"
#include "tav_home.h"
#include "tav_notice_slot.h"
#include "tav_settings.h"
#include "tav_ui_page.h"
#include "tav_ui_widgets.h"
#include "tav_ui_work.h"

#include "lvgl/lvgl.h"

#include <cstdio>
#include <mutex>

namespace
{

constexpr std::uint16_t COLOR_HUD_BG = 0x0861; // near black
constexpr lv_coord_t CLOCK_W = 300;
constexpr lv_coord_t CLOCK_H = 120;
constexpr lv_coord_t CLOCK_GAP = 15;
constexpr std::uint32_t CLOCK_PERIOD_MS = 1000;

const char *const kDigitImages[10] = {
    "D:icon_b0.png", "D:icon_b1.png", "D:icon_b2.png", "D:icon_b3.png", "D:icon_b4.png",
    "D:icon_b5.png", "D:icon_b6.png", "D:icon_b7.png", "D:icon_b8.png", "D:icon_b9.png",
};
constexpr const char *COLON_IMAGE = "D:icon_colon.png";
constexpr const char *APP_IMAGE = "D:APP.png";

lv_obj_t *hud_root = nullptr;
lv_obj_t *clock_cont = nullptr;
lv_obj_t *h_ten = nullptr;
lv_obj_t *h_num = nullptr;
lv_obj_t *colon = nullptr;
lv_obj_t *m_ten = nullptr;
lv_obj_t *m_num = nullptr;
lv_timer_t *hud_timer = nullptr;

// The app overlay. Its lock guards active, shown, value and return_home; the recorder's
// thread may take it before the HUD exists (an app status right after the page event), so
// the slot has static storage and its lock lives as long as the process.
NoticeSlot s_hud_app_slot;
int return_home = 0;

void (*s_read_local_time)(std::tm *out) = nullptr;

bool read_local_time(std::tm *out)
{
    if (s_read_local_time != nullptr) {
        s_read_local_time(out);
        return true;
    }
    const std::time_t now = std::time(nullptr);
    return localtime_r(&now, out) != nullptr;
}

// Hours and minutes into the four digit pictures; the colon stays as it is.
void set_clock_digits()
{
    std::tm now{};
    if (!read_local_time(&now)) {
        return;
    }
    lv_img_set_src(h_ten, kDigitImages[now.tm_hour / 10 % 10]);
    lv_img_set_src(h_num, kDigitImages[now.tm_hour % 10]);
    lv_img_set_src(m_ten, kDigitImages[now.tm_min / 10 % 10]);
    lv_img_set_src(m_num, kDigitImages[now.tm_min % 10]);
}

// The home page's SD-card notice lies under the HUD's app picture only while the HUD is on
// screen. Once the HUD goes behind another page (the recorder may bring the home page back
// while the picture is up, and later app events then go to the home page), the notice is
// visible again: the home page believes it shown and would never build it anew, so a "no
// card" or "card error" warning must not stay hidden there.
void cover_sd_notice()
{
    lv_obj_t *sd_notice = sd_overlay.obj;
    if (sd_notice == nullptr) {
        return;
    }
    const bool hud_on_screen = hud_root != nullptr && !lv_obj_has_flag(hud_root, LV_OBJ_FLAG_HIDDEN);
    const bool cover = hud_on_screen && s_hud_app_slot.obj != nullptr;
    if (cover != lv_obj_has_flag(sd_notice, LV_OBJ_FLAG_HIDDEN)) {
        if (cover) {
            lv_obj_add_flag(sd_notice, LV_OBJ_FLAG_HIDDEN);
        } else {
            lv_obj_clear_flag(sd_notice, LV_OBJ_FLAG_HIDDEN);
        }
    }
}

void update_time(lv_timer_t *)
{
    set_clock_digits();
    TavLvglHudNoticeHandler();
}

void build_clock()
{
    lv_obj_set_style_bg_opa(lv_disp_get_scr_act(lv_disp_get_default()), LV_OPA_TRANSP, LV_PART_MAIN);
    lv_obj_set_style_bg_opa(hud_root, LV_OPA_COVER, LV_PART_MAIN);
    lv_obj_set_style_bg_color(hud_root, tav_color_rgb565(COLOR_HUD_BG), LV_PART_MAIN);

    clock_cont = lv_obj_create(hud_root);
    lv_obj_remove_style_all(clock_cont);
    lv_obj_set_size(clock_cont, CLOCK_W, CLOCK_H);
    lv_obj_align(clock_cont, LV_ALIGN_CENTER, 0, 0);
    lv_obj_set_flex_flow(clock_cont, LV_FLEX_FLOW_ROW);
    lv_obj_set_flex_align(clock_cont, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    lv_obj_set_style_pad_row(clock_cont, CLOCK_GAP, LV_PART_MAIN);
    lv_obj_set_style_pad_column(clock_cont, CLOCK_GAP, LV_PART_MAIN);

    h_ten = lv_img_create(clock_cont);
    h_num = lv_img_create(clock_cont);
    colon = lv_img_create(clock_cont);
    m_ten = lv_img_create(clock_cont);
    m_num = lv_img_create(clock_cont);
    set_clock_digits();
    lv_img_set_src(colon, COLON_IMAGE);
    for (lv_obj_t *img : {h_ten, h_num, colon, m_ten, m_num}) {
        lv_obj_set_style_align(img, LV_ALIGN_CENTER, LV_PART_MAIN);
    }
    hud_timer = lv_timer_create(update_time, CLOCK_PERIOD_MS, nullptr);
}

} // namespace

int tav_ui_hud_init(void)
{
    // "HUD" in capitals is the system's own text, relied on by log readers: keep it.
    std::puts("tav_ui_HUD_init \r");
    lv_obj_set_style_bg_opa(lv_disp_get_scr_act(lv_disp_get_default()), LV_OPA_TRANSP, LV_PART_MAIN);
    hud_root = ui_obj_create();
    lv_obj_set_style_bg_opa(hud_root, LV_OPA_TRANSP, LV_PART_MAIN);
    std::lock_guard<std::mutex> lock(s_hud_app_slot.lock);
    s_hud_app_slot.obj = nullptr;
    s_hud_app_slot.active = 0;
    return 0;
}

int tav_ui_hud_show(void)
{
    std::puts("tav_ui_hud_show \r");
    if (clock_cont == nullptr) {
        build_clock();
    }
    show_interface(hud_root);
    cover_sd_notice();
    return 0;
}

int tav_ui_hud_hide(void)
{
    std::puts("tav_ui_hud_hide \r");
    hide_interface(hud_root);
    cover_sd_notice();
    return 0;
}

int tav_ui_hud_destroy(void)
{
    std::puts("tav_ui_hud_destroy \r");
    hide_interface(hud_root);
    if (hud_timer != nullptr) {
        lv_timer_del(hud_timer);
        hud_timer = nullptr;
    }
    if (hud_root != nullptr) {
        lv_obj_del(hud_root); // with the clock row and the overlay
    }
    hud_root = nullptr;
    clock_cont = nullptr;
    h_ten = h_num = colon = m_ten = m_num = nullptr;
    s_hud_app_slot.obj = nullptr; // it went with the root
    cover_sd_notice();
    return 0;
}

int tav_ui_hud_key(int, int)
{
    return 0;
}

void tav_ui_hud_update_language(PosParms) {}

int hud_app_status(int status)
{
    std::lock_guard<std::mutex> lock(s_hud_app_slot.lock);
    if (status == 1) {
        s_hud_app_slot.shown = 0;
        s_hud_app_slot.value = 1;
        s_hud_app_slot.active = 1;
    } else {
        return_home = 1;
        s_hud_app_slot.value = 0;
        s_hud_app_slot.active = 0;
    }
    return 0;
}

void TavLvglHudNoticeHandler(void)
{
    std::lock_guard<std::mutex> lock(s_hud_app_slot.lock);
    if (s_hud_app_slot.active == 1) {
        if (s_hud_app_slot.shown != 0) {
            return;
        }
        s_hud_app_slot.shown = 1;
    } else {
        // With no request in force the removal runs at every tick.
        s_hud_app_slot.shown = 0;
    }
    hud_show_overlay(s_hud_app_slot.value);
}

void hud_show_overlay(int show)
{
    if (s_hud_app_slot.obj != nullptr) {
        lv_obj_del(s_hud_app_slot.obj);
        s_hud_app_slot.obj = nullptr;
    }
    if (show != 0) {
        // Made after the clock row, so it covers it; no colour set: the default white.
        lv_obj_t *overlay = lv_obj_create(hud_root);
        s_hud_app_slot.obj = overlay;
        lv_obj_remove_style_all(overlay);
        lv_obj_set_size(overlay, lv_pct(100), lv_pct(100));
        lv_obj_set_style_bg_opa(overlay, LV_OPA_COVER, LV_PART_MAIN);
        lv_obj_t *img = lv_img_create(overlay);
        lv_img_set_src(img, APP_IMAGE);
        lv_obj_align(img, LV_ALIGN_CENTER, 0, 0);
        lv_obj_set_style_img_opa(img, LV_OPA_COVER, LV_PART_MAIN);
        cover_sd_notice();
        return;
    }
    cover_sd_notice();
    if (return_home != 0) {
        return_home = 0;
        // A failed read of the setting counts as "not HUD": the user goes home.
        if (Tav_Settings_GetAndCompStr("Camera.Menu.ScreenSaver", "HUD") != 0) {
            page.store(1);
            tav_ui_open(WORK_ID_HOME);
        }
    }
}

void tav_ui_hud_set_time_source(void (*read_local_time_fn)(std::tm *out))
{
    s_read_local_time = read_local_time_fn;
}
