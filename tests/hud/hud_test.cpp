// The HUD clock work on an in-memory display: the clock row and its tick, show/hide/destroy,
// the app overlay with its once-per-request rebuild, the SD-card notice it hides, and the
// way home by the screen-saver setting.
//
// The work manager, the current page and the home page's SD-card notice are the real ones
// (no work table is given, so an opening the HUD asks for stays in the request word, where
// the test reads it); the settings store is a real one in this test's folder.
#include "tav_hud.h"

#include "tav_carimpl_page.h"
#include "tav_home.h"
#include "tav_settings.h"
#include "tav_settings_test.h"
#include "tav_ui_work.h"

#include "folder_drive.h"
#include "lvgl_test_support.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The works the HUD asked the work manager to open since the last call (at most the last one:
// a request overrides the one before it).
std::vector<int> take_opened()
{
    const int requested = lvgl_open_stateID.exchange(WORK_ID_NONE);
    return requested == WORK_ID_NONE ? std::vector<int>{} : std::vector<int>{requested};
}

namespace fs = std::filesystem;

std::tm g_now{};

void fake_local_time(std::tm *out)
{
    *out = g_now;
}

void set_clock(int hour, int minute)
{
    g_now.tm_hour = hour;
    g_now.tm_min = minute;
}

class Hud : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A store of its own per test: ctest runs the tests in parallel processes.
        const fs::path dir =
            fs::path(TEST_WORK_DIR) /
            (std::string("hud_settings_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        ASSERT_EQ(Tav_Settings_SetPathsForTest(dir.c_str(), VELOX_TEST_SETTINGS_DEFAULTS), 0);
        // Drive D: without pictures: what is drawn does not depend on the staged asset tree.
        const fs::path pics = fs::path(TEST_WORK_DIR) / "hud_no_pictures";
        fs::create_directories(pics);
        test_drive::install('D', pics);
        display_ = std::make_unique<lvgl_test::MemDisplay>();
        tav_ui_hud_set_time_source(fake_local_time);
        set_clock(9, 5);
        take_opened();
        page = 0;
        hud_app_status(0); // no app request in force
        sd_overlay.obj = nullptr;
        tav_ui_hud_init();
        tav_ui_hud_show();
        take_opened();
    }
    void TearDown() override
    {
        tav_ui_hud_destroy();
        tav_ui_hud_set_time_source(nullptr);
        if (sd_overlay.obj != nullptr) {
            lv_obj_del(sd_overlay.obj);
            sd_overlay.obj = nullptr;
        }
        display_.reset();
        test_drive::uninstall();
        Tav_Settings_SetPathsForTest(nullptr, nullptr);
    }

    static lv_obj_t *root()
    {
        lv_obj_t *scr = lv_disp_get_scr_act(lv_disp_get_default());
        return lv_obj_get_child(scr, static_cast<int32_t>(lv_obj_get_child_cnt(scr)) - 1);
    }
    static lv_obj_t *clock_row()
    {
        return lv_obj_get_child(root(), 0);
    }
    // The app overlay, or null.
    static lv_obj_t *overlay()
    {
        return lv_obj_get_child_cnt(root()) > 1 ? lv_obj_get_child(root(), 1) : nullptr;
    }
    // The five pictures of the clock row, left to right.
    static std::vector<std::string> row()
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < lv_obj_get_child_cnt(clock_row()); i++) {
            const void *src = lv_img_get_src(lv_obj_get_child(clock_row(), static_cast<int32_t>(i)));
            out.emplace_back(src != nullptr ? static_cast<const char *>(src) : "");
        }
        return out;
    }
    static void tick()
    {
        lvgl_test::run_for(1000);
    }

    std::unique_ptr<lvgl_test::MemDisplay> display_;
};

std::vector<std::string> pictures(const char *digits)
{
    std::vector<std::string> out;
    for (const char *d = digits; *d != '\0'; d++) {
        out.push_back(*d == ':' ? "D:icon_colon.png" : std::string("D:icon_b") + *d + ".png");
    }
    return out;
}

