// Events and the pointer: what a press and release send to which object, the
// pressed state, hit testing, event filters, bubbling, deletion during an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lvgl_test_support.h"

namespace
{

// Checks how a simulated pointer turns into object events and how events reach callbacks. A press
// or release is set on the fake pointer and processed when the pointer is read, either directly or
// by its timer. The callback record then appends the events of interest to the shared list seen,
// and codes_for picks out those handled by one object. The list outlives a test, so the fixture
// clears it before each one. The asserts pin the enum values that the code counts on.
static_assert(LV_EVENT_PRESSED == 1 && LV_EVENT_CLICKED == 7 && LV_EVENT_RELEASED == 8);
static_assert(LV_EVENT_DELETE == 33 && LV_EVENT_PREPROCESS == 0x80);
static_assert(LV_OBJ_FLAG_HIDDEN == 1 && LV_OBJ_FLAG_CLICKABLE == 2 && LV_OBJ_FLAG_SCROLLABLE == 16);
static_assert(LV_OBJ_FLAG_EVENT_BUBBLE == (1 << 14) && LV_OBJ_FLAG_IGNORE_LAYOUT == (1 << 17));
static_assert(LV_STATE_PRESSED == 0x20 && LV_STATE_CHECKED == 1 && LV_STATE_DISABLED == 0x80);
static_assert(LV_PART_MAIN == 0 && LV_PART_SCROLLBAR == 0x010000 && LV_PART_ANY == 0x0F0000);
static_assert(LV_INDEV_TYPE_POINTER == 1 && LV_INDEV_STATE_PRESSED == 1);

// target is where the event was sent, current is the object whose callback ran; they differ when
// an event bubbles. The pointers serve for comparison and may name an object that has since been
// deleted.
struct Seen {
    lv_obj_t *target;
    lv_obj_t *current;
    lv_event_code_t code;
    bool pressed_state;
};

std::vector<Seen> seen;

/* Input events and VALUE_CHANGED only: layout and drawing events are not of interest here. */
void record(lv_event_t *e)
{
    const lv_event_code_t code = lv_event_get_code(e);
    // This relies on the order of the codes asserted above: the press, click and release events
    // lie in 1..8, while DELETE (33) falls outside and is not recorded.
    const bool input = code >= LV_EVENT_PRESSED && code <= LV_EVENT_RELEASED;
    if (!input && code != LV_EVENT_VALUE_CHANGED) {
        return;
    }
    lv_obj_t *t = lv_event_get_target(e);
    seen.push_back(
        {t, lv_event_get_current_target(e), lv_event_get_code(e), lv_obj_has_state(t, LV_STATE_PRESSED)});
}

std::vector<lv_event_code_t> codes_for(const lv_obj_t *obj)
{
    std::vector<lv_event_code_t> out;
    for (const Seen &s : seen) {
        // Matching current rather than target lets a bubbled event count for the parent. PRESSING
        // is dropped because it repeats with the number of reads.
        if (s.current == obj && s.code != LV_EVENT_PRESSING) {
            out.push_back(s.code);
        }
    }
    return out;
}

class Input : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        seen.clear();
    }
    void TearDown() override
    {
        // Removes what a test put on the top layer while the display still exists; fixture members
        // are destroyed only after TearDown.
        lv_obj_clean(lv_layer_top());
    }

    /* A clickable box at (x, y) of parent, recording its input events. */
    lv_obj_t *button(lv_obj_t *parent, lv_coord_t x, lv_coord_t y, lv_coord_t w = 40, lv_coord_t h = 30)
    {
        lv_obj_t *o = lv_obj_create(parent);
        lv_obj_set_pos(o, x, y);
        lv_obj_set_size(o, w, h);
        lv_obj_add_event_cb(o, record, LV_EVENT_ALL, nullptr);
        // Position and size are applied lazily, and hit testing uses the resulting coords, so the
        // layout is settled before a click is made.
        lv_obj_update_layout(o);
        return o;
    }

    lvgl_test::MemDisplay display;
    lvgl_test::FakePointer pointer;
};

// The order is that of sending, not of the enum: RELEASED is 8 but comes before CLICKED, which is
// 7.
const std::vector<lv_event_code_t> full_click = {LV_EVENT_PRESSED, LV_EVENT_RELEASED, LV_EVENT_SHORT_CLICKED,
                                                 LV_EVENT_CLICKED};

