// Flex layout: items placed along the main axis with gaps and alignment, inside
// their track on the cross axis, tracks spread on the cross axis.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "lvgl_test_support.h"

namespace
{

// Checks where the flex layout puts children, by building a small container, running a layout pass
// and comparing coordinates with numbers worked out by hand. make() builds the container and its
// equal boxes, a test then changes alignment, flags or sizes, and xs() or ys() lay out the tree
// and read the edges back. Because the container sits at the screen's origin, screen coordinates
// double as container coordinates. cont is null until make() has run, so a test calls make()
// first. FlexMain runs the same fixture over a table of main-axis placements.
class Flex : public ::testing::Test
{
  protected:
    lvgl_test::MemDisplay display;
    lv_obj_t *cont = nullptr;

    /* A 200 x 100 container at (0, 0) without padding or border, holding n boxes of w x h. */
    std::vector<lv_obj_t *> make(lv_flex_flow_t flow, int n, lv_coord_t w, lv_coord_t h, lv_coord_t gap)
    {
        cont = lv_obj_create(display.screen());
        // Must come before the setters below: it drops local styles too, so a size, flow or gap
        // set earlier would be lost. Padding or a border left from a theme would shift the
        // expected numbers.
        lv_obj_remove_style_all(cont);
        lv_obj_set_size(cont, 200, 100);
        lv_obj_set_flex_flow(cont, flow);
        // The column gap separates items in a row, the row gap separates items in a column and
        // wrapped tracks, so setting both serves every flow.
        lv_obj_set_style_pad_column(cont, gap, 0);
        lv_obj_set_style_pad_row(cont, gap, 0);
        std::vector<lv_obj_t *> items;
        for (int i = 0; i < n; i++) {
            lv_obj_t *o = lv_obj_create(cont);
            lv_obj_remove_style_all(o);
            lv_obj_set_size(o, w, h);
            items.push_back(o);
        }
        return items;
    }

    static std::vector<lv_coord_t> xs(const std::vector<lv_obj_t *> &items)
    {
        // Setters only mark the layout as outdated, so coordinates are stale until this pass. One
        // item is enough to bring its siblings up to date as well. The vector must not be empty,
        // because of front(), nor hold a deleted object.
        lv_obj_update_layout(items.front());
        std::vector<lv_coord_t> out;
        for (const lv_obj_t *o : items) {
            out.push_back(o->coords.x1);
        }
        return out;
    }

    static std::vector<lv_coord_t> ys(const std::vector<lv_obj_t *> &items)
    {
        lv_obj_update_layout(items.front());
        std::vector<lv_coord_t> out;
        for (const lv_obj_t *o : items) {
            out.push_back(o->coords.y1);
        }
        return out;
    }
};

TEST_F(Flex, LayoutIdAndSetterStyles)
{
    EXPECT_NE(LV_LAYOUT_FLEX, 0);
    make(LV_FLEX_FLOW_ROW, 1, 10, 10, 0);
    // make() sets just the flow, so this shows that lv_obj_set_flex_flow() also switches the flex
    // layout on.
    EXPECT_EQ(lv_obj_get_style_layout(cont, LV_PART_MAIN), LV_LAYOUT_FLEX);
    lv_obj_set_flex_align(cont, LV_FLEX_ALIGN_END, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_SPACE_AROUND);
    EXPECT_EQ(lv_obj_get_style_flex_main_place(cont, LV_PART_MAIN), LV_FLEX_ALIGN_END);
    EXPECT_EQ(lv_obj_get_style_flex_cross_place(cont, LV_PART_MAIN), LV_FLEX_ALIGN_CENTER);
    EXPECT_EQ(lv_obj_get_style_flex_track_place(cont, LV_PART_MAIN), LV_FLEX_ALIGN_SPACE_AROUND);
}

struct MainCase {
    lv_flex_align_t place;
    std::vector<lv_coord_t> x;
};

// googletest finds this through the argument's namespace, so it must stay in the same one as
// MainCase.
void PrintTo(const MainCase &c, std::ostream *os)
{
    *os << "place" << int(c.place);
}

class FlexMain : public Flex, public ::testing::WithParamInterface<MainCase>
{
};

/* Three 20 wide items, gap 10, in 200: the row holds 80 and leaves 120. */
TEST_P(FlexMain, RowPlacesItemsAlongTheMainAxis)
{
    auto items = make(LV_FLEX_FLOW_ROW, 3, 20, 10, 10);
    lv_obj_set_flex_align(cont, GetParam().place, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_START);
    EXPECT_EQ(xs(items), GetParam().x);
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{0, 0, 0}));
}

// The spacing modes add their share to the gap of 10. Between: 120 / 2 = 60 more per gap, a step
// of 20 + 10 + 60 = 90. Around: 120 / 3 = 40 per item, half of it at each end, so 20, 90, 160.
// Evenly: 120 / 4 = 30 in every space, so 30, 90, 150.
INSTANTIATE_TEST_SUITE_P(Places, FlexMain,
                         ::testing::Values(MainCase{LV_FLEX_ALIGN_START, {0, 30, 60}},
                                           MainCase{LV_FLEX_ALIGN_END, {120, 150, 180}},
                                           MainCase{LV_FLEX_ALIGN_CENTER, {60, 90, 120}},
                                           MainCase{LV_FLEX_ALIGN_SPACE_BETWEEN, {0, 90, 180}},
                                           MainCase{LV_FLEX_ALIGN_SPACE_AROUND, {20, 90, 160}},
                                           MainCase{LV_FLEX_ALIGN_SPACE_EVENLY, {30, 90, 150}}));

