// Labels: the text is copied (or not, for static text), the size follows the text
// unless set, fixed widths wrap, the alignment reaches the drawing. Montserrat 14
// has a line height of 16.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lvgl_test_support.h"

namespace
{

constexpr lv_coord_t line_h = 16;

class Label : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        label = lv_label_create(display.screen());
    }

    // Expected widths are measured with the font itself, without letter spacing, so the tests need
    // no hard-coded glyph widths.
    lv_coord_t text_width(const char *text)
    {
        return lv_txt_get_width(text, static_cast<uint32_t>(std::strlen(text)), &lv_font_montserrat_14, 0,
                                LV_TEXT_FLAG_NONE);
    }

    // The layout runs first because a change of text or style only marks the size as outdated.
    lv_point_t size()
    {
        lv_obj_update_layout(label);
        return {lv_obj_get_width(label), lv_obj_get_height(label)};
    }

    lvgl_test::MemDisplay display;
    lv_obj_t *label = nullptr;
};

TEST_F(Label, ANewLabelSaysTextAndFitsIt)
{
    EXPECT_STREQ(lv_label_get_text(label), "Text");
    EXPECT_FALSE(lv_obj_has_flag(label, LV_OBJ_FLAG_CLICKABLE));
    EXPECT_EQ(lv_obj_get_style_width(label, LV_PART_MAIN), LV_SIZE_CONTENT);
    EXPECT_EQ(size().x, text_width("Text"));
    EXPECT_EQ(size().y, line_h);
    // The checks above would also pass if both measurements were wrongly zero; this one rules that
    // out.
    EXPECT_GT(size().x, 20);
}

TEST_F(Label, SetTextCopiesTheText)
{
    char buf[32] = "12:34";
    lv_label_set_text(label, buf);
    // The caller's buffer is overwritten after the call, so a label that kept only the pointer
    // would now say "xx".
    std::strcpy(buf, "xx");
    EXPECT_STREQ(lv_label_get_text(label), "12:34");
    EXPECT_NE(lv_label_get_text(label), buf);
    EXPECT_EQ(size().x, text_width("12:34"));

    /* Its own text again (e.g. after changing it in place) is fine too. */
    lv_label_set_text(label, lv_label_get_text(label));
    // The argument was the label's own buffer, so the old text may only be released after it has
    // been copied.
    EXPECT_STREQ(lv_label_get_text(label), "12:34");
}

TEST_F(Label, StaticTextIsUsedInPlace)
{
    // The label keeps this pointer, so the buffer has to outlive it; a static array outlives the
    // fixture that deletes the label.
    static char buf[32] = "static";
    lv_label_set_text_static(label, buf);
    EXPECT_EQ(lv_label_get_text(label), buf);
    std::strcpy(buf, "changed in place");
    // The label cannot notice a write into the buffer. A null text keeps the current pointer and
    // measures the text again, so the width follows the new content.
    lv_label_set_text(label, nullptr); /* refresh */
    EXPECT_EQ(size().x, text_width("changed in place"));
    /* Back to a copied text: the static buffer is not freed (ASan would tell). */
    lv_label_set_text(label, "own");
    EXPECT_STREQ(lv_label_get_text(label), "own");
}

TEST_F(Label, FormattedText)
{
    lv_label_set_text_fmt(label, "%02d:%02d %s", 7, 5, "AM");
    EXPECT_STREQ(lv_label_get_text(label), "07:05 AM");
    // 300 letters plus the exclamation mark make 301 characters, which shows that long formatted
    // text is not cut off.
    const std::string longer(300, 'w');
    lv_label_set_text_fmt(label, "%s!", longer.c_str());
    EXPECT_EQ(std::strlen(lv_label_get_text(label)), 301u);
}

TEST_F(Label, LinesAndLineSpace)
{
    lv_label_set_text(label, "one\ntwo\nthree");
    EXPECT_EQ(size().y, 3 * line_h);
    EXPECT_EQ(size().x, text_width("three"));
    lv_obj_set_style_text_line_space(label, 4, 0);
    // Line space goes between lines only, so three lines have two gaps: 3 * 16 + 2 * 4 = 56. The
    // padding of 5 on each side below then adds 10 to both directions, giving a height of 66.
    EXPECT_EQ(size().y, 3 * line_h + 2 * 4);
    lv_obj_set_style_pad_all(label, 5, 0);
    EXPECT_EQ(size().x, text_width("three") + 10);
    EXPECT_EQ(size().y, 3 * line_h + 2 * 4 + 10);
}

TEST_F(Label, Utf8LettersAreMeasuredAsOneGlyph)
{
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // \xB0 escape.
    lv_label_set_text(label, "25\xC2\xB0"
                             "C");
    const lv_coord_t with_degree = size().x;
    lv_label_set_text(label, "25C");
    EXPECT_GT(with_degree, size().x);
    EXPECT_LT(with_degree, size().x + 14) << "the degree sign is one narrow glyph, not two";
}