TEST_F(Hud, TheClockRowIsCentredOnANearBlackPage)
{
    EXPECT_EQ(lv_obj_get_style_bg_color(root(), LV_PART_MAIN).full, 0x0861);
    EXPECT_EQ(lv_obj_get_style_bg_opa(root(), LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_bg_opa(lv_disp_get_scr_act(lv_disp_get_default()), LV_PART_MAIN),
              LV_OPA_TRANSP);
    lv_obj_update_layout(root());
    lv_area_t a;
    lv_obj_get_coords(clock_row(), &a);
    EXPECT_EQ(lv_area_get_width(&a), 300);
    EXPECT_EQ(lv_area_get_height(&a), 120);
    EXPECT_EQ(a.x1, 10);
    EXPECT_EQ(a.y1, 26);
    EXPECT_EQ(lv_obj_get_style_flex_flow(clock_row(), LV_PART_MAIN), LV_FLEX_FLOW_ROW);
    EXPECT_EQ(lv_obj_get_style_pad_column(clock_row(), LV_PART_MAIN), 15);
    EXPECT_EQ(lv_obj_get_style_pad_row(clock_row(), LV_PART_MAIN), 15);
    EXPECT_EQ(row(), pictures("09:05"));

    display_->refresh();
    EXPECT_EQ(display_->pixel(0, 0), 0x0861);
    EXPECT_EQ(display_->pixel(319, 171), 0x0861);
}

struct ClockCase {
    int hour;
    int minute;
    const char *shown;
};

TEST_F(Hud, EachTickShowsTheHoursAndMinutes)
{
    const ClockCase cases[] = {
        {9, 5, "09:05"}, {23, 59, "23:59"}, {0, 0, "00:00"}, {12, 30, "12:30"}, {20, 48, "20:48"},
    };
    for (const ClockCase &c : cases) {
        set_clock(c.hour, c.minute);
        tick();
        EXPECT_EQ(row(), pictures(c.shown)) << c.shown;
    }
    // The clock keeps ticking while the HUD is hidden behind another work.
    tav_ui_hud_hide();
    set_clock(7, 41);
    tick();
    EXPECT_EQ(row(), pictures("07:41"));
}

int timers_with_period(uint32_t period)
{
    int n = 0;
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
        n += t->period == period ? 1 : 0;
    }
    return n;
}

TEST_F(Hud, AShowAfterHideKeepsTheClockAndItsTimer)
{
    lv_obj_t *built = clock_row();
    const int timers = timers_with_period(1000);
    tav_ui_hud_hide();
    EXPECT_TRUE(lv_obj_has_flag(root(), LV_OBJ_FLAG_HIDDEN));
    tav_ui_hud_show();
    EXPECT_FALSE(lv_obj_has_flag(root(), LV_OBJ_FLAG_HIDDEN));
    EXPECT_EQ(clock_row(), built);
    EXPECT_EQ(lv_obj_get_child_cnt(root()), 1u);
    EXPECT_EQ(timers_with_period(1000), timers);

    // Destroy takes the page and its timer; the next show after init builds them again.
    const uint32_t screen_children = lv_obj_get_child_cnt(lv_disp_get_scr_act(lv_disp_get_default()));
    tav_ui_hud_destroy();
    EXPECT_EQ(timers_with_period(1000), timers - 1);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_disp_get_scr_act(lv_disp_get_default())), screen_children - 1);
    tav_ui_hud_init();
    tav_ui_hud_show();
    EXPECT_EQ(timers_with_period(1000), timers);
    EXPECT_EQ(row(), pictures("09:05"));
}

int g_overlays_deleted;

void count_delete(lv_event_t *)
{
    g_overlays_deleted++;
}

TEST_F(Hud, AnAppStatus1PutsThePictureUpOncePerRequest)
{
    g_overlays_deleted = 0;
    hud_app_status(1);
    EXPECT_EQ(overlay(), nullptr); // not before the next tick
    tick();
    lv_obj_t *first = overlay();
    ASSERT_NE(first, nullptr);
    lv_obj_add_event_cb(first, count_delete, LV_EVENT_DELETE, nullptr);
    EXPECT_EQ(lv_obj_get_style_bg_opa(first, LV_PART_MAIN), LV_OPA_COVER);
    lv_obj_t *img = lv_obj_get_child(first, 0);
    EXPECT_STREQ(static_cast<const char *>(lv_img_get_src(img)), "D:APP.png");
    display_->refresh();
    EXPECT_EQ(display_->pixel(0, 0), 0xFFFF); // white under the (here missing) picture

    for (int i = 0; i < 10; i++) {
        tick();
    }
    EXPECT_EQ(overlay(), first);
    EXPECT_EQ(g_overlays_deleted, 0);

    // A second status 1 rebuilds it once.
    hud_app_status(1);
    tick();
    EXPECT_EQ(g_overlays_deleted, 1);
    lv_obj_t *second = overlay();
    ASSERT_NE(second, nullptr);
    lv_obj_add_event_cb(second, count_delete, LV_EVENT_DELETE, nullptr);
    for (int i = 0; i < 10; i++) {
        tick();
    }
    EXPECT_EQ(g_overlays_deleted, 1);
    EXPECT_TRUE(take_opened().empty());
}

TEST_F(Hud, AStatus1BeforeInitRebuildsThePictureAtEveryTickUntilAStatus0)
{
    tav_ui_hud_destroy();
    hud_app_status(1); // after the page event, before the HUD's init
    tav_ui_hud_init();
    tav_ui_hud_show();
    g_overlays_deleted = 0;
    for (int i = 0; i < 3; i++) {
        tick();
        ASSERT_NE(overlay(), nullptr) << "tick " << i;
        lv_obj_add_event_cb(overlay(), count_delete, LV_EVENT_DELETE, nullptr);
    }
    tick();
    EXPECT_EQ(g_overlays_deleted, 3);
    EXPECT_NE(overlay(), nullptr);
    hud_app_status(0);
    tick();
    EXPECT_EQ(overlay(), nullptr);
}