TEST_F(Flex, FiveItemsCentredWithGap15)
{
    auto items = make(LV_FLEX_FLOW_ROW, 5, 24, 24, 15);
    lv_obj_set_flex_align(cont, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    /* 5 * 24 + 4 * 15 = 180 in 200; the track of 24 centred in 100. */
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{10, 49, 88, 127, 166}));
    // The items fill their track, so the cross place has no slack to use and (100 - 24) / 2 = 38
    // comes from the track place.
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{38, 38, 38, 38, 38}));
}

TEST_F(Flex, CrossPlaceWorksInsideTheTrack)
{
    auto items = make(LV_FLEX_FLOW_ROW, 3, 20, 10, 0);
    // The tallest item sets the track height to 30, which leaves the 10 high ones 20 to move in:
    // 20 at the end, 10 in the centre.
    lv_obj_set_height(items[1], 30);
    lv_obj_set_flex_align(cont, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_END, LV_FLEX_ALIGN_START);
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{20, 0, 20}));
    lv_obj_set_flex_align(cont, LV_FLEX_ALIGN_START, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_START);
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{10, 0, 10}));
}

TEST_F(Flex, ColumnUsesTheRowGap)
{
    auto items = make(LV_FLEX_FLOW_COLUMN, 3, 20, 10, 5);
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{0, 15, 30}));
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{0, 0, 0}));
}

TEST_F(Flex, ReverseRowStartsWithTheLastChild)
{
    auto items = make(LV_FLEX_FLOW_ROW_REVERSE, 3, 20, 10, 0);
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{40, 20, 0}));
}

TEST_F(Flex, WrapStartsANewTrackWhenTheRowIsFull)
{
    auto items = make(LV_FLEX_FLOW_ROW_WRAP, 5, 60, 20, 10);
    /* 60 + 10 + 60 + 10 + 60 = 200 fits; the 4th goes to a second track. */
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{0, 70, 140, 0, 70}));
    // The second track starts below the first one and the row gap: 20 + 10 = 30.
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{0, 0, 0, 30, 30}));
}

TEST_F(Flex, AnItemCanForceANewTrack)
{
    auto items = make(LV_FLEX_FLOW_ROW_WRAP, 3, 20, 20, 10);
    lv_obj_add_flag(items[1], LV_OBJ_FLAG_FLEX_IN_NEW_TRACK);
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{0, 0, 30}));
    EXPECT_EQ(ys(items), (std::vector<lv_coord_t>{0, 30, 30}));
}

TEST_F(Flex, HiddenAndFloatingChildrenAreLeftOut)
{
    auto items = make(LV_FLEX_FLOW_ROW, 3, 20, 10, 10);
    lv_obj_add_flag(items[0], LV_OBJ_FLAG_HIDDEN);
    lv_obj_add_flag(items[2], LV_OBJ_FLAG_IGNORE_LAYOUT);
    lv_obj_set_pos(items[2], 100, 50);
    lv_obj_update_layout(cont);
    // The hidden first item takes neither width nor gap. Shown again below, it pushes this one to
    // 20 + 10 = 30.
    EXPECT_EQ(items[1]->coords.x1, 0);
    EXPECT_EQ(items[2]->coords.x1, 100);
    EXPECT_EQ(items[2]->coords.y1, 50);
    lv_obj_clear_flag(items[0], LV_OBJ_FLAG_HIDDEN);
    lv_obj_update_layout(cont);
    EXPECT_EQ(items[1]->coords.x1, 30);
}

TEST_F(Flex, GrowSharesTheFreeSpace)
{
    auto items = make(LV_FLEX_FLOW_ROW, 3, 20, 10, 10);
    lv_obj_set_flex_grow(items[1], 1);
    lv_obj_set_flex_grow(items[2], 2);
    lv_obj_update_layout(cont);
    /* 200 - 20 - 2 * 10 = 160 shared 1 : 2. */
    EXPECT_EQ(lv_obj_get_width(items[1]), 53);
    // 160 / 3 rounds down to 53 and the other item gets 107, so the shares still add up to 160.
    // The last item then starts at 30 + 53 + 10 = 93.
    EXPECT_EQ(lv_obj_get_width(items[2]), 107);
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{0, 30, 93}));
}

TEST_F(Flex, ContentSizedContainerWrapsItsItems)
{
    auto items = make(LV_FLEX_FLOW_ROW, 4, 20, 10, 5);
    lv_obj_set_size(cont, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    lv_obj_set_style_pad_all(cont, 3, 0);
    lv_obj_update_layout(cont);
    EXPECT_EQ(lv_obj_get_width(cont), 3 + 4 * 20 + 3 * 5 + 3);
    EXPECT_EQ(lv_obj_get_height(cont), 3 + 10 + 3);
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{3, 28, 53, 78}));
}

TEST_F(Flex, ChangingAnItemRelaysTheRow)
{
    auto items = make(LV_FLEX_FLOW_ROW, 3, 20, 10, 0);
    lv_obj_set_width(items[0], 50);
    EXPECT_EQ(xs(items), (std::vector<lv_coord_t>{0, 50, 70}));
    lv_obj_del(items[1]);
    // items[1] now dangles, so this lays out through cont and reads items[2] directly instead of
    // passing the vector to xs().
    lv_obj_update_layout(cont);
    EXPECT_EQ(items[2]->coords.x1, 50);
}

} // namespace