TEST_F(Input, PressAndReleaseSendPressedReleasedAndClicked)
{
    lv_obj_t *b = button(display.screen(), 20, 20);
    pointer.press(30, 30);
    pointer.read();
    EXPECT_TRUE(lv_obj_has_state(b, LV_STATE_PRESSED));
    pointer.read();
    pointer.release();
    pointer.read();
    EXPECT_FALSE(lv_obj_has_state(b, LV_STATE_PRESSED));
    EXPECT_EQ(codes_for(b), full_click);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().pressed_state) << "the pressed state is set before PRESSED is sent";
    // Two reads happen while the pointer is down, and each sends one PRESSING; the first sends
    // PRESSED as well.
    EXPECT_EQ(
        std::count_if(seen.begin(), seen.end(), [](const Seen &s) { return s.code == LV_EVENT_PRESSING; }),
        2);
}

TEST_F(Input, ThePointerIsReadByItsTimer)
{
    lv_obj_t *b = button(display.screen(), 20, 20);
    pointer.press(25, 25);
    lvgl_test::run_for(LV_INDEV_DEF_READ_PERIOD + 5);
    EXPECT_TRUE(lv_obj_has_state(b, LV_STATE_PRESSED));
    pointer.release();
    lvgl_test::run_for(LV_INDEV_DEF_READ_PERIOD + 5);
    EXPECT_EQ(codes_for(b), full_click);
}

TEST_F(Input, TheTopmostVisibleClickableObjectGetsTheClick)
{
    lv_obj_t *under = button(display.screen(), 10, 10, 100, 100);
    lv_obj_t *over = button(display.screen(), 50, 50, 40, 40);
    pointer.click(60, 60);
    EXPECT_EQ(codes_for(over), full_click);
    EXPECT_TRUE(codes_for(under).empty());

    seen.clear();
    lv_obj_add_flag(over, LV_OBJ_FLAG_HIDDEN);
    pointer.click(60, 60);
    EXPECT_EQ(codes_for(under), full_click) << "hidden objects are skipped";

    seen.clear();
    // over is shown again first, so that the missing CLICKABLE flag alone keeps it from being hit.
    lv_obj_clear_flag(over, LV_OBJ_FLAG_HIDDEN);
    lv_obj_clear_flag(over, LV_OBJ_FLAG_CLICKABLE);
    pointer.click(60, 60);
    EXPECT_EQ(codes_for(under), full_click) << "non-clickable objects are skipped";
}

TEST_F(Input, AChildOfAHiddenParentIsNotHitAndLabelsPassTheClickOn)
{
    lv_obj_t *parent = button(display.screen(), 10, 10, 150, 100);
    lv_obj_t *child = button(parent, 0, 0, 40, 40);
    lv_obj_t *label = lv_label_create(parent);
    lv_obj_set_pos(label, 60, 0);
    lv_obj_update_layout(label);
    EXPECT_FALSE(lv_obj_has_flag(label, LV_OBJ_FLAG_CLICKABLE));

    // coords are screen coordinates that already include the parent's position and padding, so the
    // click lands on the label whatever the style adds.
    pointer.click(label->coords.x1 + 2, label->coords.y1 + 2);
    EXPECT_EQ(codes_for(parent), full_click);

    seen.clear();
    lv_obj_add_flag(parent, LV_OBJ_FLAG_HIDDEN);
    // The child's own HIDDEN flag is not set; the search must stop at the hidden parent and not go
    // on to its children.
    pointer.click(child->coords.x1 + 5, child->coords.y1 + 5);
    EXPECT_TRUE(codes_for(child).empty());
    EXPECT_TRUE(codes_for(parent).empty());
}

TEST_F(Input, TheTopLayerIsAskedBeforeTheScreen)
{
    lv_obj_t *on_screen = button(display.screen(), 10, 10, 100, 100);
    lv_obj_t *on_top = button(lv_layer_top(), 10, 10, 100, 100);
    pointer.click(20, 20);
    EXPECT_EQ(codes_for(on_top), full_click);
    EXPECT_TRUE(codes_for(on_screen).empty());
}

TEST_F(Input, SlidingOffAnObjectWithoutPressLockLosesThePress)
{
    lv_obj_t *a = button(display.screen(), 10, 10);
    lv_obj_t *b = button(display.screen(), 100, 10);
    lv_obj_clear_flag(a, LV_OBJ_FLAG_PRESS_LOCK);
    pointer.press(15, 15);
    pointer.read();
    // The pointer moves from a (10..49) to b (100..139) while down. b then gets a PRESSED of its
    // own, so its click is complete although the press began on a.
    pointer.press(105, 15);
    pointer.read();
    pointer.release();
    pointer.read();
    EXPECT_EQ(codes_for(a), (std::vector<lv_event_code_t>{LV_EVENT_PRESSED, LV_EVENT_PRESS_LOST}));
    EXPECT_EQ(codes_for(b), full_click);
    EXPECT_FALSE(lv_obj_has_state(a, LV_STATE_PRESSED));
}

