// A clock label rewritten once a second redraws little more than the label.
#include <gtest/gtest.h>

#include "refr_display.h"

namespace
{

// Bounds the drawing cost of a changing label: the test rewrites its text, refreshes, and compares
// the pixels in the flush log with the label's own size.
class RefrClock : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        lv_init();
    }

    void SetUp() override
    {
        d.refresh();
    }

    uint64_t flushed_px() const
    {
        uint64_t n = 0;
        for (const auto &f : d.flushes) {
            // A pixel flushed twice counts twice, so overlapping flushes raise the cost.
            n += lv_area_get_size(&f.area);
        }
        return n;
    }

    RefrDisplay d;
};

TEST_F(RefrClock, AClockTickRedrawsLittleMoreThanTheLabel)
{
    lv_obj_t *clock = lv_label_create(lv_scr_act());
    lv_label_set_text(clock, "2026/12/16 09:10:00");
    lv_obj_align(clock, LV_ALIGN_BOTTOM_LEFT, 5, -10);
    d.refresh();
    lv_obj_update_layout(clock);
    const uint64_t label_area = static_cast<uint64_t>(lv_obj_get_width(clock)) * lv_obj_get_height(clock);
    for (int s = 1; s <= 5; s++) {
        d.clear_log();
        // s * 11 gives 11, 22 up to 55, so both digits of the seconds change.
        lv_label_set_text_fmt(clock, "2026/12/16 09:10:%02d", s * 11);
        d.refresh();
        EXPECT_GT(flushed_px(), 0u);
        EXPECT_LE(flushed_px() * 2, label_area * 3) << "second " << s; /* at most 1.5 times the label */
    }
}

} // namespace
