// Text measuring, line breaking, UTF-8 helpers and glyph drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draw_canvas.h"

namespace
{

// Checks text from bytes to pixels: UTF-8 decoding and editing, then width measuring and line
// breaking, then glyphs drawn into small canvases. glyph_w sums the advances on its own and serves
// as the yardstick for measured widths, for the room given to a line and for the columns where
// aligned lines should start. Drawing tests set up a descriptor with label_dsc, draw through the
// canvas context and read back pixels or the changed box. Some calls take byte offsets and others
// letter positions, and multi-byte letters make the two differ.
const lv_font_t *font14()
{
    return &lv_font_montserrat_14;
}

/* The width of s as the text functions measure it: each letter's advance kerned against the next. */
int glyph_w(const char *s)
{
    int w = 0;
    uint32_t i = 0;
    uint32_t letter = _lv_txt_encoded_next(s, &i);
    while (letter != 0) {
        const uint32_t next = _lv_txt_encoded_next(s, &i);
        // The last letter is paired with 0, so "ab" is width(a, b) + width(b, 0). A malformed byte
        // also decodes to 0 and would end the loop early, so s has to be valid UTF-8.
        w += lv_font_get_glyph_width(font14(), letter, next);
        letter = next;
    }
    return w;
}

/* ---- UTF-8 ---- */

TEST(TextUtf8, DecodesOneToFourByteLetters)
{
    struct Case {
        const char *txt;
        uint32_t letter;
        uint32_t bytes;
    } cases[] = {
        {"A", 0x41, 1},
        {"\xC2\xB0", 0xB0, 2},            /* degree sign */
        {"\xE2\x80\xA2", 0x2022, 3},      /* bullet */
        {"\xF0\x9F\x98\x80", 0x1F600, 4}, /* an emoji */
        {"\xC2", 0, 1},                   /* truncated: stops at the terminator */
        {"\xE2\x80", 0, 2},
        {"\x80x", 0, 1}, /* stray continuation byte: skipped alone */
        {"\xC2x", 0, 1}, /* lead byte without continuation */
    };
    for (const auto &k : cases) {
        uint32_t i = 0;
        EXPECT_EQ(_lv_txt_encoded_next(k.txt, &i), k.letter) << k.txt;
        // The index matters as much as the letter. After "\xC2x" it must stand at 1, so that the
        // next call still finds the x; a truncated sequence must stop on the terminator and not
        // behind it.
        EXPECT_EQ(i, k.bytes) << k.txt;
    }
}

TEST(TextUtf8, NextNeverStepsOverTheTerminator)
{
    const char txt[] = "";
    uint32_t i = 0;
    EXPECT_EQ(_lv_txt_encoded_next(txt, &i), 0u);
    EXPECT_EQ(i, 0u);
}

TEST(TextUtf8, LengthsAndIndexesCountLetters)
{
    // The byte offsets are a 0, ° 1, b 3, • 4, c 7 and the terminator 8: five letters in eight
    // bytes. The literal is split because b and c are hex digits and would otherwise be read as
    // part of the \x escape.
    const char *txt = "a\xC2\xB0"
                      "b\xE2\x80\xA2"
                      "c"; /* a ° b • c */
    EXPECT_EQ(_lv_txt_get_encoded_length(txt), 5u);
    EXPECT_EQ(_lv_txt_encoded_get_byte_id(txt, 0), 0u);
    EXPECT_EQ(_lv_txt_encoded_get_byte_id(txt, 2), 3u);
    EXPECT_EQ(_lv_txt_encoded_get_byte_id(txt, 4), 7u);
    EXPECT_EQ(_lv_txt_encoded_get_byte_id(txt, 99), 8u); /* clamps at the end */
    EXPECT_EQ(_lv_txt_encoded_get_char_id(txt, 3), 2u);
    EXPECT_EQ(_lv_txt_encoded_get_char_id(txt, 7), 4u);
    // Byte 7 is the start of c. Stepping back returns the letter before the index and leaves the
    // index on that letter's first byte: from 7 to 4 over the bullet, then from 4 to 3 over b.
    uint32_t i = 7;
    EXPECT_EQ(_lv_txt_encoded_prev(txt, &i), 0x2022u);
    EXPECT_EQ(i, 4u);
    EXPECT_EQ(_lv_txt_encoded_prev(txt, &i), static_cast<uint32_t>('b'));
    EXPECT_EQ(i, 3u);
}

TEST(TextUtf8, UnicodeToEncodedAndWideCharConversion)
{
    EXPECT_EQ(_lv_txt_unicode_to_encoded(0x41), 0x41u);
    EXPECT_EQ(_lv_txt_unicode_to_encoded(0xB0), 0xB0C2u); /* bytes C2 B0 as they lie in memory */
    // The bytes E2 80 A2 are packed with the first one lowest, which is how a little-endian
    // machine loads them from memory.
    EXPECT_EQ(_lv_txt_unicode_to_encoded(0x2022), 0xA280E2u);
    EXPECT_EQ(_lv_txt_encoded_conv_wc(0xC2B0), 0xB0C2u); /* a character constant holds them the other way */
    EXPECT_EQ(_lv_txt_encoded_conv_wc('A'), static_cast<uint32_t>('A'));
    EXPECT_EQ(_lv_txt_encoded_size("\xE2\x80\xA2"), 3);
}

TEST(TextUtf8, InsertAndCutWorkOnLetterPositions)
{
    char buf[32] = "a\xC2\xB0"
                   "b";
    // Letter 2 is byte 3, since ° takes two bytes, so XY goes in before the b. The text grows in
    // place, which is why buf has spare room.
    _lv_txt_ins(buf, 2, "XY");
    EXPECT_STREQ(buf, "a\xC2\xB0XYb");
    _lv_txt_cut(buf, 1, 2); /* removes ° and X */
    EXPECT_STREQ(buf, "aYb");
    // A position past the last letter appends at the end.
    _lv_txt_ins(buf, 99, "!");
    EXPECT_STREQ(buf, "aYb!");
}

TEST(TextUtf8, FormattedTextIsAllocated)
{
    auto make = [](const char *fmt, ...) {
        va_list ap;
        va_start(ap, fmt);
        char *s = _lv_txt_set_text_vfmt(fmt, ap);
        va_end(ap);
        return s;
    };
    char *s = make("%02d:%02d %s", 7, 5, "REC");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "07:05 REC");
    // The caller owns the returned text, which comes from LVGL's heap and goes back through
    // lv_mem_free.
    lv_mem_free(s);
}