void delete_on_press(lv_event_t *e)
{
    if (lv_event_get_code(e) == LV_EVENT_PRESSED) {
        lv_obj_del(lv_event_get_target(e));
    }
}

TEST_F(Input, DeletingTheObjectInItsPressHandlerIsSafe)
{
    lv_obj_t *b = button(display.screen(), 10, 10);
    lv_obj_add_event_cb(b, delete_on_press, LV_EVENT_PRESSED, nullptr);
    pointer.press(15, 15);
    pointer.read();
    // The object is already deleted here. This read and the release after it check that the
    // pointer has dropped its reference and sends nothing more.
    pointer.read();
    pointer.release();
    pointer.read();
    EXPECT_EQ(lv_obj_get_child_cnt(display.screen()), 0u);
    EXPECT_EQ(seen.size(), 1u) << "only the PRESSED of the recorder (added first) was seen";
}

int cb_order = 0;
int pre_seen = 0;
int post_seen = 0;
void pre_cb(lv_event_t *)
{
    pre_seen = ++cb_order;
}
void post_cb(lv_event_t *e)
{
    post_seen = ++cb_order;
    EXPECT_EQ(lv_event_get_user_data(e), &post_seen);
}

TEST_F(Input, FiltersPreprocessUserDataAndRemoval)
{
    lv_obj_t *o = lv_obj_create(display.screen());
    cb_order = pre_seen = post_seen = 0;
    lv_obj_add_event_cb(o, post_cb, LV_EVENT_VALUE_CHANGED, &post_seen);
    // Added second but run first, which is the effect of PREPROCESS: pre_cb takes number 1 and
    // post_cb number 2.
    lv_obj_add_event_cb(o, pre_cb, static_cast<lv_event_code_t>(LV_EVENT_VALUE_CHANGED | LV_EVENT_PREPROCESS),
                        nullptr);
    EXPECT_EQ(lv_event_send(o, LV_EVENT_VALUE_CHANGED, nullptr), LV_RES_OK);
    EXPECT_EQ(pre_seen, 1);
    EXPECT_EQ(post_seen, 2);

    lv_event_send(o, LV_EVENT_READY, nullptr);
    EXPECT_EQ(cb_order, 2) << "filtered out";

    EXPECT_TRUE(lv_obj_remove_event_cb(o, post_cb));
    EXPECT_FALSE(lv_obj_remove_event_cb(o, post_cb));
    lv_event_send(o, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_EQ(post_seen, 2);
    // cb_order went from 2 to 3 through pre_cb alone, as post_cb had been removed and kept its 2.
    EXPECT_EQ(pre_seen, 3);
}

TEST_F(Input, EventsBubbleOnlyWithTheFlag)
{
    lv_obj_t *parent = button(display.screen(), 0, 0, 200, 150);
    lv_obj_t *child = button(parent, 0, 0);
    lv_event_send(child, LV_EVENT_VALUE_CHANGED, nullptr);
    EXPECT_TRUE(codes_for(parent).empty());
    lv_obj_add_flag(child, LV_OBJ_FLAG_EVENT_BUBBLE);
    lv_event_send(child, LV_EVENT_VALUE_CHANGED, nullptr);
    ASSERT_EQ(codes_for(parent), std::vector<lv_event_code_t>{LV_EVENT_VALUE_CHANGED});
    // The child's callback runs before the parent's, so the last entry has the parent as current
    // and still the child as target.
    EXPECT_EQ(seen.back().target, child);
}

TEST_F(Input, ACheckableObjectTogglesOnClick)
{
    lv_obj_t *b = button(display.screen(), 10, 10);
    lv_obj_add_flag(b, LV_OBJ_FLAG_CHECKABLE);
    pointer.click(15, 15);
    EXPECT_TRUE(lv_obj_has_state(b, LV_STATE_CHECKED));
    EXPECT_NE(std::find(codes_for(b).begin(), codes_for(b).end(), LV_EVENT_VALUE_CHANGED),
              codes_for(b).end());
    pointer.click(15, 15);
    EXPECT_FALSE(lv_obj_has_state(b, LV_STATE_CHECKED));
}

} // namespace
