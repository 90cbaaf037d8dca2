// Display and input driver registration: defaults, what registering makes, removal.
#include <gtest/gtest.h>

#include <vector>

#include "lvgl_test_support.h"

namespace
{

// Checks the driver defaults, then registers devices through the MemDisplay and FakePointer
// helpers and reads back the lists and objects LVGL keeps for them. That state is global to the
// process, so these tests count on starting with no display registered and on the helpers taking
// their devices away at the end of their scope. The last test covers calls made while no display
// exists.
TEST(Display, DriverDefaults)
{
    lv_disp_drv_t drv;
    lv_disp_drv_init(&drv);
    EXPECT_EQ(drv.hor_res, 320);
    EXPECT_EQ(drv.ver_res, 240);
    EXPECT_EQ(drv.physical_hor_res, -1);
    EXPECT_EQ(drv.antialiasing, 1u);
    EXPECT_EQ(drv.full_refresh, 0u);
    EXPECT_EQ(drv.sw_rotate, 0u);
    EXPECT_EQ(drv.rotated, 0u);
    EXPECT_EQ(drv.dpi, static_cast<uint32_t>(LV_DPI_DEF));
    EXPECT_EQ(drv.flush_cb, nullptr);
    EXPECT_EQ(drv.draw_buf, nullptr);
    EXPECT_EQ(drv.user_data, nullptr);
    EXPECT_NE(drv.draw_ctx_init, nullptr);

    std::vector<lv_color_t> a(100);
    std::vector<lv_color_t> b(100);
    lv_disp_draw_buf_t buf;
    // The size counts pixels rather than bytes, so it equals the length of the vectors, 100.
    lv_disp_draw_buf_init(&buf, a.data(), b.data(), 100);
    EXPECT_EQ(buf.buf1, a.data());
    EXPECT_EQ(buf.buf2, b.data());
    EXPECT_EQ(buf.buf_act, a.data());
    EXPECT_EQ(buf.size, 100u);
    EXPECT_EQ(buf.flushing, 0);

    lv_indev_drv_t idrv;
    lv_indev_drv_init(&idrv);
    EXPECT_EQ(idrv.type, LV_INDEV_TYPE_NONE);
    EXPECT_EQ(idrv.long_press_time, 400);
    EXPECT_EQ(idrv.read_cb, nullptr);
}

TEST(Display, RegisteringMakesScreensLayersAndTheRefreshTimer)
{
    // Fails if an earlier test in the same process left its display registered. The inner block
    // ends this display's life before the checks on empty lists.
    EXPECT_EQ(lv_disp_get_default(), nullptr);
    {
        lvgl_test::MemDisplay display;
        lv_disp_t *d = display.disp();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(lv_disp_get_default(), d);
        EXPECT_EQ(lv_disp_get_hor_res(nullptr), 320);
        EXPECT_EQ(lv_disp_get_ver_res(nullptr), 172);
        EXPECT_EQ(LV_HOR_RES, 320);
        EXPECT_EQ(LV_VER_RES, 172);
        ASSERT_NE(d->act_scr, nullptr);
        ASSERT_NE(d->top_layer, nullptr);
        ASSERT_NE(d->sys_layer, nullptr);
        EXPECT_EQ(lv_scr_act(), d->act_scr);
        EXPECT_EQ(lv_layer_top(), d->top_layer);
        ASSERT_NE(d->refr_timer, nullptr);
        EXPECT_EQ(d->refr_timer->period, static_cast<uint32_t>(LV_DISP_DEF_REFR_PERIOD));
        EXPECT_EQ(d->refr_timer->user_data, d);
        EXPECT_EQ(lv_disp_get_next(nullptr), d);
        EXPECT_EQ(lv_disp_get_next(d), nullptr);

        /* The first frame is drawn by the first timer run. */
        lv_timer_handler();
        EXPECT_FALSE(display.flushed().empty());
        EXPECT_EQ(display.pixel(0, 0), lv_color_hex(0xF5F5F5).full);

        // Declared after the display, so C++ destroys it first, while the display it is attached
        // to still exists.
        lvgl_test::FakePointer pointer;
        EXPECT_EQ(lv_indev_get_next(nullptr), pointer.indev());
        EXPECT_EQ(pointer.indev()->driver->disp, d);
    }
    EXPECT_EQ(lv_disp_get_default(), nullptr);
    EXPECT_EQ(lv_disp_get_next(nullptr), nullptr);
    EXPECT_EQ(lv_indev_get_next(nullptr), nullptr);
    EXPECT_EQ(lv_timer_get_next(nullptr), nullptr) << "the refresh and read timers went with their devices";
}

TEST(Display, WithoutADisplayNoScreenIsMadeAndNoCrash)
{
    // The result is dropped: taking the lines logged so far leaves the later check to speak for
    // the calls in between.
    lvgl_test::take_log_lines();
    EXPECT_EQ(lv_obj_create(nullptr), nullptr);
    EXPECT_EQ(lv_scr_act(), nullptr);
    lv_indev_drv_t idrv;
    lv_indev_drv_init(&idrv);
    EXPECT_EQ(lv_indev_drv_register(&idrv), nullptr);
    EXPECT_FALSE(lvgl_test::take_log_lines().empty());

    lv_disp_drv_t drv;
    lv_disp_drv_init(&drv);
    EXPECT_EQ(lv_disp_drv_register(&drv), nullptr) << "no buffer and no flush callback";
}

} // namespace
