// The widget helpers: where their objects go, their size and frame, and the shared styles.
#include "lvgl_test_support.h"
#include "tav_ui_widgets.h"

#include <gtest/gtest.h>

namespace
{

// Calls the widget helpers on the display the fixture owns and reads back what LVGL resolved:
// parent, area, frame, colours and fonts. Values read through the style getters may come from a
// local, shared or theme style, so has_local is used beside them to tell where a value was set.
// Sizes are read only after a layout update, and the expected numbers follow from a display of 320
// x 172 pixels. The fixture empties the screen and the top layer after a test, since the helpers
// place their roots on both.
constexpr lv_part_t MAIN = LV_PART_MAIN;

bool has_local(lv_obj_t *obj, lv_style_prop_t prop)
{
    // Only the result code matters here; v is a required output. LV_RES_OK means the object's own
    // local style holds the property, so a value from a shared or theme style gives false.
    lv_style_value_t v;
    return lv_obj_get_local_style_prop(obj, prop, &v, tav_selector(LV_PART_MAIN, LV_STATE_DEFAULT)) ==
           LV_RES_OK;
}

void expect_no_frame(lv_obj_t *obj)
{
    // These getters give the resolved value, so a theme style that still adds a border, padding or
    // rounding fails the check even if the helper itself set nothing.
    EXPECT_EQ(lv_obj_get_style_border_width(obj, MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_left(obj, MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_right(obj, MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_top(obj, MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_bottom(obj, MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_radius(obj, MAIN), 0);
}

void expect_area(lv_obj_t *obj, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2, lv_coord_t y2)
{
    // LVGL positions objects lazily; without this call the coordinates could still be those from
    // before the helper set size and position.
    lv_obj_update_layout(obj);
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    // Both corners belong to the area: a width of 320 starting at 0 ends at x2 = 319, a height of
    // 172 at y2 = 171.
    EXPECT_EQ(a.x1, x1);
    EXPECT_EQ(a.y1, y1);
    EXPECT_EQ(a.x2, x2);
    EXPECT_EQ(a.y2, y2);
}

class Widgets : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // Deletes the children but keeps the screen and the layer, which belong to the display.
        // This runs before display_ is destroyed.
        lv_obj_clean(display_.screen());
        lv_obj_clean(lv_disp_get_layer_top(display_.disp()));
    }
    lvgl_test::MemDisplay display_;
};

TEST_F(Widgets, RootContainersGoToTheDefaultDisplay)
{
    lv_obj_t *root = ui_obj_create();
    EXPECT_EQ(lv_obj_get_parent(root), display_.screen());
    expect_no_frame(root);
    expect_area(root, 0, 0, 319, 171);
    EXPECT_EQ(lv_obj_get_style_bg_opa(root, MAIN), LV_OPA_COVER) << "the theme's background stays";

    lv_obj_t *dialog = ui_obj_create_full_dialog();
    // The top layer is drawn above the screen, so a dialog covers whatever page is loaded.
    EXPECT_EQ(lv_obj_get_parent(dialog), lv_disp_get_layer_top(display_.disp()));
    expect_no_frame(dialog);
    expect_area(dialog, 0, 0, 319, 171);
    EXPECT_EQ(lv_obj_get_style_bg_color(dialog, MAIN).full, 0x8000);
    EXPECT_FALSE(has_local(dialog, LV_STYLE_BG_OPA)) << "the background opacity is the theme's";
}

TEST_F(Widgets, PlainContainerHasNoThemeStyle)
{
    lv_obj_t *parent = lv_obj_create(display_.screen());
    lv_obj_set_size(parent, 200, 100);
    lv_obj_set_pos(parent, 10, 20);
    lv_obj_t *obj = ui_obj_create1(parent);
    EXPECT_EQ(lv_obj_get_parent(obj), parent);
    EXPECT_EQ(lv_obj_get_style_bg_opa(obj, MAIN), LV_OPA_TRANSP) << "no theme background";
    // The scrollbar is a part with styles of its own, which the main-part checks in
    // expect_no_frame do not reach.
    EXPECT_EQ(lv_obj_get_style_border_width(obj, LV_PART_SCROLLBAR), 0);
    expect_no_frame(obj);
    lv_obj_update_layout(parent);
    // The parent keeps its theme padding, so the child must fill what is left inside that, not the
    // full 200 x 100.
    EXPECT_EQ(lv_obj_get_width(obj), lv_obj_get_content_width(parent));
    EXPECT_EQ(lv_obj_get_height(obj), lv_obj_get_content_height(parent));
}

TEST_F(Widgets, LabelsShareOneWhiteCentredStyle)
{
    lv_obj_t *a = lv_obj_create(display_.screen());
    lv_obj_set_size(a, 200, 80);
    lv_obj_t *b = ui_obj_create();
    // One parent has the theme's padding and the other has no frame, so a label with a fixed width
    // could not pass for both.
    for (lv_obj_t *parent : {a, b}) {
        lv_obj_t *label = ui_label_create(parent);
        EXPECT_EQ(lv_obj_get_parent(label), parent);
        EXPECT_EQ(lv_obj_get_style_text_color(label, MAIN).full, 0xFFFF);
        EXPECT_EQ(lv_obj_get_style_text_font(label, MAIN), &lv_font_montserrat_16);
        EXPECT_EQ(lv_obj_get_style_text_align(label, MAIN), LV_TEXT_ALIGN_CENTER);
        // From the shared style, not set on each label.
        EXPECT_FALSE(has_local(label, LV_STYLE_TEXT_COLOR));
        EXPECT_FALSE(has_local(label, LV_STYLE_TEXT_FONT));
        EXPECT_FALSE(has_local(label, LV_STYLE_TEXT_ALIGN));
        EXPECT_EQ(lv_obj_get_style_align(label, MAIN), LV_ALIGN_CENTER);
        lv_obj_update_layout(parent);
        EXPECT_EQ(lv_obj_get_width(label), lv_obj_get_content_width(parent));
    }
}

TEST_F(Widgets, PositionedLabelHasNoAlignmentAndNoText)
{
    lv_color_t red = tav_color_rgb565(0xF800);
    lv_obj_t *root = ui_obj_create();
    lv_obj_t *label = tav_create_label(root, 12, 34, 100, 20, &lv_font_montserrat_14, red);
    EXPECT_EQ(lv_obj_get_style_text_font(label, MAIN), &lv_font_montserrat_14);
    EXPECT_EQ(lv_obj_get_style_text_color(label, MAIN).full, 0xF800);
    // With default alignment x and y count from the parent's top left corner; the centred
    // alignment of the shared label style would shift the label.
    EXPECT_EQ(lv_obj_get_style_align(label, MAIN), LV_ALIGN_DEFAULT);
    // The root has no frame and starts at 0,0, so the far corner is 12 + 100 - 1 = 111 and 34 + 20
    // - 1 = 53.
    expect_area(label, 12, 34, 111, 53);
    EXPECT_STREQ(lv_label_get_text(label), "Text") << "LVGL's default text";
}

void count_click(lv_event_t *e)
{
    ++*static_cast<int *>(lv_event_get_user_data(e));
}

// The helper registers its callback with null user data, so on_click has no pointer to a counter
// and counts here; a test sets it to 0 first.
int s_clicks = 0;
void on_click(lv_event_t *e)
{
    EXPECT_EQ(lv_event_get_user_data(e), nullptr);
    ++s_clicks;
}

TEST_F(Widgets, TextBoxReturnsItsLabelAndStaysPressed)
{
    lv_obj_t *root = ui_obj_create();
    lv_obj_t *label = ui_strbtn_create(root, on_click);
    lv_obj_t *box = lv_obj_get_parent(label);
    EXPECT_EQ(lv_obj_get_parent(box), root);
    EXPECT_TRUE(lv_obj_has_state(box, LV_STATE_PRESSED));
    EXPECT_FALSE(lv_obj_has_flag(box, LV_OBJ_FLAG_SCROLLABLE));
    EXPECT_EQ(lv_obj_get_style_bg_color(box, MAIN).full, 0x8000);
    EXPECT_EQ(lv_obj_get_style_bg_opa(box, MAIN), LV_OPA_TRANSP);
    expect_no_frame(box);
    lv_obj_update_layout(root);
    // Integer division rounds down: 7040 / 100 gives 70 and 2924 / 100 gives 29.
    EXPECT_EQ(lv_obj_get_width(box), 320 * 22 / 100);
    EXPECT_EQ(lv_obj_get_height(box), 172 * 17 / 100);
    EXPECT_EQ(lv_obj_get_style_text_color(label, MAIN).full, 0xFFFF);

    s_clicks = 0;
    int pressed_events = 0;
    // This second callback proves that the pressed event really reaches the box, so an unchanged
    // s_clicks below means filtering and not a lost event.
    lv_obj_add_event_cb(box, count_click, LV_EVENT_PRESSED, &pressed_events);
    lv_event_send(box, LV_EVENT_CLICKED, nullptr);
    EXPECT_EQ(s_clicks, 1);
    lv_event_send(box, LV_EVENT_PRESSED, nullptr);
    EXPECT_EQ(s_clicks, 1) << "registered for the clicked event only";
    EXPECT_EQ(pressed_events, 1);
}

TEST_F(Widgets, KeyBarSitsAtTheBottom)
{
    lv_obj_t *root = ui_obj_create();
    lv_obj_t *bar = ui_bottom_key_bar_create(root);
    EXPECT_FALSE(lv_obj_has_flag(bar, LV_OBJ_FLAG_SCROLLABLE));
    EXPECT_EQ(lv_obj_get_style_bg_color(bar, MAIN).full, 0x0861);
    EXPECT_EQ(lv_obj_get_style_bg_opa(bar, MAIN), LV_OPA_COVER);
    expect_no_frame(bar);
    EXPECT_FALSE(has_local(bar, LV_STYLE_BG_COLOR)) << "from the shared style";
    expect_area(bar, 0, 172 - 17, 319, 171);
}

} // namespace
