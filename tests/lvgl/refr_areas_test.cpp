// Invalidated areas, their joining, and how a refresh hands them to the display.
#include <gtest/gtest.h>

#include "lvgl_test_support.h"
#include "refr_display.h"

namespace
{

// Checks how LVGL turns invalidated rectangles into flushes on a 320 x 172 recording display. A
// test hands rectangles to _lv_inv_area, which clips and stores them on the display, then calls
// refresh(), which draws what is stored and logs the pieces given to the driver callback in
// d.flushes. The stored list is therefore read before a refresh and the log after it. Corners are
// inclusive: (0, 0, 9, 9) covers 10 x 10 pixels.
lv_area_t area(int x1, int y1, int x2, int y2)
{
    return {static_cast<lv_coord_t>(x1), static_cast<lv_coord_t>(y1), static_cast<lv_coord_t>(x2),
            static_cast<lv_coord_t>(y2)};
}

bool same(const lv_area_t &a, const lv_area_t &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

class RefrAreas : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // The fixture member d registers a display in its constructor, so the library has to be
        // initialised before the first fixture object exists.
        lv_init();
    }

    void SetUp() override
    {
        d.refresh(); /* the first frame of a new display */
        d.clear_log();
    }

    RefrDisplay d;
};

TEST_F(RefrAreas, AreasAreClippedToTheScreenAndOffScreenOnesDropped)
{
    _lv_inv_area(d.disp, nullptr);
    // x starts at 400, past the last column 319, so clipping leaves nothing to store.
    const lv_area_t off = area(400, 10, 500, 20);
    _lv_inv_area(d.disp, &off);
    EXPECT_EQ(d.disp->inv_p, 0);
    // x -10..30 is cut to 0..30 and y 100..400 to 100..171.
    const lv_area_t half = area(-10, 100, 30, 400);
    _lv_inv_area(d.disp, &half);
    ASSERT_EQ(d.disp->inv_p, 1);
    EXPECT_TRUE(same(d.disp->inv_areas[0], area(0, 100, 30, 171)));
}

TEST_F(RefrAreas, AnAreaInsideAStoredOneIsNotStoredAgain)
{
    _lv_inv_area(d.disp, nullptr);
    const lv_area_t big = area(10, 10, 100, 100);
    const lv_area_t inner = area(20, 20, 30, 30);
    const lv_area_t other = area(90, 90, 120, 120);
    // inner lies within big, and a second big counts as inside the first, so both are dropped.
    // other shares only 90..100 with big and takes a second slot: overlaps are not joined while
    // storing, only at the refresh.
    _lv_inv_area(d.disp, &big);
    _lv_inv_area(d.disp, &inner);
    _lv_inv_area(d.disp, &big);
    EXPECT_EQ(d.disp->inv_p, 1);
    _lv_inv_area(d.disp, &other);
    EXPECT_EQ(d.disp->inv_p, 2);
}

TEST_F(RefrAreas, TooManyAreasBecomeTheWholeScreen)
{
    _lv_inv_area(d.disp, nullptr);
    for (int i = 0; i < LV_INV_BUF_SIZE; i++) {
        // The areas are 4 pixels wide and start 9 apart, so none contains another and each takes
        // its own slot.
        const lv_area_t a = area(i * 9, (i % 4) * 40, i * 9 + 3, (i % 4) * 40 + 3);
        _lv_inv_area(d.disp, &a);
    }
    EXPECT_EQ(d.disp->inv_p, LV_INV_BUF_SIZE);
    // With the list full, the stored areas give way to one that covers the screen: more is drawn,
    // but no change is lost.
    const lv_area_t one_more = area(300, 160, 305, 165);
    _lv_inv_area(d.disp, &one_more);
    ASSERT_EQ(d.disp->inv_p, 1);
    EXPECT_TRUE(same(d.disp->inv_areas[0], area(0, 0, 319, 171)));
    d.refresh();
    ASSERT_EQ(d.flushes.size(), 1u);
    EXPECT_TRUE(same(d.flushes[0].area, area(0, 0, 319, 171)));
}

TEST_F(RefrAreas, NullDropsEveryPendingArea)
{
    const lv_area_t a = area(1, 1, 5, 5);
    _lv_inv_area(d.disp, &a);
    _lv_inv_area(d.disp, nullptr);
    d.refresh();
    EXPECT_TRUE(d.flushes.empty());
}

