// Incremental refresh equals a full redraw, change after change; drawing order, clipping and hidden
// objects as the screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "refr_display.h"

namespace
{

class RefrScene : public ::testing::Test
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

    /* Refresh only what was invalidated, then check that a full redraw gives the same frame. */
    void expect_incremental_equals_full(const std::string &step)
    {
        d.clear_log();
        d.refresh();
        const std::vector<uint16_t> incremental = d.frame;
        std::fill(d.frame.begin(), d.frame.end(), 0x5AA5); /* nothing of the old frame may survive */
        d.full_redraw();
        size_t diff = 0;
        for (size_t i = 0; i < incremental.size(); i++) {
            diff += incremental[i] != d.frame[i] ? 1 : 0;
        }
        EXPECT_EQ(diff, 0u) << "after " << step;
    }

    RefrDisplay d;
};

TEST_F(RefrScene, EveryKindOfChangeRedrawsWhatAFullRedrawWouldShow)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_t *card = lv_obj_create(scr);
    lv_obj_set_size(card, 150, 90);
    lv_obj_set_pos(card, 10, 10);
    lv_obj_t *label = lv_label_create(card);
    lv_label_set_text(label, "Hello");
    lv_obj_t *box = lv_obj_create(scr);
    lv_obj_set_size(box, 60, 40);
    lv_obj_set_pos(box, 200, 100);
    lv_obj_set_style_bg_color(box, lv_color_hex(0x2040C0), 0);
    lv_obj_set_style_radius(box, 10, 0);
    lv_obj_t *clock = lv_label_create(scr);
    lv_label_set_text(clock, "09:10:00");
    lv_obj_align(clock, LV_ALIGN_BOTTOM_LEFT, 5, -10);
    lv_obj_t *overlay = lv_label_create(lv_layer_top());
    lv_label_set_text(overlay, "TOP");
    lv_obj_set_pos(overlay, 140, 90);
    expect_incremental_equals_full("building the scene");

    lv_label_set_text(label, "A longer text than before");
    expect_incremental_equals_full("a longer text");
    lv_label_set_text(label, "Hi");
    expect_incremental_equals_full("a shorter text");
    lv_label_set_text(clock, "09:10:01");
    expect_incremental_equals_full("the clock ticking");
    lv_obj_add_flag(box, LV_OBJ_FLAG_HIDDEN);
    expect_incremental_equals_full("hiding the box");
    lv_obj_clear_flag(box, LV_OBJ_FLAG_HIDDEN);
    expect_incremental_equals_full("showing the box");
    lv_obj_set_pos(box, 120, 60); /* moves under the top-layer label and over the card */
    expect_incremental_equals_full("moving the box");
    lv_obj_set_pos(card, -40, 100); /* partly off screen */
    expect_incremental_equals_full("moving the card off the edge");
    lv_obj_del(label);
    expect_incremental_equals_full("deleting the label");
    lv_obj_del(card);
    expect_incremental_equals_full("deleting the card");
    lv_obj_set_style_bg_opa(box, LV_OPA_50, 0);
    expect_incremental_equals_full("making the box translucent");
    lv_obj_del(overlay);
    expect_incremental_equals_full("deleting the overlay");
}

TEST_F(RefrScene, HiddenObjectsAndTheirChildrenAreNotDrawn)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, lv_color_black(), 0);
    lv_obj_t *parent = lv_obj_create(scr);
    lv_obj_remove_style_all(parent);
    lv_obj_set_size(parent, 100, 100);
    lv_obj_t *child = lv_obj_create(parent);
    lv_obj_remove_style_all(child);
    lv_obj_set_size(child, 20, 20);
    lv_obj_set_style_bg_opa(child, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(child, lv_color_hex(0xFF0000), 0);
    d.full_redraw();
    EXPECT_EQ(d.at(5, 5), 0xF800);
    lv_obj_add_flag(parent, LV_OBJ_FLAG_HIDDEN);
    d.refresh();
    EXPECT_EQ(d.at(5, 5), 0x0000);
}

TEST_F(RefrScene, ChildrenAreClippedToEveryAncestor)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, lv_color_black(), 0);
    auto plain = [](lv_obj_t *parent, int x, int y, int w, int h, uint32_t colour) {
        lv_obj_t *o = lv_obj_create(parent);
        lv_obj_remove_style_all(o);
        lv_obj_set_pos(o, static_cast<lv_coord_t>(x), static_cast<lv_coord_t>(y));
        lv_obj_set_size(o, static_cast<lv_coord_t>(w), static_cast<lv_coord_t>(h));
        lv_obj_set_style_bg_opa(o, LV_OPA_COVER, 0);
        lv_obj_set_style_bg_color(o, lv_color_hex(colour), 0);
        return o;
    };
    lv_obj_t *grand = plain(scr, 10, 10, 100, 100, 0x0000FF);   /* 10..109 */
    lv_obj_t *parent = plain(grand, 50, 50, 100, 30, 0x00FF00); /* 60..159 x 60..89, cut at 109 */
    plain(parent, -20, 10, 200, 100, 0xFF0000);                 /* cut by both */
    d.full_redraw();
    EXPECT_EQ(d.at(70, 75), 0xF800);  /* inside all three */
    EXPECT_EQ(d.at(109, 75), 0xF800); /* last column of the grandparent */
    EXPECT_EQ(d.at(110, 75), 0x0000); /* beyond the grandparent: nothing of parent or child */
    EXPECT_EQ(d.at(55, 75), 0x001F);  /* left of the parent: the child is cut there */
    EXPECT_EQ(d.at(70, 95), 0x001F);  /* below the parent */
    EXPECT_EQ(d.at(70, 65), 0x07E0);  /* parent above the child's top */
}

TEST_F(RefrScene, TheTopLayerIsDrawnOverTheActiveScreen)
{
    lv_obj_t *below = lv_obj_create(lv_scr_act());
    lv_obj_remove_style_all(below);
    lv_obj_set_size(below, 320, 172);
    lv_obj_set_style_bg_opa(below, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(below, lv_color_hex(0x0000FF), 0);
    lv_obj_t *above = lv_obj_create(lv_layer_top());
    lv_obj_remove_style_all(above);
    lv_obj_set_pos(above, 100, 50);
    lv_obj_set_size(above, 20, 20);
    lv_obj_set_style_bg_opa(above, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(above, lv_color_hex(0xFF0000), 0);
    d.full_redraw();
    EXPECT_EQ(d.at(110, 60), 0xF800);
    EXPECT_EQ(d.at(90, 60), 0x001F);
    /* A change on the screen under the overlay keeps the overlay on top. */
    lv_obj_set_style_bg_color(below, lv_color_hex(0x00FF00), 0);
    d.refresh();
    EXPECT_EQ(d.at(110, 60), 0xF800);
    EXPECT_EQ(d.at(90, 60), 0x07E0);
}

} // namespace