/* ---- Measuring and breaking ---- */

TEST(TextMeasure, SingleLineWidthIsTheSumOfAdvancesPlusLetterSpaces)
{
    lv_point_t size;
    lv_txt_get_size(&size, "Hello", font14(), 0, 0, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
    EXPECT_EQ(size.x, glyph_w("Hello"));
    EXPECT_EQ(size.y, lv_font_get_line_height(font14()));
    lv_txt_get_size(&size, "Hello", font14(), 3, 0, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
    EXPECT_EQ(size.x, glyph_w("Hello") + 4 * 3); /* no space after the last letter */
    EXPECT_EQ(lv_txt_get_width("Hello", 5, font14(), 3, LV_TEXT_FLAG_NONE), glyph_w("Hello") + 12);
}

TEST(TextMeasure, LinesAndLineSpace)
{
    const int lh = lv_font_get_line_height(font14());
    struct Case {
        const char *txt;
        lv_coord_t line_space;
        int lines;
        int width;
    } cases[] = {
        {"", 0, 1, 0},
        {"ab\ncd", 0, 2, std::max(glyph_w("ab"), glyph_w("cd"))},
        {"ab\ncd", 5, 2, std::max(glyph_w("ab"), glyph_w("cd"))},
        {"ab\n", 4, 2, glyph_w("ab")}, /* a final line feed opens an empty line */
        {"a\n\nb", 2, 3, std::max(glyph_w("a"), glyph_w("b"))},
        {"x\r\ny", 0, 2, glyph_w("x")},
    };
    for (const auto &k : cases) {
        lv_point_t size;
        lv_txt_get_size(&size, k.txt, font14(), 0, k.line_space, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
        // Line space lies between lines only: three lines with space 2 are 3 * lh + 4. The
        // "x\r\ny" case counts one break for the pair and expects the width of x, which holds as
        // long as y is no wider in this font.
        EXPECT_EQ(size.y, k.lines * lh + (k.lines - 1) * k.line_space) << k.txt;
        EXPECT_EQ(size.x, k.width) << k.txt;
    }
}

TEST(TextMeasure, AWordFitsOnlyWithTheBreakCharacterAfterIt)
{
    /* As in LVGL, a word followed by a space must fit together with that space. */
    const char *txt = "one two three";
    struct Case {
        int room;
        const char *line;
    } cases[] = {
        {glyph_w("one two "), "one two "}, {glyph_w("one two ") - 1, "one "}, {glyph_w("one two"), "one "},
        {glyph_w("one "), "one "},         {glyph_w("one"), "one"}, /* the first word is cut before its space
                                                                       and the space starts the next line */
        {1000, "one two three"},
    };
    for (const auto &k : cases) {
        // The return value is the number of bytes the line uses, break character included. Room
        // for "one two " gives 8; with one pixel less, "two" moves to the next line and "one "
        // with 4 bytes remains.
        const uint32_t len = _lv_txt_get_next_line(txt, font14(), 0, static_cast<lv_coord_t>(k.room), nullptr,
                                                   LV_TEXT_FLAG_NONE);
        EXPECT_EQ(std::string(txt, len), k.line) << "room " << k.room;
    }
    /* Line feeds end a line and belong to it. */
    EXPECT_EQ(_lv_txt_get_next_line("ab\ncd", font14(), 0, 1000, nullptr, LV_TEXT_FLAG_NONE), 3u);
    EXPECT_EQ(_lv_txt_get_next_line("ab\r\ncd", font14(), 0, 1000, nullptr, LV_TEXT_FLAG_NONE), 4u);
    /* EXPAND ignores the width. */
    EXPECT_EQ(_lv_txt_get_next_line(txt, font14(), 0, 5, nullptr, LV_TEXT_FLAG_EXPAND), strlen(txt));
}

TEST(TextMeasure, AWordLongerThanTheLineIsCutWhereItStopsFitting)
{
    const char *txt = "abcdefgh";
    const lv_coord_t room = static_cast<lv_coord_t>(glyph_w("abc") + 1);
    const uint32_t len = _lv_txt_get_next_line(txt, font14(), 0, room, nullptr, LV_TEXT_FLAG_NONE);
    // The room was measured with c as the last letter, but here c is followed by d and may be
    // kerned against it. The bounds therefore accept 3 or 4 letters, and the width check below has
    // the final say.
    EXPECT_GE(len, 3u);
    EXPECT_LT(len, 5u);
    EXPECT_LE(lv_txt_get_width(txt, len, font14(), 0, LV_TEXT_FLAG_NONE), room);
    /* Even a zero-width line makes progress. */
    EXPECT_EQ(_lv_txt_get_next_line(txt, font14(), 0, 0, nullptr, LV_TEXT_FLAG_NONE), 1u);
}

TEST(TextMeasure, WrappedTextSizeCountsLinesAndTheWidestLine)
{
    const char *txt = "aa bb cc";
    const lv_coord_t room = static_cast<lv_coord_t>(glyph_w("aa bb ") + 1);
    lv_point_t size;
    // The room holds "aa bb " but not cc as well, so there are two lines with one line space of 2
    // between them.
    lv_txt_get_size(&size, txt, font14(), 0, 2, room, LV_TEXT_FLAG_NONE);
    EXPECT_EQ(size.y, 2 * lv_font_get_line_height(font14()) + 2);
    EXPECT_EQ(size.x, glyph_w("aa bb ")); /* the trailing space of a broken line is counted */
}

TEST(TextMeasure, RecolourCommandsTakeNoRoom)
{
    // The 11 bytes are 8 of command ("#ff0000 "), the two letters and the closing #. In the check
    // after it ## stands for one literal #, so 4 bytes measure as three letters.
    EXPECT_EQ(lv_txt_get_width("#ff0000 ab#", 11, font14(), 0, LV_TEXT_FLAG_RECOLOR), glyph_w("ab"));
    EXPECT_EQ(lv_txt_get_width("a##b", 4, font14(), 0, LV_TEXT_FLAG_RECOLOR), glyph_w("a#b"));
}

/* ---- Drawing ---- */

constexpr uint16_t black = 0x0000;
constexpr uint16_t white = 0xFFFF;

lv_draw_label_dsc_t label_dsc(uint16_t color, const lv_font_t *font = &lv_font_montserrat_14)
{
    lv_draw_label_dsc_t d;
    lv_draw_label_dsc_init(&d);
    d.color.full = color;
    d.font = font;
    return d;
}

TEST(DrawLabel, GlyphPixelsFollowTheBitmapCoverage)
{
    /* Every pixel of the glyph box is the text colour mixed over the background by the glyph's 4-bit
     * coverage (value v gives opacity v * 17); nothing outside the box changes. */
    DrawCanvas c(0, 0, 20, 20);
    c.fill(white);
    auto d = label_dsc(0xF800);
    lv_area_t a = {2, 1, 19, 19};
    lv_draw_label(c.ctx(), &d, &a, "H", nullptr);
    lv_font_glyph_dsc_t g;
    ASSERT_TRUE(lv_font_get_glyph_dsc(d.font, &g, 'H', 0));
    // The nibble reading below holds for 4 bits per pixel only, so another depth has to stop the
    // test here.
    ASSERT_EQ(g.bpp, 4);
    const uint8_t *map = lv_font_get_glyph_bitmap(d.font, 'H');
    ASSERT_NE(map, nullptr);
    const int x0 = a.x1 + g.ofs_x;
    // line_height - base_line is the distance from the top of the line to the baseline. The glyph
    // box is box_h tall and its lower edge lies ofs_y above the baseline, hence both are
    // subtracted.
    const int y0 = a.y1 + d.font->line_height - d.font->base_line - g.box_h - g.ofs_y;
    int inked = 0;
    for (int y = 0; y < g.box_h; y++) {
        for (int x = 0; x < g.box_w; x++) {
            const int i = y * g.box_w + x;
            // Pixels are packed without row padding, two to a byte, the left one in the high half:
            // i = 5 reads the low half of byte 2.
            const int v = (map[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0xF;
            lv_color_t fg;
            fg.full = 0xF800;
            lv_color_t bg;
            bg.full = white;
            // v * 17 stretches 0..15 to 0..255, so 8 becomes 136. Both ends are compared with the
            // plain colours instead of a mix, since they mean nothing and cover.
            const uint16_t expect = v == 0    ? white
                                    : v == 15 ? 0xF800
                                              : lv_color_mix(fg, bg, static_cast<uint8_t>(v * 17)).full;
            ASSERT_EQ(c.at(x0 + x, y0 + y), expect) << "x " << x << " y " << y;
            inked += v == 0 ? 0 : 1;
        }
    }
    EXPECT_GT(inked, 0);
    const lv_area_t box = c.changed_box(white);
    EXPECT_GE(box.x1, x0);
    EXPECT_GE(box.y1, y0);
    EXPECT_LE(box.x2, x0 + g.box_w - 1);
    EXPECT_LE(box.y2, y0 + g.box_h - 1);
}

TEST(DrawLabel, TranslucentTextIsLighterThanOpaqueText)
{
    DrawCanvas opaque(0, 0, 30, 20);
    DrawCanvas half(0, 0, 30, 20);
    opaque.fill(white);
    half.fill(white);
    auto d = label_dsc(black);
    lv_area_t a = {0, 0, 29, 19};
    lv_draw_label(opaque.ctx(), &d, &a, "W", nullptr);
    d.opa = LV_OPA_50;
    lv_draw_label(half.ctx(), &d, &a, "W", nullptr);
    // Only the opacity changed between the draws, so index i is the same spot of the same glyph in
    // both canvases. Full black and untouched white are compared; the partly covered edge pixels
    // are not.
    for (size_t i = 0; i < opaque.px.size(); i++) {
        if (opaque.px[i] == black) {
            lv_color_t fg;
            fg.full = black;
            lv_color_t bg;
            bg.full = white;
            ASSERT_EQ(half.px[i], lv_color_mix(fg, bg, LV_OPA_50).full) << i;
        }
        if (opaque.px[i] == white) {
            ASSERT_EQ(half.px[i], white) << i;
        }
    }
}

TEST(DrawLabel, AlignmentPlacesEachLineInTheBox)
{
    const char *txt = "ab\nabcd";
    struct Case {
        lv_text_align_t align;
    } cases[] = {{LV_TEXT_ALIGN_LEFT}, {LV_TEXT_ALIGN_CENTER}, {LV_TEXT_ALIGN_RIGHT}};
    const int lh = lv_font_get_line_height(font14());
    for (const auto &k : cases) {
        DrawCanvas c(0, 0, 100, 2 * lh);
        c.fill(white);
        auto d = label_dsc(black);
        d.align = k.align;
        lv_area_t a = {0, 0, 99, static_cast<lv_coord_t>(2 * lh - 1)};
        lv_draw_label(c.ctx(), &d, &a, txt, nullptr);
        /* Compare the inked columns of each line with what the alignment asks. */
        for (int line = 0; line < 2; line++) {
            // Each line is copied into a canvas of its own, because changed_box gives one box for
            // everything and would join the two lines.
            DrawCanvas row(0, 0, 100, lh);
            for (int y = 0; y < lh; y++) {
                for (int x = 0; x < 100; x++) {
                    row.px[static_cast<size_t>(y * 100 + x)] = c.at(x, line * lh + y);
                }
            }
            const lv_area_t box = row.changed_box(white);
            const int line_w = glyph_w(line == 0 ? "ab" : "abcd");
            const int left = k.align == LV_TEXT_ALIGN_LEFT     ? 0
                             : k.align == LV_TEXT_ALIGN_CENTER ? (100 - line_w) / 2
                                                               : 100 - line_w;
            EXPECT_GE(box.x1, left) << "align " << int(k.align) << " line " << line;
            EXPECT_LE(box.x1, left + 2) << "align " << int(k.align) << " line " << line;
            EXPECT_LE(box.x2, left + line_w - 1) << "align " << int(k.align) << " line " << line;
        }
    }
}

TEST(DrawLabel, LineSpaceMovesTheSecondLineDown)
{
    const int lh = lv_font_get_line_height(font14());
    DrawCanvas a0(0, 0, 40, 3 * lh);
    DrawCanvas a7(0, 0, 40, 3 * lh);
    a0.fill(white);
    a7.fill(white);
    auto d = label_dsc(black);
    lv_area_t a = {0, 0, 39, static_cast<lv_coord_t>(3 * lh - 1)};
    lv_draw_label(a0.ctx(), &d, &a, "\nI", nullptr);
    d.line_space = 7;
    lv_draw_label(a7.ctx(), &d, &a, "\nI", nullptr);
    EXPECT_EQ(a7.changed_box(white).y1 - a0.changed_box(white).y1, 7);
}

TEST(DrawLabel, LetterSpaceWidensTheText)
{
    DrawCanvas c0(0, 0, 80, 20);
    DrawCanvas c4(0, 0, 80, 20);
    c0.fill(white);
    c4.fill(white);
    auto d = label_dsc(black);
    lv_area_t a = {0, 0, 79, 19};
    lv_draw_label(c0.ctx(), &d, &a, "IIII", nullptr);
    d.letter_space = 4;
    lv_draw_label(c4.ctx(), &d, &a, "IIII", nullptr);
    EXPECT_EQ(c4.changed_box(white).x2 - c0.changed_box(white).x2, 3 * 4);
}

TEST(DrawLabel, ClippedTextStaysInsideTheClipArea)
{
    DrawCanvas c(0, 0, 60, 30);
    c.clip = {10, 5, 25, 12};
    auto d = label_dsc(black);
    lv_area_t a = {0, 0, 59, 29};
    lv_draw_label(c.ctx(), &d, &a, "WWWWWW\nWWWWWW", nullptr);
    const lv_area_t box = c.changed_box(DrawCanvas::guard);
    EXPECT_GE(box.x1, 10);
    EXPECT_GE(box.y1, 5);
    EXPECT_LE(box.x2, 25);
    EXPECT_LE(box.y2, 12);
    EXPECT_LE(box.x1, box.x2); /* something was drawn */
}

TEST(DrawLabel, EmptyTextAndMissingFontDrawNothing)
{
    DrawCanvas c(0, 0, 40, 20);
    auto d = label_dsc(black);
    lv_area_t a = {0, 0, 39, 19};
    lv_draw_label(c.ctx(), &d, &a, "", nullptr);
    lv_draw_label(c.ctx(), &d, &a, nullptr, nullptr);
    lv_draw_label(c.ctx(), &d, &a, "\n\r\t", nullptr); /* control characters only */
    d.font = nullptr;
    lv_draw_label(c.ctx(), &d, &a, "abc", nullptr);
    EXPECT_EQ(c.count(DrawCanvas::guard, c.buf_area), 40 * 20);
}

TEST(DrawLabel, ALetterMissingFromTheFontIsAnEmptyBoxOfTheTextColour)
{
    DrawCanvas c(0, 0, 40, 20);
    c.fill(white);
    auto d = label_dsc(0xF800);
    lv_area_t a = {0, 0, 39, 19};
    lv_draw_label(c.ctx(), &d, &a, "\xE4\xB8\xAD", nullptr); /* not in the font */
    const lv_area_t box = c.changed_box(white);
    // Stops here if nothing was drawn, as the checks below read pixels at the corners of this box.
    ASSERT_LE(box.x1, box.x2);
    /* Only the outline: its inside keeps the background. */
    EXPECT_EQ(c.at(box.x1, box.y1), 0xF800);
    EXPECT_EQ(c.at(box.x2, box.y2), 0xF800);
    EXPECT_EQ(c.at((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2), white);
}

TEST(DrawLabel, DegreeSignAndBulletAreDrawn)
{
    for (const char *txt : {"\xC2\xB0", "\xE2\x80\xA2"}) {
        DrawCanvas c(0, 0, 20, 20);
        c.fill(white);
        auto d = label_dsc(black);
        lv_area_t a = {0, 0, 19, 19};
        lv_draw_label(c.ctx(), &d, &a, txt, nullptr);
        EXPECT_LT(c.count(white, c.buf_area), 400) << txt;
    }
}

TEST(DrawLabel, RecolourCommandChangesTheColourOfItsText)
{
    DrawCanvas c(0, 0, 60, 20);
    c.fill(white);
    auto d = label_dsc(black);
    d.flag = LV_TEXT_FLAG_RECOLOR;
    lv_area_t a = {0, 0, 59, 19};
    lv_draw_label(c.ctx(), &d, &a, "H#ff0000 H#", nullptr);
    /* The first H is black, the second red. */
    const lv_area_t left = {0, 0, 10, 19};
    const lv_area_t right = {11, 0, 59, 19};
    EXPECT_GT(c.count(black, left), 0);
    EXPECT_EQ(c.count(0xF800, left), 0);
    EXPECT_GT(c.count(0xF800, right), 0);
    EXPECT_EQ(c.count(black, right), 0);
}

} // namespace