TEST_F(Label, AFixedWidthWrapsAtWords)
{
    lv_label_set_text(label, "alpha beta gamma delta epsilon");
    // The width is taken before the fixed width is set, while the text is still on one line.
    const lv_coord_t one_line = size().x;
    lv_obj_set_width(label, 90);
    const lv_point_t s = size();
    EXPECT_EQ(s.x, 90);
    EXPECT_GT(s.y, line_h);
    EXPECT_EQ(s.y % line_h, 0);
    // The wrapped lines together must have room for the whole text: with three lines, for example,
    // it has to be narrower than 270 pixels.
    EXPECT_LT(one_line, 90 * (s.y / line_h)) << "every line but the last is used";
    /* A percentage of the parent wraps the same way. */
    lv_obj_t *parent = lv_obj_create(display.screen());
    // The theme's padding and border take 15 pixels on each side, so a card 120 wide leaves 90 for
    // content and 100 percent equals the fixed width used above.
    lv_obj_set_size(parent, 90 + 30, 200);
    lv_obj_set_parent(label, parent);
    lv_obj_set_width(label, lv_pct(100));
    EXPECT_EQ(size().y, s.y);
}

TEST_F(Label, StyleChangesResizeTheLabel)
{
    lv_label_set_text(label, "Hello");
    const lv_coord_t w14 = size().x;
    lv_obj_set_style_text_font(label, &lv_font_montserrat_16, 0);
    EXPECT_GT(size().x, w14);
    EXPECT_EQ(size().y, lv_font_get_line_height(&lv_font_montserrat_16));

    /* A font set on the parent reaches the label through inheritance. */
    lv_obj_t *parent = lv_obj_create(display.screen());
    lv_obj_t *child = lv_label_create(parent);
    lv_label_set_text(child, "Hello");
    lv_obj_set_style_text_font(parent, &lv_font_montserrat_16, 0);
    lv_obj_update_layout(child);
    // Both labels say "Hello" in the same font, one by inheritance and one by its own style, so
    // their widths must match.
    EXPECT_EQ(lv_obj_get_width(child), size().x);
}

/* Leftmost column of the frame in rows y0..y1 where anything but the screen background shows. */
int first_ink_column(const lvgl_test::MemDisplay &d, int y0, int y1)
{
    const uint16_t background = lv_color_hex(0xF5F5F5).full;
    // Columns are the outer loop, so the first differing pixel found is in the leftmost column.
    // Both row limits are inclusive, and -1 means that only background was found.
    for (int x = 0; x < lvgl_test::MemDisplay::hor; x++) {
        for (int y = y0; y <= y1; y++) {
            if (d.pixel(x, y) != background) {
                return x;
            }
        }
    }
    return -1;
}

TEST_F(Label, TextAlignMovesTheDrawnText)
{
    lv_label_set_text(label, "I");
    lv_obj_set_width(label, 200);
    lv_obj_set_pos(label, 10, 10);
    lv_obj_set_style_text_color(label, lv_color_black(), 0);

    display.refresh();
    const int left = first_ink_column(display, 10, 10 + line_h);
    // A result of -1 would make the differences below meaningless, so the test stops here if
    // nothing was drawn.
    ASSERT_GE(left, 10);
    EXPECT_LT(left, 20);

    lv_obj_set_style_text_align(label, LV_TEXT_ALIGN_CENTER, 0);
    display.refresh();
    const int centre = first_ink_column(display, 10, 10 + line_h);
    // The free space is 200 minus the text width; centring shifts the text by half of it and right
    // alignment by all of it. Comparing with the left-aligned column cancels the blank margin
    // inside the glyph.
    EXPECT_NEAR(centre - left, (200 - text_width("I")) / 2, 1);

    lv_obj_set_style_text_align(label, LV_TEXT_ALIGN_RIGHT, 0);
    display.refresh();
    const int right = first_ink_column(display, 10, 10 + line_h);
    EXPECT_NEAR(right - left, 200 - text_width("I"), 1);
}

TEST_F(Label, HiddenLabelIsNotDrawn)
{
    lv_label_set_text(label, "MMMM");
    lv_obj_set_style_text_color(label, lv_color_black(), 0);
    lv_obj_add_flag(label, LV_OBJ_FLAG_HIDDEN);
    display.refresh();
    EXPECT_EQ(first_ink_column(display, 0, line_h), -1);
    lv_obj_clear_flag(label, LV_OBJ_FLAG_HIDDEN);
    display.refresh();
    // The same label must show once the flag is cleared, which proves that the empty result above
    // came from hiding and not from text that never draws.
    EXPECT_GE(first_ink_column(display, 0, line_h), 0);
}

} // namespace