struct GoHomeCase {
    const char *screen_saver; // null: the setting is missing
    bool goes_home;
};

TEST_F(Hud, AStatus0RemovesThePictureAndGoesHomeUnlessTheScreenSaverIsTheHud)
{
    const GoHomeCase cases[] = {{"HUD", false}, {"OFF", true}, {"hud", true}, {nullptr, true}};
    for (const GoHomeCase &c : cases) {
        SCOPED_TRACE(c.screen_saver != nullptr ? c.screen_saver : "(missing)");
        if (c.screen_saver != nullptr) {
            ASSERT_EQ(Tav_Settings_Set("Camera.Menu.ScreenSaver", c.screen_saver), 0);
        } else {
            Tav_Settings_DelKey("Camera.Menu.ScreenSaver");
        }
        page = 0;
        take_opened();
        hud_app_status(1);
        tick();
        ASSERT_NE(overlay(), nullptr);
        hud_app_status(0);
        EXPECT_NE(overlay(), nullptr); // until the next tick
        tick();
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(page.load(), c.goes_home ? 1 : 0);
        EXPECT_EQ(take_opened(), c.goes_home ? std::vector<int>{WORK_ID_HOME} : std::vector<int>{});
        // The request is used up: later ticks open nothing more.
        for (int i = 0; i < 3; i++) {
            tick();
        }
        EXPECT_TRUE(take_opened().empty());
    }
}

TEST_F(Hud, TheSdCardNoticeIsHiddenWhileThePictureIsUp)
{
    sd_overlay.obj = lv_obj_create(lv_disp_get_scr_act(lv_disp_get_default()));
    hud_app_status(1);
    tick();
    EXPECT_TRUE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));
    hud_app_status(0);
    tick();
    EXPECT_FALSE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));

    // Without a notice object both ways run without one.
    lv_obj_del(sd_overlay.obj);
    sd_overlay.obj = nullptr;
    hud_app_status(1);
    tick();
    hud_app_status(0);
    tick();
    EXPECT_EQ(overlay(), nullptr);
}

struct BehindTheHome {
    const char *what;
    bool request_before_init; // the picture is then rebuilt at every tick
};

// The recorder brings the home page back while the app picture is up: the work manager hides
// the HUD, its slot stays active (later app events go to the home page) and its clock timer
// runs on. The home page's SD-card warning must be visible there, and is covered again only
// when the HUD with its picture comes back on screen.
TEST_F(Hud, TheSdCardNoticeIsVisibleWheneverTheHudIsNotOnScreen)
{
    const BehindTheHome cases[] = {{"request applied once", false}, {"request from before init", true}};
    for (const BehindTheHome &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.request_before_init) {
            tav_ui_hud_destroy();
            hud_app_status(1);
            tav_ui_hud_init();
            tav_ui_hud_show();
        } else {
            hud_app_status(1);
        }
        // The home page lies under the HUD's root.
        sd_overlay.obj = lv_obj_create(lv_disp_get_scr_act(lv_disp_get_default()));
        lv_obj_move_background(sd_overlay.obj);
        tick();
        EXPECT_TRUE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));

        tav_ui_hud_hide(); // the home page is shown
        EXPECT_FALSE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));
        for (int i = 0; i < 3; i++) {
            tick();
            EXPECT_FALSE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN)) << "tick " << i;
        }
        EXPECT_NE(overlay(), nullptr);

        tav_ui_hud_show(); // back to the HUD, its picture still up
        EXPECT_TRUE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));
        tick();
        EXPECT_TRUE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));

        tav_ui_hud_destroy(); // the HUD closed with its picture
        EXPECT_FALSE(lv_obj_has_flag(sd_overlay.obj, LV_OBJ_FLAG_HIDDEN));
        ASSERT_EQ(Tav_Settings_Set("Camera.Menu.ScreenSaver", "HUD"), 0);
        hud_app_status(0);
        tav_ui_hud_init();
        tav_ui_hud_show();
        tick();
        lv_obj_del(sd_overlay.obj);
        sd_overlay.obj = nullptr;
    }
}

TEST_F(Hud, KeysAndLanguageChangeNothing)
{
    const std::vector<std::string> before = row();
    for (int code : {28, 102, 103, 108, 116, 139}) {
        EXPECT_EQ(tav_ui_hud_key(code, 1), 0);
    }
    PosParms parms{};
    parms.pos[7] = 550;
    tav_ui_hud_update_language(parms);
    EXPECT_EQ(row(), before);
    EXPECT_EQ(lv_obj_get_child_cnt(root()), 1u);
}

TEST_F(Hud, ItsOperationsPrintTheirNames)
{
    StdoutCapture out;
    tav_ui_hud_hide();
    tav_ui_hud_show();
    tav_ui_hud_destroy();
    tav_ui_hud_init();
    EXPECT_EQ(out.take(),
              "tav_ui_hud_hide \r\ntav_ui_hud_show \r\ntav_ui_hud_destroy \r\ntav_ui_HUD_init \r\n");
    tav_ui_hud_show();
}

} // namespace
