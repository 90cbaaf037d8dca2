// Styles on objects: the cascade (local over added over the theme, later added over
// earlier, the most specific matching state), parts, inheritance and defaults.
#include <gtest/gtest.h>

#include "lvgl_test_support.h"

namespace
{

// Checks which value an LVGL object reports for a style property when several sources could supply
// it. Tests create objects on an in-memory display, attach the shared styles s1, s2 and pressed or
// set local values, and read the result through the getters; the last test reads drawn pixels
// instead. The styles start empty for each test. An object refers to an added style rather than
// copying it, so the styles have to outlive the objects that use them.
class Styles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        lv_style_init(&s1);
        lv_style_init(&s2);
        lv_style_init(&pressed);
    }
    void TearDown() override
    {
        // Objects go first: they still point to the styles, whose storage is released by the
        // resets below.
        lv_obj_clean(display.screen());
        lv_style_reset(&s1);
        lv_style_reset(&s2);
        lv_style_reset(&pressed);
    }

    lvgl_test::MemDisplay display;
    lv_style_t s1;
    lv_style_t s2;
    lv_style_t pressed;
};

uint16_t bg(const lv_obj_t *o, uint32_t part = LV_PART_MAIN)
{
    // The getter resolves the property for the object's current state, so the same call gives
    // another answer after a state change. full is the raw colour value, which can be compared as
    // an integer.
    return lv_obj_get_style_bg_color(o, part).full;
}

