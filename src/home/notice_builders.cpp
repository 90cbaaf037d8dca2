// Notice builders: each removes its notice and, when asked, builds it anew on the home page
// with the picture of its state in the voice language.
#include "home_page.h"
#include "tav_home.h"
#include "tav_settings.h"
#include "tav_ui_widgets.h"

namespace
{

constexpr lv_coord_t kBoxWidth = 186;
constexpr lv_coord_t kBoxHeight = 100;

// The Chinese or the other version of a picture, by the voice language.
const char *by_language(const char *chinese, const char *other)
{
    return Tav_Settings_GetAndCompStr("Camera.Menu.VoiceLanguage", "zh_CN") == 0 ? chinese : other;
}

void remove_notice(NoticeSlot &slot)
{
    if (slot.obj != nullptr) {
        lv_obj_del(slot.obj);
        slot.obj = nullptr;
    }
}

// A container on the home page holding one centred picture (none when picture is null).
// A 186 x 100 box is centred; a full-page notice is left where it is made.
lv_obj_t *build_notice(bool full_page, lv_opa_t bg_opa, const char *picture)
{
    if (home_parent == nullptr) {
        return nullptr;
    }
    lv_obj_t *box = lv_obj_create(home_parent);
    lv_obj_remove_style_all(box);
    if (full_page) {
        lv_obj_set_size(box, lv_pct(100), lv_pct(100));
    } else {
        lv_obj_set_size(box, kBoxWidth, kBoxHeight);
    }
    lv_obj_set_style_bg_opa(box, bg_opa, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    if (!full_page) {
        lv_obj_align(box, LV_ALIGN_CENTER, 0, 0);
    }
    lv_obj_t *img = lv_img_create(box);
    if (picture != nullptr) {
        lv_img_set_src(img, picture);
    }
    lv_obj_align(img, LV_ALIGN_CENTER, 0, 0);
    lv_obj_set_style_img_opa(img, LV_OPA_COVER, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT));
    return box;
}

} // namespace

void sdcard_overlay(int state)
{
    remove_notice(sd_overlay);
    if (state == 0) {
        return;
    }
    const char *picture = nullptr;
    switch (state) {
    case 1:
        picture = by_language("D:nosd_ch.png", "D:nosd_en.png");
        break;
    case 2:
        picture = by_language("D:sderror_ch.png", "D:sderror_en.png");
        break;
    case 3:
        picture = by_language("D:formatsd_ch.png", "D:formatsd_en.png");
        break;
    case 4:
        picture = by_language("D:LowStorageSd_ch.png", "D:LowStorageSd_en.png");
        break;
    default:
        break;
    }
    sd_overlay.obj = build_notice(false, LV_OPA_COVER, picture);
}

void home_show_overlay(int show)
{
    remove_notice(s_app_slot);
    if (show != 0) {
        s_app_slot.obj = build_notice(true, LV_OPA_COVER, "D:APP.png");
    }
}

void HomeRearCameraNotice(int state)
{
    remove_notice(s_rear_slot);
    if (s_rear_slot.active == 0) {
        return;
    }
    const char *picture = nullptr;
    if (state == 0) {
        picture = by_language("D:rear_disconn_ch.png", "D:rear_disconn_en.png");
    } else if (state == 2) {
        picture = by_language("D:rear_conn_ch.png", "D:rear_conn_en.png");
    }
    s_rear_slot.obj = build_notice(false, LV_OPA_TRANSP, picture);
}

void ParkModeNotice(void)
{
    remove_notice(s_park_slot);
    if (s_park_slot.active != 0) {
        s_park_slot.obj = build_notice(false, LV_OPA_TRANSP,
                                       by_language("D:enter_parkmode_ch.png", "D:enter_parkmode_en.png"));
    }
}

void FatigueReminderNotice(void)
{
    remove_notice(s_fatigue_slot);
    if (s_fatigue_slot.active != 0) {
        s_fatigue_slot.obj = build_notice(true, LV_OPA_COVER, "D:FatigueReminder.png");
    }
}