TEST_F(RefrAreas, OverlappingAreasAreJoinedOnlyWhenThatIsCheaper)
{
    // Two areas are joined when their bounding box has fewer pixels than both added up. Case one:
    // 50 x 20 twice is 2000 against a box of 60 x 25 = 1500, so one flush. Case three: 400 + 300 =
    // 700 against 201 x 151 = 30351. Case four: 100 + 100 against 20 x 10 = 200, a tie, which
    // stays two flushes.
    struct Case {
        lv_area_t a, b;
        size_t flushes;
        lv_area_t first;
    } cases[] = {
        /* Heavily overlapping: the bounding box is smaller than the two together. */
        {area(10, 10, 59, 29), area(20, 15, 69, 34), 1, area(10, 10, 69, 34)},
        /* Far apart: two flushes. */
        {area(0, 0, 9, 9), area(200, 100, 209, 109), 2, area(0, 0, 9, 9)},
        /* Touching at a corner of two long thin bars: the box would be far larger, so no join. */
        {area(0, 0, 199, 1), area(199, 1, 200, 150), 2, area(0, 0, 199, 1)},
        /* Side by side: the box is exactly the sum, not smaller: no join. */
        {area(0, 0, 9, 9), area(10, 0, 19, 9), 2, area(0, 0, 9, 9)},
    };
    for (const auto &k : cases) {
        d.clear_log();
        _lv_inv_area(d.disp, &k.a);
        _lv_inv_area(d.disp, &k.b);
        d.refresh();
        ASSERT_EQ(d.flushes.size(), k.flushes);
        EXPECT_TRUE(same(d.flushes[0].area, k.first));
        EXPECT_TRUE(d.flushes.back().last);
    }
}

TEST_F(RefrAreas, TwoBuffersAlternateAndTheLastFlushIsMarked)
{
    const lv_area_t a = area(0, 0, 9, 9);
    const lv_area_t b = area(100, 100, 109, 109);
    const lv_area_t c = area(200, 10, 209, 19);
    _lv_inv_area(d.disp, &a);
    _lv_inv_area(d.disp, &b);
    _lv_inv_area(d.disp, &c);
    d.refresh();
    ASSERT_EQ(d.flushes.size(), 3u);
    // Drawing moves to the other buffer after a flush, so the first and third areas share one and
    // the second gets the other.
    EXPECT_NE(d.flushes[0].buf, d.flushes[1].buf);
    EXPECT_EQ(d.flushes[0].buf, d.flushes[2].buf);
    EXPECT_FALSE(d.flushes[0].last);
    EXPECT_FALSE(d.flushes[1].last);
    EXPECT_TRUE(d.flushes[2].last);
}

TEST_F(RefrAreas, RenderingWaitsForTheDriverToReleaseTheBuffer)
{
    d.hold_flush = true; /* flush_ready only comes from wait_cb */
    const lv_area_t a = area(0, 0, 9, 9);
    const lv_area_t b = area(100, 100, 109, 109);
    _lv_inv_area(d.disp, &a);
    _lv_inv_area(d.disp, &b);
    d.waits = 0;
    d.refresh();
    EXPECT_EQ(d.flushes.size(), 2u);
    EXPECT_GE(d.waits, 1); /* the second area could not start before the first was released */
    /* The last flush is still in the driver's hands; the next refresh waits for it. */
    EXPECT_TRUE(d.draw_buf.flushing);
    // The buffer of the last flush is still held here. wait_cb releases it, and from now on
    // flush_cb reports ready itself, so flushing is clear at the end.
    d.hold_flush = false;
    _lv_inv_area(d.disp, &a);
    d.refresh();
    EXPECT_FALSE(d.draw_buf.flushing);
}

TEST_F(RefrAreas, TheRefreshTimerRunsEvery30MsAndSleepsWhenNothingChanged)
{
    EXPECT_EQ(d.disp->refr_timer->period, 30u);
    lvgl_test::run_for(200);
    EXPECT_TRUE(d.flushes.empty()) << "nothing changed, nothing drawn";
    const lv_area_t a = area(10, 10, 20, 20);
    _lv_inv_area(d.disp, &a);
    lv_timer_handler(); /* more than 30 ms since the last run: due at once */
    ASSERT_EQ(d.flushes.size(), 1u);
    _lv_inv_area(d.disp, &a);
    // 25 ms is short of the 30 ms period; the next 10 make it 35, and the pending area is drawn.
    lvgl_test::run_for(25);
    EXPECT_EQ(d.flushes.size(), 1u) << "not again before the period is over";
    lvgl_test::run_for(10);
    EXPECT_EQ(d.flushes.size(), 2u);
}