TEST_F(Styles, DefaultsWithoutAnyStyle)
{
    lv_obj_t *o = lv_obj_create(display.screen());
    // A new object already carries theme styles; without this line the checks would read the
    // theme's values and not the property defaults.
    lv_obj_remove_style_all(o);
    EXPECT_EQ(bg(o), lv_color_white().full);
    EXPECT_EQ(lv_obj_get_style_bg_opa(o, LV_PART_MAIN), LV_OPA_TRANSP);
    EXPECT_EQ(lv_obj_get_style_border_width(o, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_border_opa(o, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_border_color(o, LV_PART_MAIN).full, lv_color_black().full);
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_pad_left(o, LV_PART_MAIN), 0);
    EXPECT_EQ(lv_obj_get_style_img_opa(o, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_text_opa(o, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_text_font(o, LV_PART_MAIN), &lv_font_montserrat_14);
    EXPECT_EQ(lv_obj_get_style_text_align(o, LV_PART_MAIN), LV_TEXT_ALIGN_AUTO);
    EXPECT_EQ(lv_obj_get_style_max_width(o, LV_PART_MAIN), LV_COORD_MAX);
    EXPECT_EQ(lv_obj_get_style_opa(o, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_border_side(o, LV_PART_MAIN), LV_BORDER_SIDE_FULL);
}

TEST_F(Styles, LocalBeatsAddedWhichBeatsTheTheme)
{
    lv_obj_t *o = lv_obj_create(display.screen());
    EXPECT_EQ(bg(o), lv_color_white().full) << "theme card";
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 7);

    // s1 sets only colour and radius, which leaves the border width to show that the cascade works
    // property by property, not style by style.
    lv_style_set_bg_color(&s1, lv_color_hex(0xFF0000));
    lv_style_set_radius(&s1, 3);
    lv_obj_add_style(o, &s1, 0);
    EXPECT_EQ(bg(o), lv_color_hex(0xFF0000).full);
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 3);
    EXPECT_EQ(lv_obj_get_style_border_width(o, LV_PART_MAIN), 2)
        << "what s1 does not set still comes from the theme";

    lv_obj_set_style_bg_color(o, lv_color_hex(0x0000FF), 0);
    EXPECT_EQ(bg(o), lv_color_hex(0x0000FF).full);

    /* A style added after the local one does not beat it. */
    lv_style_set_bg_color(&s2, lv_color_hex(0x00FF00));
    lv_obj_add_style(o, &s2, 0);
    EXPECT_EQ(bg(o), lv_color_hex(0x0000FF).full);
    // Removing the local value uncovers the added styles. Both s1 (red) and s2 (green) set the
    // colour, and s2 was added later, so green shows; taking s2 off brings back red.
    EXPECT_TRUE(lv_obj_remove_local_style_prop(o, LV_STYLE_BG_COLOR, 0));
    EXPECT_EQ(bg(o), lv_color_hex(0x00FF00).full) << "later added wins over earlier added";

    lv_obj_remove_style(o, &s2, 0);
    EXPECT_EQ(bg(o), lv_color_hex(0xFF0000).full);
    // A null style stands for whichever style matches the selector, here in any part and state.
    // The cast makes the OR an integer operation, as the two constants come from different enums.
    lv_obj_remove_style(o, nullptr, static_cast<lv_style_selector_t>(LV_PART_ANY) | LV_STATE_ANY);
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 0) << "theme styles go too";
    EXPECT_EQ(lv_obj_get_style_bg_opa(o, LV_PART_MAIN), LV_OPA_TRANSP);
}

TEST_F(Styles, StatesSelectTheMostSpecificMatchingStyle)
{
    lv_obj_t *o = lv_obj_create(display.screen());
    lv_style_set_bg_color(&s1, lv_color_hex(0x111111));
    lv_style_set_bg_color(&pressed, lv_color_hex(0x222222));
    lv_style_set_bg_color(&s2, lv_color_hex(0x333333));
    // pressed is added before s1 on purpose. If only the order of adding counted, s1 would win in
    // the pressed state as well.
    lv_obj_add_style(o, &pressed, LV_STATE_PRESSED);
    lv_obj_add_style(o, &s1, LV_STATE_DEFAULT);
    lv_obj_add_style(o, &s2, LV_STATE_PRESSED | LV_STATE_CHECKED);
    EXPECT_EQ(bg(o), lv_color_hex(0x111111).full);

    lv_obj_add_state(o, LV_STATE_PRESSED);
    EXPECT_TRUE(lv_obj_has_state(o, LV_STATE_PRESSED));
    EXPECT_EQ(bg(o), lv_color_hex(0x222222).full) << "a state style beats a later default one";

    // All three styles match now, and s2 wins because its selector names both states.
    lv_obj_add_state(o, LV_STATE_CHECKED);
    EXPECT_EQ(bg(o), lv_color_hex(0x333333).full);

    // With CHECKED alone, neither pressed nor s2 matches, since each needs PRESSED; only the
    // default style s1 is left.
    lv_obj_clear_state(o, LV_STATE_PRESSED);
    EXPECT_EQ(bg(o), lv_color_hex(0x111111).full) << "PRESSED|CHECKED needs both";
    EXPECT_EQ(lv_obj_get_state(o), LV_STATE_CHECKED);

    /* Local values per state. */
    lv_obj_set_style_border_width(o, 9, LV_STATE_CHECKED);
    EXPECT_EQ(lv_obj_get_style_border_width(o, LV_PART_MAIN), 9);
    lv_obj_clear_state(o, LV_STATE_CHECKED);
    EXPECT_EQ(lv_obj_get_style_border_width(o, LV_PART_MAIN), 2);
}

TEST_F(Styles, PartsAreSeparate)
{
    lv_obj_t *o = lv_obj_create(display.screen());
    lv_obj_set_style_bg_color(o, lv_color_hex(0xABCDEF), LV_PART_SCROLLBAR);
    EXPECT_EQ(bg(o, LV_PART_SCROLLBAR), lv_color_hex(0xABCDEF).full);
    EXPECT_EQ(bg(o), lv_color_white().full);
    // The null style takes the local colour off the scrollbar part too, so that part falls back to
    // the white default.
    lv_obj_remove_style(o, nullptr, LV_PART_SCROLLBAR);
    EXPECT_EQ(bg(o, LV_PART_SCROLLBAR), lv_color_white().full);
    EXPECT_EQ(lv_obj_get_style_radius(o, LV_PART_MAIN), 7) << "the main part keeps its styles";
}

TEST_F(Styles, TextPropertiesAreInheritedOthersAreNot)
{
    lv_obj_t *parent = lv_obj_create(display.screen());
    lv_obj_set_style_text_color(parent, lv_color_hex(0xFF8800), 0);
    lv_obj_set_style_text_font(parent, &lv_font_montserrat_16, 0);
    lv_obj_set_style_text_align(parent, LV_TEXT_ALIGN_CENTER, 0);
    lv_obj_set_style_bg_color(parent, lv_color_hex(0x123456), 0);
    lv_obj_t *label = lv_label_create(parent);
    EXPECT_EQ(lv_obj_get_style_text_color(label, LV_PART_MAIN).full, lv_color_hex(0xFF8800).full);
    EXPECT_EQ(lv_obj_get_style_text_font(label, LV_PART_MAIN), &lv_font_montserrat_16);
    EXPECT_EQ(lv_obj_get_style_text_align(label, LV_PART_MAIN), LV_TEXT_ALIGN_CENTER);
    EXPECT_EQ(bg(label), lv_color_white().full) << "background colour is not inherited";

    /* A card in between sets its own text colour (the theme's), which wins for its children. */
    lv_obj_t *card = lv_obj_create(parent);
    lv_obj_t *inner = lv_label_create(card);
    EXPECT_EQ(lv_obj_get_style_text_color(inner, LV_PART_MAIN).full, lv_color_hex(0x212121).full);
    // Inheritance is settled per property: the card sets a text colour, which stops the search
    // there, but no font, so the search goes on to the parent's montserrat_16.
    EXPECT_EQ(lv_obj_get_style_text_font(inner, LV_PART_MAIN), &lv_font_montserrat_16);
}

TEST_F(Styles, ChangingASharedStyleIsReportedToItsObjects)
{
    lv_obj_t *o = lv_obj_create(display.screen());
    // With no children, a content-sized object is only padding and border wide: 4 + 4 + 2 + 2 = 12
    // at first, then 10 + 4 + 2 + 2 = 18 with the wider left padding.
    lv_obj_set_size(o, LV_SIZE_CONTENT, LV_SIZE_CONTENT);
    lv_style_set_pad_all(&s1, 4);
    lv_obj_add_style(o, &s1, 0);
    lv_obj_update_layout(o);
    EXPECT_EQ(lv_obj_get_width(o), 2 * 4 + 2 * 2);
    lv_style_set_pad_left(&s1, 10);
    // Setting a property changes only the style's storage. Objects using the style learn of it
    // through this report, and the layout update then computes the new width.
    lv_obj_report_style_change(&s1);
    lv_obj_update_layout(o);
    EXPECT_EQ(lv_obj_get_width(o), 10 + 4 + 2 * 2);
}

TEST_F(Styles, StyleStorage)
{
    lv_style_value_t v;
    EXPECT_EQ(lv_style_get_prop(&s1, LV_STYLE_RADIUS, &v), LV_RES_INV);
    EXPECT_TRUE(lv_style_is_empty(&s1));
    lv_style_set_radius(&s1, 5);
    // The second set overwrites the first value instead of adding an entry, which is why one
    // remove succeeds below and the next finds nothing.
    lv_style_set_radius(&s1, 6);
    lv_style_set_text_color(&s1, lv_color_hex(0x00FF00));
    // pad_all stores the four sides as separate properties, so PAD_BOTTOM can be read on its own.
    lv_style_set_pad_all(&s1, 3);
    ASSERT_EQ(lv_style_get_prop(&s1, LV_STYLE_RADIUS, &v), LV_RES_OK);
    EXPECT_EQ(v.num, 6);
    ASSERT_EQ(lv_style_get_prop(&s1, LV_STYLE_PAD_BOTTOM, &v), LV_RES_OK);
    EXPECT_EQ(v.num, 3);
    EXPECT_TRUE(lv_style_remove_prop(&s1, LV_STYLE_RADIUS));
    EXPECT_FALSE(lv_style_remove_prop(&s1, LV_STYLE_RADIUS));
    lv_style_reset(&s1);
    EXPECT_TRUE(lv_style_is_empty(&s1));
}

/* The default theme as a 320 wide display at 130 DPI gets it. */
TEST_F(Styles, DefaultThemeValues)
{
    lv_obj_t *scr = display.screen();
    // The expected colours pass through lv_color_hex as well, so both sides are reduced to the
    // display's colour depth in the same way before they are compared.
    EXPECT_EQ(lv_obj_get_style_bg_color(scr, LV_PART_MAIN).full, lv_color_hex(0xF5F5F5).full);
    EXPECT_EQ(lv_obj_get_style_bg_opa(scr, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_text_color(scr, LV_PART_MAIN).full, lv_color_hex(0x212121).full);

    lv_obj_t *card = lv_obj_create(scr);
    EXPECT_EQ(lv_obj_get_style_bg_color(card, LV_PART_MAIN).full, lv_color_white().full);
    EXPECT_EQ(lv_obj_get_style_bg_opa(card, LV_PART_MAIN), LV_OPA_COVER);
    EXPECT_EQ(lv_obj_get_style_radius(card, LV_PART_MAIN), 7);
    EXPECT_EQ(lv_obj_get_style_border_width(card, LV_PART_MAIN), 2);
    EXPECT_EQ(lv_obj_get_style_border_color(card, LV_PART_MAIN).full, lv_color_hex(0xE0E0E0).full);
    EXPECT_EQ(lv_obj_get_style_pad_left(card, LV_PART_MAIN), 13);
    EXPECT_EQ(lv_obj_get_style_pad_right(card, LV_PART_MAIN), 13);
    EXPECT_EQ(lv_obj_get_style_pad_top(card, LV_PART_MAIN), 13);
    EXPECT_EQ(lv_obj_get_style_pad_bottom(card, LV_PART_MAIN), 13);
    EXPECT_EQ(lv_obj_get_style_pad_row(card, LV_PART_MAIN), 8);
    EXPECT_EQ(lv_obj_get_style_pad_column(card, LV_PART_MAIN), 8);
    EXPECT_EQ(lv_obj_get_style_text_color(card, LV_PART_MAIN).full, lv_color_hex(0x212121).full);

    // Labels and images get none of the card look from the theme, although they sit on a card: no
    // background, border or padding.
    for (lv_obj_t *o : {lv_label_create(card), lv_img_create(card)}) {
        EXPECT_EQ(lv_obj_get_style_bg_opa(o, LV_PART_MAIN), LV_OPA_TRANSP);
        EXPECT_EQ(lv_obj_get_style_border_width(o, LV_PART_MAIN), 0);
        EXPECT_EQ(lv_obj_get_style_pad_left(o, LV_PART_MAIN), 0);
        EXPECT_EQ(lv_obj_get_style_text_font(o, LV_PART_MAIN), &lv_font_montserrat_14);
    }

    lv_theme_t *th = lv_theme_get_from_obj(card);
    ASSERT_NE(th, nullptr);
    EXPECT_EQ(th, lv_theme_default_get());
    EXPECT_EQ(lv_theme_get_font_normal(card), &lv_font_montserrat_14);
    EXPECT_EQ(lv_theme_get_color_primary(card).full, lv_palette_main(LV_PALETTE_BLUE).full);
}

/* The card look as drawn: border 2 of 0xE0E0E0, white inside, square pixels away from the corners. */
TEST_F(Styles, CardIsDrawnWithItsBackgroundAndBorder)
{
    lv_obj_t *card = lv_obj_create(display.screen());
    lv_obj_set_pos(card, 10, 10);
    lv_obj_set_size(card, 100, 60);
    display.refresh();
    // The card covers x 10..109 and y 10..69. Its 2-pixel border takes rows 10 and 11, so row 12
    // is the first white one; column 109 is the last of the right border and 110 is screen again.
    EXPECT_EQ(display.pixel(5, 5), lv_color_hex(0xF5F5F5).full) << "screen";
    EXPECT_EQ(display.pixel(50, 10), lv_color_hex(0xE0E0E0).full) << "top border";
    EXPECT_EQ(display.pixel(50, 11), lv_color_hex(0xE0E0E0).full) << "top border, second line";
    EXPECT_EQ(display.pixel(50, 12), lv_color_white().full) << "inside";
    EXPECT_EQ(display.pixel(10, 40), lv_color_hex(0xE0E0E0).full) << "left border";
    EXPECT_EQ(display.pixel(109, 40), lv_color_hex(0xE0E0E0).full) << "right border";
    EXPECT_EQ(display.pixel(110, 40), lv_color_hex(0xF5F5F5).full) << "outside";
    EXPECT_EQ(display.pixel(10, 10), lv_color_hex(0xF5F5F5).full) << "rounded corner";

    /* A child over the border does not hide it: the card's border is drawn after its children. */
    lv_obj_t *child = lv_obj_create(card);
    lv_obj_remove_style_all(child);
    lv_obj_set_style_bg_opa(child, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(child, lv_color_hex(0xFF0000), 0);
    // Positions count from the content area, which starts at 10 + 2 border + 13 padding = 25. So x
    // is 25 - 15 = 10 and y is 25 + 20 = 45: the child covers x 10..39 and y 45..54, across the
    // left border. At row 50, column 10 must still show the border and column 12 the child.
    lv_obj_set_pos(child, -15, 20);
    lv_obj_set_size(child, 30, 10);
    display.refresh();
    EXPECT_EQ(display.pixel(10, 50), lv_color_hex(0xE0E0E0).full);
    EXPECT_EQ(display.pixel(12, 50), lv_color_hex(0xFF0000).full);
}

} // namespace
