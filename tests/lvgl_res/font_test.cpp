// Glyph lookup and metrics of the built-in fonts and of the font format.
#include <gtest/gtest.h>

#include "lvgl.h"

namespace
{

struct GlyphCase {
    const char *name;
    const lv_font_t *font;
    uint32_t letter;
    // Expected from the generated tables (advance rounded from 1/16 px).
    uint16_t adv_w, box_w, box_h;
    int16_t ofs_x, ofs_y;
};

// Keeps test names free of the raw bytes (and pointers) of the case.
void PrintTo(const GlyphCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string glyph_case_name(const ::testing::TestParamInfo<GlyphCase> &param_info)
{
    return param_info.param.name;
}

class FontGlyph : public ::testing::TestWithParam<GlyphCase>
{
};

TEST_P(FontGlyph, MatchesGeneratedTable)
{
    const GlyphCase &c = GetParam();
    lv_font_glyph_dsc_t g{};
    ASSERT_TRUE(lv_font_get_glyph_dsc(c.font, &g, c.letter, 0));
    EXPECT_EQ(g.resolved_font, c.font);
    EXPECT_FALSE(g.is_placeholder);
    EXPECT_EQ(g.bpp, 4);
    EXPECT_EQ(g.adv_w, c.adv_w);
    EXPECT_EQ(g.box_w, c.box_w);
    EXPECT_EQ(g.box_h, c.box_h);
    EXPECT_EQ(g.ofs_x, c.ofs_x);
    EXPECT_EQ(g.ofs_y, c.ofs_y);
    EXPECT_NE(lv_font_get_glyph_bitmap(c.font, c.letter), nullptr);
    EXPECT_EQ(lv_font_get_glyph_width(c.font, c.letter, 0), c.adv_w);
}

INSTANTIATE_TEST_SUITE_P(
    Montserrat, FontGlyph,
    ::testing::Values(GlyphCase{"m14_A", &lv_font_montserrat_14, 'A', 10, 12, 10, -1, 0},
                      GlyphCase{"m14_degree", &lv_font_montserrat_14, 0xB0, 6, 6, 5, 0, 6},
                      GlyphCase{"m14_bullet", &lv_font_montserrat_14, 0x2022, 4, 4, 3, 0, 3},
                      GlyphCase{"m14_tilde_last_of_range", &lv_font_montserrat_14, '~', 8, 8, 3, 0, 3},
                      GlyphCase{"m16_A", &lv_font_montserrat_16, 'A', 12, 13, 12, -1, 0},
                      GlyphCase{"m16_degree", &lv_font_montserrat_16, 0xB0, 7, 6, 6, 0, 6},
                      GlyphCase{"m16_bullet", &lv_font_montserrat_16, 0x2022, 5, 3, 4, 1, 3}),
    glyph_case_name);

TEST(FontMetrics, LineHeightsAndDefault)
{
    EXPECT_EQ(lv_font_get_line_height(&lv_font_montserrat_14), 16);
    EXPECT_EQ(lv_font_montserrat_14.base_line, 3);
    EXPECT_EQ(lv_font_get_line_height(&lv_font_montserrat_16), 18); // as LVGL 8.3's own table
    EXPECT_EQ(lv_font_default(), &lv_font_montserrat_14);
}

TEST(FontBitmap, FirstBytesOfCapitalA)
{
    // 4 bits a pixel, rows packed without padding: the apex of the 'A' sits in the middle of the first row.
    const uint8_t *bmp = lv_font_get_glyph_bitmap(&lv_font_montserrat_14, 'A');
    ASSERT_NE(bmp, nullptr);
    const uint8_t expected[] = {0x0, 0x0, 0xc, 0xf1, 0x0, 0x0};
    for (size_t i = 0; i < sizeof(expected); i++) {
        EXPECT_EQ(bmp[i], expected[i]) << "byte " << i;
    }
    EXPECT_NE(lv_font_get_glyph_bitmap(&lv_font_montserrat_14, 'B'), bmp);
}

TEST(FontMissing, GlyphsOutsideTheRangesArePlaceholders)
{
    struct Case {
        uint32_t letter;
        uint16_t adv_w;
    };
    // U+007F follows the last code point of the first range: it must not borrow the next range's glyph.
    const Case cases[] = {{0x7F, 16 / 2 + 2}, {0x4E2D, 16 / 2 + 2}, {0x2021, 16 / 2 + 2}, {0xB1, 16 / 2 + 2},
                          {'\n', 0},          {0x200C, 0},          {0xF8FF, 0}};
    for (const Case &c : cases) {
        lv_font_glyph_dsc_t g{};
        EXPECT_FALSE(lv_font_get_glyph_dsc(&lv_font_montserrat_14, &g, c.letter, 0)) << std::hex << c.letter;
        EXPECT_TRUE(g.is_placeholder) << std::hex << c.letter;
        EXPECT_EQ(g.resolved_font, nullptr);
        EXPECT_EQ(g.adv_w, c.adv_w) << std::hex << c.letter;
        EXPECT_EQ(g.box_h, 16);
        EXPECT_EQ(lv_font_get_glyph_bitmap(&lv_font_montserrat_14, c.letter), nullptr);
    }
}

TEST(FontTab, IsADoubleSpace)
{
    lv_font_glyph_dsc_t space{};
    lv_font_glyph_dsc_t tab{};
    ASSERT_TRUE(lv_font_get_glyph_dsc(&lv_font_montserrat_16, &space, ' ', 0));
    ASSERT_TRUE(lv_font_get_glyph_dsc(&lv_font_montserrat_16, &tab, '\t', 0));
    // Rounded from twice the advance in 1/16 px, so it may differ from 2 x space by one.
    EXPECT_NEAR(tab.adv_w, 2 * space.adv_w, 1);
}

// A font without glyphs of its own that falls back to Montserrat 16.
bool no_glyph(const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t)
{
    return false;
}

TEST(FontFallback, ResolvesToTheFallbackFont)
{
    lv_font_t empty{};
    empty.get_glyph_dsc = no_glyph;
    empty.line_height = 30;
    empty.fallback = &lv_font_montserrat_16;
    lv_font_glyph_dsc_t g{};
    ASSERT_TRUE(lv_font_get_glyph_dsc(&empty, &g, 'A', 0));
    EXPECT_EQ(g.resolved_font, &lv_font_montserrat_16);
    EXPECT_EQ(g.adv_w, 12);

    // Missing everywhere: the placeholder is sized by the font asked first.
    EXPECT_FALSE(lv_font_get_glyph_dsc(&empty, &g, 0x4E2D, 0));
    EXPECT_EQ(g.adv_w, 30 / 2 + 2);
    EXPECT_EQ(g.resolved_font, nullptr);
}

// A small hand-made font exercising the character-map kinds and both kerning layouts
// the converter can emit. Glyphs: 1 'a', 2 'b', 3 'c' (FORMAT0_FULL over 'a'..'c'),
// 4 U+0100, 5 U+0110 (SPARSE_FULL).
const uint8_t tiny_bitmap[] = {0x11, 0x22, 0x33, 0x44, 0x55};
const lv_font_fmt_txt_glyph_dsc_t tiny_glyphs[] = {
    {0, 0, 0, 0, 0, 0},      {0, 16 * 5, 1, 1, 0, 0}, {1, 16 * 6, 1, 1, 0, 0},
    {2, 16 * 7, 1, 1, 0, 0}, {3, 16 * 8, 1, 1, 1, 2}, {4, 16 * 9 + 8, 1, 1, 0, 0},
};
const uint8_t tiny_ofs_8[] = {0, 1, 2};          // 'a' -> 1, 'b' -> 2, 'c' -> 3 (from glyph_id_start 1)
const uint16_t tiny_sparse_list[] = {0x0, 0x10}; // U+0100, U+0110
const uint16_t tiny_sparse_ids[] = {0, 1};       // -> 4, 5
const lv_font_fmt_txt_cmap_t tiny_cmaps[] = {
    {'a', 3, 1, nullptr, tiny_ofs_8, 3, LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL},
    {0x100, 0x11, 4, tiny_sparse_list, tiny_sparse_ids, 2, LV_FONT_FMT_TXT_CMAP_SPARSE_FULL},
};
// Pairs sorted by left then right glyph id: (1,2) -16 (-1 px), (2,3) +32 (+2 px).
const uint8_t tiny_pair_ids[] = {1, 2, 2, 3};
const int8_t tiny_pair_values[] = {-16, 32};
const lv_font_fmt_txt_kern_pair_t tiny_pairs = {tiny_pair_ids, tiny_pair_values, 2, 0};
// Classes: glyph 1 has left class 1, glyph 3 right class 2; value (1,2) = -32 (-2 px).
const uint8_t tiny_left_classes[] = {0, 1, 0, 0, 0, 0};
const uint8_t tiny_right_classes[] = {0, 0, 0, 2, 0, 0};
const int8_t tiny_class_values[] = {0, -32};
const lv_font_fmt_txt_kern_classes_t tiny_classes = {tiny_class_values, tiny_left_classes, tiny_right_classes,
                                                     1, 2};

lv_font_fmt_txt_dsc_t tiny_dsc(const void *kern, bool classes, lv_font_fmt_txt_glyph_cache_t *cache)
{
    lv_font_fmt_txt_dsc_t d{};
    d.glyph_bitmap = tiny_bitmap;
    d.glyph_dsc = tiny_glyphs;
    d.cmaps = tiny_cmaps;
    d.kern_dsc = kern;
    d.kern_scale = 16;
    d.cmap_num = 2;
    d.bpp = 4;
    d.kern_classes = classes ? 1 : 0;
    d.bitmap_format = LV_FONT_FMT_TXT_PLAIN;
    d.cache = cache;
    return d;
}

lv_font_t tiny_font(const lv_font_fmt_txt_dsc_t *dsc)
{
    lv_font_t f{};
    f.get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt;
    f.get_glyph_bitmap = lv_font_get_bitmap_fmt_txt;
    f.line_height = 10;
    f.dsc = dsc;
    return f;
}

TEST(FontFormat, CharacterMapKinds)
{
    lv_font_fmt_txt_glyph_cache_t cache{};
    const lv_font_fmt_txt_dsc_t dsc = tiny_dsc(nullptr, false, &cache);
    const lv_font_t font = tiny_font(&dsc);
    struct Case {
        uint32_t letter;
        int bitmap_byte; // -1: no glyph
        uint16_t adv_w;
    };
    const Case cases[] = {{'a', 0x11, 5},   {'b', 0x22, 6},    {'c', 0x33, 7}, {'d', -1, 0},
                          {0x100, 0x44, 8}, {0x110, 0x55, 10}, {0x108, -1, 0}, {0x111, -1, 0}};
    for (const Case &c : cases) {
        lv_font_glyph_dsc_t g{};
        const bool found = lv_font_get_glyph_dsc_fmt_txt(&font, &g, c.letter, 0);
        const uint8_t *bmp = lv_font_get_bitmap_fmt_txt(&font, c.letter);
        if (c.bitmap_byte < 0) {
            EXPECT_FALSE(found) << std::hex << c.letter;
            EXPECT_EQ(bmp, nullptr) << std::hex << c.letter;
            continue;
        }
        ASSERT_TRUE(found) << std::hex << c.letter;
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(*bmp, c.bitmap_byte) << std::hex << c.letter;
        EXPECT_EQ(g.adv_w, c.adv_w) << std::hex << c.letter;
    }
}

TEST(FontFormat, KerningPairsAndClasses)
{
    const lv_font_fmt_txt_dsc_t pairs = tiny_dsc(&tiny_pairs, false, nullptr);
    const lv_font_fmt_txt_dsc_t classes = tiny_dsc(&tiny_classes, true, nullptr);
    const lv_font_t pair_font = tiny_font(&pairs);
    const lv_font_t class_font = tiny_font(&classes);
    struct Case {
        const lv_font_t *font;
        uint32_t letter, next;
        uint16_t adv_w;
    };
    const Case cases[] = {
        {&pair_font, 'a', 'b', 4},  // 5 - 1
        {&pair_font, 'b', 'c', 8},  // 6 + 2
        {&pair_font, 'a', 'c', 5},  // no pair
        {&pair_font, 'c', 'a', 7},  // order matters
        {&pair_font, 'a', 0, 5},    // no next letter
        {&class_font, 'a', 'c', 3}, // 5 - 2
        {&class_font, 'b', 'c', 6}, // left class 0
        {&class_font, 'a', 'b', 5}, // right class 0
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lv_font_get_glyph_width(c.font, c.letter, c.next), c.adv_w)
            << char(c.letter) << " before " << char(c.next ? c.next : '0');
    }
}

} // namespace
