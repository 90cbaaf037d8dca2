// The home work: the page its first show builds from the record, the date label, later shows,
// destroy and rebuild, and the icons of each refresh (the recorder's thread: home_threads_test.cpp).
#include "home_fixture.h"

#include "stdout_capture.h"

#include <string>

namespace home_test
{
namespace
{

// A fixed clock with the signature of std::time: the result is returned, and also stored when the
// pointer is not null.
std::time_t march_5_2024_070809(std::time_t *out)
{
    const std::time_t t = 1709622489; // 2024-03-05 07:08:09 UTC
    if (out != nullptr) {
        *out = t;
    }
    return t;
}

TEST_F(HomePage, AllZeroRecordStartState)
{
    // Zero in the ready field means no usable card, and zero in both resolution fields means full
    // HD.
    open_page(Record());
    EXPECT_EQ(picture_of(icon_sd), "D:icon_sd_out.png");
    EXPECT_EQ(picture_of(icon_mic), "D:icon_nomic.png");
    EXPECT_EQ(picture_of(icon_res), "D:icon_fhd.png");
    EXPECT_EQ(picture_of(icon_gps), "D:gps_off.png");
    EXPECT_EQ(picture_of(icon_wifi), "D:icon_nowifi.png");
    {
        // The slot's fields are read under its lock. The block ends before tick(), because a
        // std::mutex must not be locked twice by one thread.
        std::lock_guard<std::mutex> lock(sd_overlay.lock);
        EXPECT_EQ(sd_overlay.active, 1) << "no card: the notice is asked for";
        EXPECT_EQ(sd_overlay.value, 1);
    }
    // The first show has only asked for the notice; its object is there after this refresh.
    tick();
    EXPECT_TRUE(is_hidden(icon_rec.obj));
    EXPECT_TRUE(is_hidden(rec_time_label));
    EXPECT_NE(sd_overlay.obj, nullptr);
    // No language is set in this test, and the English picture is expected.
    EXPECT_EQ(picture_of(lv_obj_get_child(sd_overlay.obj, 0)), "D:nosd_en.png");
    edog_tick();
    // Alert type 0 calls for no alert.
    EXPECT_EQ(s_edog_slot.obj, nullptr);
    // The page's root is opaque dark red; the screen behind it is transparent.
    EXPECT_EQ(lv_obj_get_style_bg_opa(home_parent, LV_PART_MAIN), LV_OPA_COVER);
    // The colours are 16-bit values with 5 bits red, 6 green and 5 blue: 0x8000 is red 16 of 31,
    // 0xF800 is full red and 0xFFFF is white.
    EXPECT_EQ(lv_obj_get_style_bg_color(home_parent, LV_PART_MAIN).full, 0x8000);
    EXPECT_EQ(lv_obj_get_style_bg_opa(lv_scr_act(), LV_PART_MAIN), LV_OPA_TRANSP);
    EXPECT_EQ(lv_obj_get_style_text_color(rec_time_label, LV_PART_MAIN).full, 0xF800);
    EXPECT_EQ(lv_obj_get_style_text_color(date_time_label, LV_PART_MAIN).full, 0xFFFF);
}

TEST_F(HomePage, UsableCardAsksForNoNotice)
{
    open_page(Record::recording());
    EXPECT_EQ(picture_of(icon_sd), "D:icon_sd_in.png");
    // Held until the test body ends, which is before TearDown destroys the page.
    std::lock_guard<std::mutex> lock(sd_overlay.lock);
    EXPECT_EQ(sd_overlay.active, 0);
}

TEST_F(HomePage, DateLabelIsBlankUntilTheFirstTick)
{
    // Set before the page opens, so no real time can reach the label; TearDown puts the normal
    // source back.
    tav_home_set_time_source(march_5_2024_070809);
    open_page(Record::recording());
    // One space, not an empty text.
    EXPECT_EQ(label_text(date_time_label), " ");
    lv_timer_t *timer = find_timer(update_date_time);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->period, 1000u);
    // Runs the callback by hand in place of waiting a second. The expected text holds on a machine
    // in any time zone because the test environment sets TZ to UTC.
    update_date_time(timer);
    EXPECT_EQ(label_text(date_time_label), "2024/03/05 07:08:09");
}

TEST_F(HomePage, FirstShowSendsTheLayerSettingsOnce)
{
    // Capturing starts before the page opens, since the messages are read from standard output
    // during init and first show.
    StdoutCapture first;
    open_page(Record::recording());
    const std::string out = first.take();
    EXPECT_NE(out.find(">>ui_fifo_msg:SetColorKeyEn 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find(">>ui_fifo_msg:SetAlphaEn 0 187\n"), std::string::npos) << out;
    // The order counts as well: the colour key message has to come before the alpha message.
    EXPECT_LT(out.find("SetColorKeyEn 1"), out.find("SetAlphaEn 0 187"));
    EXPECT_NE(out.find("tav_ui_home_init \r\n"), std::string::npos);

    StdoutCapture again;
    tav_ui_home_hide();
    tav_ui_home_show();
    // Searches for the common prefix, so a layer message with other values would fail too.
    EXPECT_EQ(again.take().find("ui_fifo_msg"), std::string::npos);
}

TEST_F(HomePage, LaterShowsOnlyUnhideAndDestroyLetsTheNextShowBuildAgain)
{
    // Counted before the page exists, so that timers which are not the page's own drop out of the
    // comparisons.
    const int timers_before = timer_count();
    open_page(Record::recording());
    const std::uint32_t children = lv_obj_get_child_cnt(home_parent);
    EXPECT_EQ(children, 8u) << "date, four icons, indicator, time, Wi-Fi";
    // The three are the timers for the date, the icons and the speed camera.
    EXPECT_EQ(timer_count(), timers_before + 3);

    tav_ui_home_hide();
    EXPECT_TRUE(is_hidden(home_parent));
    EXPECT_EQ(timer_count(), timers_before + 3) << "the timers go on while hidden";
    tav_ui_home_show();
    EXPECT_FALSE(is_hidden(home_parent));
    EXPECT_EQ(lv_obj_get_child_cnt(home_parent), children);
    // A show that built again would double the timers and the children.
    EXPECT_EQ(timer_count(), timers_before + 3);

    tav_ui_home_destroy();
    // The globals must be null again, as they would otherwise point at deleted objects.
    EXPECT_EQ(home_parent, nullptr);
    EXPECT_EQ(icon_rec.obj, nullptr);
    // A timer left running would call back into a page that is gone.
    EXPECT_EQ(timer_count(), timers_before);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), 0u);

    tav_ui_home_init();
    EXPECT_EQ(lv_obj_get_child_cnt(home_parent), 0u) << "init makes an empty root";
    tav_ui_home_show();
    EXPECT_EQ(lv_obj_get_child_cnt(home_parent), children);
    EXPECT_EQ(timer_count(), timers_before + 3);
    EXPECT_NE(find_timer(update_icon), nullptr);
    EXPECT_NE(find_timer(read_edog_info), nullptr);
}

// The icons one refresh paints from the record.
struct IconCase {
    const char *name;
    // Changes a record that is otherwise a usable card and recording; the lambdas capture nothing,
    // so they convert to a plain function pointer.
    void (*fill)(Record &r);
    // The address of the global, not its value: the table is filled before a page exists, and each
    // test builds new icons.
    lv_obj_t **icon;
    const char *picture;
};
void PrintTo(const IconCase &c, std::ostream *os)
{
    *os << c.name;
}

const IconCase kIcons[] = {
    {"ResolutionFullHd", [](Record &) {}, &icon_res, "D:icon_fhd.png"},
    {"Resolution2k", [](Record &r) { r.set_i32(TAV_OFF_RES_2K, 1); }, &icon_res, "D:icon_2k.png"},
    {"Resolution4kWhatever2kSays",
     [](Record &r) {
         // Both fields are set, and 4K must win over 2K.
         r.set_i32(TAV_OFF_RES_4K, 1);
         r.set_i32(TAV_OFF_RES_2K, 1);
     },
     &icon_res, "D:icon_4k.png"},
    {"Resolution4kNotOneIsNot4k", [](Record &r) { r.set_i32(TAV_OFF_RES_4K, 2); }, &icon_res,
     "D:icon_fhd.png"},
    {"GpsStateOneIsOff", [](Record &r) { r.set_i32(TAV_OFF_GPS_STATE, 1); }, &icon_gps, "D:gps_off.png"},
    {"GpsStateTwoIsOn", [](Record &r) { r.set_i32(TAV_OFF_GPS_STATE, 2); }, &icon_gps, "D:gps_open.png"},
    {"SdBlockedShowsCardOutWithAUsableCard", [](Record &r) { r.set_i32(TAV_OFF_SD_BLOCKED, 1); }, &icon_sd,
     "D:icon_sd_out.png"},
    {"SdValueMinusOneIsAFault", [](Record &r) { r.set_i32(TAV_OFF_SD_VALUE, -1); }, &icon_sd,
     "D:icon_sd_out.png"},
    {"SdValueMinusTwoIsNoFault", [](Record &r) { r.set_i32(TAV_OFF_SD_VALUE, -2); }, &icon_sd,
     "D:icon_sd_in.png"},
    {"SdFaultByte", [](Record &r) { r.set_u8(TAV_OFF_SD_FAULT_B + 3, 1); }, &icon_sd, "D:icon_sd_out.png"},
    {"SdReadyTwoIsAFault", [](Record &r) { r.set_u8(TAV_OFF_SD_READY, 2); }, &icon_sd, "D:icon_sd_out.png"},
    {"WifiOn", [](Record &r) { r.set_i32(TAV_OFF_WIFI_ON, 1); }, &icon_wifi, "D:icon_wifi.png"},
    {"MicOn", [](Record &r) { r.set_i32(TAV_OFF_MIC_ON, 1); }, &icon_mic, "D:icon_mic.png"},
    {"MicOff", [](Record &) {}, &icon_mic, "D:icon_nomic.png"},
};

// Gives each icon case its own page, record file and settings folder.
class RefreshIcons : public HomePage, public ::testing::WithParamInterface<IconCase>
{
};

TEST_P(RefreshIcons, PictureFromTheRecord)
{
    // The page comes up with the opposite of each state, then one refresh reads the new record.
    Record start = Record::recording();
    // These three make resolution, GPS and Wi-Fi differ from the zero record, so the cases that
    // expect full HD or GPS off need a real change.
    start.set_i32(TAV_OFF_RES_4K, 1);
    start.set_i32(TAV_OFF_GPS_STATE, 2);
    start.set_i32(TAV_OFF_WIFI_ON, 1);
    open_page(start);
    tav_ui_home_hide(); // the refresh goes on while the page is hidden
    // Some cases expect what the start record already shows, such as Resolution4kWhatever2kSays or
    // MicOff. Another picture is put in first, so that they pass only if the refresh paints the
    // icon.
    if (std::string(GetParam().picture) == picture_of(*GetParam().icon)) {
        lv_img_set_src(*GetParam().icon, "D:none.png");
    }

    Record record = Record::recording();
    // The new record starts from recording() again, so 4K, GPS and Wi-Fi are back at zero unless
    // the case sets them.
    GetParam().fill(record);
    publish(record);
    tick();
    EXPECT_EQ(picture_of(*GetParam().icon), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Home, RefreshIcons, ::testing::ValuesIn(kIcons), CaseName());

} // namespace
} // namespace home_test