TEST(RefrModes, OneSmallBufferDrawsTallAreasInStrips)
{
    lv_init();
    RefrDisplay d(320 * 10, false);
    d.refresh();
    d.clear_log();
    const lv_area_t a = area(0, 20, 319, 64); /* 45 rows: strips of 10 */
    _lv_inv_area(d.disp, &a);
    d.refresh();
    // 45 rows through a ten-row buffer give strips starting at 20, 30, 40, 50 and 60, the last
    // only five rows high.
    ASSERT_EQ(d.flushes.size(), 5u);
    for (size_t i = 0; i < d.flushes.size(); i++) {
        EXPECT_EQ(d.flushes[i].area.y1, 20 + 10 * static_cast<int>(i));
        EXPECT_EQ(d.flushes[i].last, i + 1 == d.flushes.size());
    }
    EXPECT_EQ(d.flushes.back().area.y2, 64);
    EXPECT_EQ(d.flushes[0].buf, d.flushes[1].buf);
}

TEST(RefrModes, FullRefreshFlushesTheWholeScreenOnce)
{
    lv_init();
    RefrDisplay d(320 * 172, true, true);
    d.refresh();
    d.clear_log();
    // Two small areas far apart would give two flushes in the normal mode; full_refresh replaces
    // them with the whole screen.
    const lv_area_t a = area(5, 5, 9, 9);
    const lv_area_t b = area(200, 100, 209, 109);
    _lv_inv_area(d.disp, &a);
    _lv_inv_area(d.disp, &b);
    d.refresh();
    ASSERT_EQ(d.flushes.size(), 1u);
    EXPECT_TRUE(same(d.flushes[0].area, area(0, 0, 319, 171)));
    EXPECT_TRUE(d.flushes[0].last);
}

TEST(RefrModes, NothingPendingMeansNoFlush)
{
    lv_init();
    RefrDisplay d;
    d.refresh();
    d.clear_log();
    d.refresh();
    d.refresh();
    EXPECT_TRUE(d.flushes.empty());
}

TEST(RefrModes, SoftwareRotationTurnsTheFrameToThePanel)
{
    lv_init();
    // The panel stays 320 x 172, while at 90 and 270 degrees the logical screen is 172 x 320. At
    // 90, logical (x, y) goes to (y, 171 - x), so (10, 20) lands on (20, 161); at 270 it goes to
    // (319 - y, x), here (299, 10).
    struct Case {
        lv_disp_rot_t rot;
        int panel_x, panel_y; /* where logical pixel (10, 20) lands on the 320 x 172 panel */
    } cases[] = {
        {LV_DISP_ROT_NONE, 10, 20},
        {LV_DISP_ROT_90, 20, 171 - 10},
        {LV_DISP_ROT_180, 319 - 10, 171 - 20},
        {LV_DISP_ROT_270, 319 - 20, 10},
    };
    for (const auto &k : cases) {
        RefrDisplay d(320 * 172, true, false, k.rot);
        lv_obj_t *scr = lv_disp_get_scr_act(d.disp);
        lv_obj_set_style_bg_color(scr, lv_color_black(), 0);
        lv_obj_t *dot = lv_obj_create(scr);
        lv_obj_remove_style_all(dot);
        lv_obj_set_pos(dot, 10, 20);
        lv_obj_set_size(dot, 3, 2); /* 3 wide, 2 high: the turn shows in the panel's box */
        lv_obj_set_style_bg_opa(dot, LV_OPA_COVER, 0);
        lv_obj_set_style_bg_color(dot, lv_color_hex(0xFF0000), 0);
        d.full_redraw();
        int count = 0;
        for (int y = 0; y < 172; y++) {
            for (int x = 0; x < 320; x++) {
                count += d.at(x, y) == 0xF800 ? 1 : 0;
            }
        }
        EXPECT_EQ(count, 6) << "rotation " << k.rot;
        EXPECT_EQ(d.at(k.panel_x, k.panel_y), 0xF800) << "rotation " << k.rot;
        for (const auto &f : d.flushes) {
            EXPECT_LE(f.area.x2, 319);
            EXPECT_LE(f.area.y2, 171);
        }
    }
}

} // namespace
