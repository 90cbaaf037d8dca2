// Object tree, sizes, positions and alignment. The screen is 320 x 172; a plain
// object under it has the theme's card look (padding 13 and border 2: content
// starts 15 pixels in).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lvgl_test_support.h"

namespace
{

class Geometry : public ::testing::Test
{
  protected:
    lvgl_test::MemDisplay display;
    // This initialiser uses display, so display has to stay declared above it: members are
    // initialised in declaration order.
    lv_obj_t *scr = display.screen();

    /* A card at (x, y) of the screen with the given size. */
    lv_obj_t *card(lv_coord_t x, lv_coord_t y, lv_coord_t w, lv_coord_t h)
    {
        lv_obj_t *o = lv_obj_create(scr);
        lv_obj_set_pos(o, x, y);
        lv_obj_set_size(o, w, h);
        return o;
    }

    /* A plain box without any style (no padding, no border). */
    lv_obj_t *box(lv_obj_t *parent, lv_coord_t w, lv_coord_t h)
    {
        lv_obj_t *o = lv_obj_create(parent);
        // The styles are removed before the size is set, because the size is itself kept as a
        // local style and would be removed with the rest.
        lv_obj_remove_style_all(o);
        lv_obj_set_size(o, w, h);
        return o;
    }

    // The corners come back as x1, y1, x2, y2 in screen coordinates. The second corner is
    // inclusive, so x2 is x1 + width - 1.
    static std::vector<lv_coord_t> coords(const lv_obj_t *o)
    {
        lv_area_t a;
        lv_obj_get_coords(o, &a);
        return {a.x1, a.y1, a.x2, a.y2};
    }
};

TEST_F(Geometry, ScreenCoversTheDisplayAndObjectsHaveTheDefaultSize)
{
    lv_obj_update_layout(scr);
    EXPECT_EQ(coords(scr), (std::vector<lv_coord_t>{0, 0, 319, 171}));
    lv_obj_t *o = lv_obj_create(scr);
    lv_obj_update_layout(o);
    EXPECT_EQ(lv_obj_get_width(o), LV_DPI_DEF);
    EXPECT_EQ(lv_obj_get_height(o), LV_DPI_DEF);
    EXPECT_EQ(lv_obj_get_parent(o), scr);
    EXPECT_EQ(lv_obj_get_screen(o), scr);
    EXPECT_EQ(lv_obj_get_parent(scr), nullptr);
}

TEST_F(Geometry, PositionIsRelativeToTheParentsContentArea)
{
    lv_obj_t *parent = card(30, 20, 200, 100);
    lv_obj_t *child = box(parent, 10, 10);
    lv_obj_set_pos(child, 5, 7);
    lv_obj_update_layout(child);
    EXPECT_EQ(coords(parent), (std::vector<lv_coord_t>{30, 20, 229, 119}));
    // The child starts at the parent's corner plus 15 for border and padding plus its own
    // position: 30 + 15 + 5 = 50 and 20 + 15 + 7 = 42. Ten pixels of size put its last pixel 9
    // further on.
    EXPECT_EQ(coords(child),
              (std::vector<lv_coord_t>{30 + 15 + 5, 20 + 15 + 7, 30 + 15 + 5 + 9, 20 + 15 + 7 + 9}));
    // These getters answer relative to the parent's content area, unlike coords().
    EXPECT_EQ(lv_obj_get_x(child), 5);
    EXPECT_EQ(lv_obj_get_y(child), 7);
    EXPECT_EQ(lv_obj_get_content_width(parent), 200 - 30);
    EXPECT_EQ(lv_obj_get_content_height(parent), 100 - 30);

    /* Moving the parent moves the child with it. */
    lv_obj_set_x(parent, 40);
    lv_obj_update_layout(child);
    EXPECT_EQ(coords(child)[0], 40 + 15 + 5);
    lv_obj_set_y(child, 0);
    lv_obj_update_layout(child);
    EXPECT_EQ(coords(child)[1], 20 + 15);
}

TEST_F(Geometry, PercentSizesFollowTheParentsContentSize)
{
    // The card is 30 larger than the content in both directions, so percentages are taken from 200
    // x 100: half the width is 100 and a quarter of the height is 25.
    lv_obj_t *parent = card(0, 0, 230, 130);
    lv_obj_t *full = box(parent, lv_pct(100), lv_pct(100));
    lv_obj_t *half = box(parent, lv_pct(50), LV_PCT(25));
    lv_obj_update_layout(full);
    EXPECT_EQ(coords(full), (std::vector<lv_coord_t>{15, 15, 214, 114}));
    EXPECT_EQ(lv_obj_get_width(half), 100);
    EXPECT_EQ(lv_obj_get_height(half), 25);

    // The content area shrinks to 100 x 30. The children keep their percentages, so they are
    // resized without being set again.
    lv_obj_set_size(parent, 130, 60);
    lv_obj_update_layout(full);
    EXPECT_EQ(lv_obj_get_width(full), 100);
    EXPECT_EQ(lv_obj_get_height(full), 30);
    EXPECT_EQ(lv_obj_get_width(half), 50);
}

TEST_F(Geometry, ContentSizeWrapsTheChildrenPlusPaddingAndIgnoresHiddenOnes)
{
    lv_obj_t *parent = card(0, 0, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    lv_obj_t *a = box(parent, 40, 20);
    lv_obj_t *b = box(parent, 10, 10);
    // The box b ends at 60 + 10 = 70 and 30 + 10 = 40, beyond a, so it decides the parent's
    // content size until it is hidden. After that the 40 x 20 of a counts.
    lv_obj_set_pos(b, 60, 30);
    lv_obj_update_layout(parent);
    EXPECT_EQ(lv_obj_get_width(parent), 15 + 70 + 15);
    EXPECT_EQ(lv_obj_get_height(parent), 15 + 40 + 15);

    lv_obj_add_flag(b, LV_OBJ_FLAG_HIDDEN);
    lv_obj_update_layout(parent);
    EXPECT_EQ(lv_obj_get_width(parent), 15 + 40 + 15);
    EXPECT_EQ(lv_obj_get_height(parent), 15 + 20 + 15);

    /* A percentage child of a content-sized parent would be circular: it gets its padding only. */
    lv_obj_set_width(a, lv_pct(50));
    lv_obj_update_layout(parent);
    // The box has no padding, so its padding alone makes a width of 0.
    EXPECT_EQ(lv_obj_get_width(a), 0);
}

TEST_F(Geometry, MinAndMaxClampTheSize)
{
    // Each direction breaks one limit: 300 is cut down to 120 and 10 is raised to 40.
    lv_obj_t *o = card(0, 0, 300, 10);
    lv_obj_set_style_max_width(o, 120, 0);
    lv_obj_set_style_min_height(o, 40, 0);
    lv_obj_update_layout(o);
    EXPECT_EQ(lv_obj_get_width(o), 120);
    EXPECT_EQ(lv_obj_get_height(o), 40);
}

// One row for the two parameterised suites below: an alignment with its offsets, and the expected
// top left corner in screen coordinates, not relative to the parent or base.
struct AlignCase {
    lv_align_t align;
    lv_coord_t x_ofs;
    lv_coord_t y_ofs;
    lv_coord_t x;
    lv_coord_t y;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AlignCase. The cast makes the alignment print as a number even if its type is a character type.
void PrintTo(const AlignCase &c, std::ostream *os)
{
    *os << "align" << int(c.align) << "_ofs" << c.x_ofs << "_" << c.y_ofs;
}

class AlignInParent : public Geometry, public ::testing::WithParamInterface<AlignCase>
{
};

/* A 21 x 11 box in a 230 x 130 card at (10, 20): the content area is 200 x 100 at (25, 35). */
TEST_P(AlignInParent, PlacesTheChildInTheContentArea)
{
    const AlignCase &c = GetParam();
    lv_obj_t *parent = card(10, 20, 230, 130);
    lv_obj_t *child = box(parent, 21, 11);
    lv_obj_align(child, c.align, c.x_ofs, c.y_ofs);
    lv_obj_update_layout(child);
    EXPECT_EQ(child->coords.x1, c.x);
    EXPECT_EQ(child->coords.y1, c.y);
    // The alignment is kept as a style of the child, which is why it is applied again whenever the
    // layout changes.
    EXPECT_EQ(lv_obj_get_style_align(child, LV_PART_MAIN), c.align);
}

// Centring subtracts half the child's size rounded down, 10 for a width of 21 and 5 for a height
// of 11. The centre is therefore at 25 + 100 - 10 = 115 and 35 + 50 - 5 = 80. Offsets are added
// last, so negative ones move a bottom right child inwards.
INSTANTIATE_TEST_SUITE_P(
    Aligns, AlignInParent,
    ::testing::Values(AlignCase{LV_ALIGN_TOP_LEFT, 0, 0, 25, 35},
                      AlignCase{LV_ALIGN_TOP_MID, 0, 0, 25 + 100 - 10, 35},
                      AlignCase{LV_ALIGN_TOP_RIGHT, 0, 0, 25 + 200 - 21, 35},
                      AlignCase{LV_ALIGN_LEFT_MID, 0, 0, 25, 35 + 50 - 5},
                      AlignCase{LV_ALIGN_CENTER, 0, 0, 25 + 100 - 10, 35 + 50 - 5},
                      AlignCase{LV_ALIGN_RIGHT_MID, 0, 0, 25 + 200 - 21, 35 + 50 - 5},
                      AlignCase{LV_ALIGN_BOTTOM_LEFT, 0, 0, 25, 35 + 100 - 11},
                      AlignCase{LV_ALIGN_BOTTOM_MID, 0, 0, 25 + 100 - 10, 35 + 100 - 11},
                      AlignCase{LV_ALIGN_BOTTOM_RIGHT, 0, 0, 25 + 200 - 21, 35 + 100 - 11},
                      AlignCase{LV_ALIGN_CENTER, 7, -3, 25 + 100 - 10 + 7, 35 + 50 - 5 - 3},
                      AlignCase{LV_ALIGN_BOTTOM_RIGHT, -4, -6, 25 + 200 - 21 - 4, 35 + 100 - 11 - 6}));

TEST_F(Geometry, CenterAndTheAlignStyleFollowSizeChanges)
{
    lv_obj_t *child = box(scr, 20, 10);
    lv_obj_center(child);
    lv_obj_update_layout(child);
    // On the 320 x 172 screen, (320 - 20) / 2 = 150 and (172 - 10) / 2 = 81. With a width of 40
    // the left edge moves to 140 without another call to centre it.
    EXPECT_EQ(coords(child), (std::vector<lv_coord_t>{150, 81, 169, 90}));
    lv_obj_set_width(child, 40);
    lv_obj_update_layout(child);
    EXPECT_EQ(coords(child)[0], 140);

    /* The align style set through a style works too. */
    lv_style_t st;
    lv_style_init(&st);
    lv_style_set_align(&st, LV_ALIGN_BOTTOM_RIGHT);
    lv_obj_t *other = box(scr, 10, 10);
    lv_obj_add_style(other, &st, 0);
    lv_obj_update_layout(other);
    EXPECT_EQ(coords(other)[0], 310);
    EXPECT_EQ(coords(other)[1], 162);
    // The object refers to the local style st, so it is deleted before the style is reset and goes
    // out of scope.
    lv_obj_del(other);
    lv_style_reset(&st);
}

class AlignTo : public Geometry, public ::testing::WithParamInterface<AlignCase>
{
};

/* A 20 x 10 box aligned to a 60 x 40 base box at (100, 50) of the screen (no padding). */
TEST_P(AlignTo, PlacesTheObjectAgainstTheBase)
{
    const AlignCase &c = GetParam();
    lv_obj_t *base = box(scr, 60, 40);
    lv_obj_set_pos(base, 100, 50);
    lv_obj_t *obj = box(scr, 20, 10);
    lv_obj_align_to(obj, base, c.align, c.x_ofs, c.y_ofs);
    lv_obj_update_layout(obj);
    EXPECT_EQ(obj->coords.x1, c.x);
    EXPECT_EQ(obj->coords.y1, c.y);
}

// The base covers columns 100 to 159 and rows 50 to 89. The OUT alignments put the object outside
// it: OUT_LEFT_MID with offset -2 gives x = 100 - 20 - 2 = 78 and y = 50 + 20 - 5 = 65. The last
// two rows use the plain alignments, which place it inside the base.
INSTANTIATE_TEST_SUITE_P(
    Aligns, AlignTo,
    ::testing::Values(
        AlignCase{LV_ALIGN_OUT_TOP_LEFT, 0, 0, 100, 40}, AlignCase{LV_ALIGN_OUT_TOP_MID, 0, 0, 120, 40},
        AlignCase{LV_ALIGN_OUT_TOP_RIGHT, 0, 0, 140, 40}, AlignCase{LV_ALIGN_OUT_BOTTOM_LEFT, 0, 0, 100, 90},
        AlignCase{LV_ALIGN_OUT_BOTTOM_MID, 0, 5, 120, 95},
        AlignCase{LV_ALIGN_OUT_BOTTOM_RIGHT, 0, 0, 140, 90}, AlignCase{LV_ALIGN_OUT_LEFT_TOP, 0, 0, 80, 50},
        AlignCase{LV_ALIGN_OUT_LEFT_MID, -2, 0, 78, 65}, AlignCase{LV_ALIGN_OUT_LEFT_BOTTOM, 0, 0, 80, 80},
        AlignCase{LV_ALIGN_OUT_RIGHT_TOP, 0, 0, 160, 50}, AlignCase{LV_ALIGN_OUT_RIGHT_MID, 3, 0, 163, 65},
        AlignCase{LV_ALIGN_OUT_RIGHT_BOTTOM, 0, 0, 160, 80}, AlignCase{LV_ALIGN_CENTER, 0, 0, 120, 65},
        AlignCase{LV_ALIGN_TOP_LEFT, 1, 1, 101, 51}));

TEST_F(Geometry, AlignToIsDoneOnceAndDoesNotFollowTheBase)
{
    lv_obj_t *base = box(scr, 60, 40);
    lv_obj_t *obj = box(scr, 20, 10);
    lv_obj_align_to(obj, base, LV_ALIGN_OUT_RIGHT_MID, 0, 0);
    // The object was put at x = 60, right of a base at 0. Had it followed this move, it would be
    // at 160.
    lv_obj_set_x(base, 100);
    lv_obj_update_layout(obj);
    EXPECT_EQ(obj->coords.x1, 60);
}

TEST_F(Geometry, TreeQueriesAndDeletion)
{
    lv_obj_t *parent = card(0, 0, 100, 100);
    lv_obj_t *a = box(parent, 1, 1);
    lv_obj_t *b = box(parent, 1, 1);
    lv_obj_t *c = box(parent, 1, 1);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 3u);
    EXPECT_EQ(lv_obj_get_child(parent, 0), a);
    // Negative indexes count from the end, so with three children -1 is the last one and -3 the
    // first. Both 3 and -4 are out of range and give null.
    EXPECT_EQ(lv_obj_get_child(parent, -1), c);
    EXPECT_EQ(lv_obj_get_child(parent, 3), nullptr);
    EXPECT_EQ(lv_obj_get_child(parent, -4), nullptr);
    EXPECT_EQ(lv_obj_get_index(b), 1u);
    lv_obj_del(b);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 2u);
    // The later siblings move up after a deletion, so c now has index 1.
    EXPECT_EQ(lv_obj_get_child(parent, 1), c);
    lv_obj_clean(parent);
    EXPECT_EQ(lv_obj_get_child_cnt(parent), 0u);
    EXPECT_TRUE(lv_obj_is_valid(parent));
    // The object a was deleted by lv_obj_clean, so its pointer may be looked up here but no longer
    // used as an object.
    EXPECT_FALSE(lv_obj_is_valid(a));
}

// The callback is a plain function without a fixture, so it records the deletion order in this
// shared list. A test using it has to clear it first.
std::vector<std::string> deleted;

void on_delete(lv_event_t *e)
{
    EXPECT_EQ(lv_event_get_code(e), LV_EVENT_DELETE);
    // The user data is the name given at registration, and it is copied into the list.
    deleted.emplace_back(static_cast<const char *>(lv_event_get_user_data(e)));
}

TEST_F(Geometry, DeletionSendsDeleteToTheObjectThenItsChildren)
{
    deleted.clear();
    lv_obj_t *parent = card(0, 0, 100, 100);
    lv_obj_t *child = box(parent, 1, 1);
    lv_obj_t *grandchild = box(child, 1, 1);
    lv_obj_add_event_cb(parent, on_delete, LV_EVENT_DELETE, const_cast<char *>("parent"));
    // This one listens to all events, so anything but a delete reaching the child would fail the
    // check in on_delete and add an extra entry.
    lv_obj_add_event_cb(child, on_delete, LV_EVENT_ALL, const_cast<char *>("child"));
    lv_obj_add_event_cb(grandchild, on_delete, LV_EVENT_DELETE, const_cast<char *>("grandchild"));
    lv_obj_del(parent);
    EXPECT_EQ(deleted, (std::vector<std::string>{"parent", "child", "grandchild"}));
    EXPECT_EQ(lv_obj_get_child_cnt(scr), 0u);
}

TEST_F(Geometry, ScreensLoadAndTheTopLayerIsSeparate)
{
    // Without a parent the new object is a screen of its own. Creating it does not show it; the
    // active screen changes only with lv_scr_load.
    lv_obj_t *other = lv_obj_create(nullptr);
    EXPECT_NE(other, scr);
    EXPECT_EQ(lv_scr_act(), scr);
    lv_scr_load(other);
    EXPECT_EQ(lv_scr_act(), other);
    // A null display stands for the default one.
    EXPECT_EQ(lv_disp_get_scr_act(nullptr), other);
    lv_obj_t *top = lv_layer_top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top, lv_disp_get_layer_top(display.disp()));
    EXPECT_NE(top, other);
    EXPECT_FALSE(lv_obj_has_flag(top, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_EQ(lv_obj_get_style_bg_opa(top, LV_PART_MAIN), LV_OPA_TRANSP) << "the top layer has no theme look";
    EXPECT_EQ(lv_obj_get_disp(other), display.disp());
    // The first screen is made active again before the other is deleted, so the display is not
    // left with a deleted active screen.
    lv_scr_load(scr);
    lv_obj_del(other);
}

} // namespace
