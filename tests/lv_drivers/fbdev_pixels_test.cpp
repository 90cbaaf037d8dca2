// RGB565 to the pixel layouts real framebuffers report.
#include <gtest/gtest.h>

#include <vector>

#include "display/fbdev_pixels.h"

namespace
{

using fbdev_pixels::Layout;

// The byte count of the expected pixel also sizes the output buffer, so it must equal the layout's
// bits per pixel divided by 8.
struct PixelCase {
    const char *name;
    Layout layout;
    uint16_t rgb565;
    std::vector<uint8_t> bytes; // the device pixel as it lies in memory
};

class FbdevPixels : public ::testing::TestWithParam<PixelCase>
{
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PixelCase; without it a failure dumps raw bytes.
void PrintTo(const PixelCase &c, std::ostream *os)
{
    *os << c.name;
}

// The result becomes the test name's suffix, so case names must be unique and use only letters,
// digits and underscores.
std::string pixel_case_name(const ::testing::TestParamInfo<PixelCase> &param_info)
{
    return param_info.param.name;
}

TEST_P(FbdevPixels, ConvertsOnePixel)
{
    const PixelCase &c = GetParam();
    ASSERT_TRUE(fbdev_pixels::supported(c.layout));
    lv_color_t px;
    px.full = c.rgb565;
    // One guard byte follows the pixel; it must still be 0xEE after the conversion.
    std::vector<uint8_t> out(c.bytes.size() + 1, 0xEE);
    fbdev_pixels::convert_row(out.data(), &px, 1, c.layout);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), c.bytes);
    EXPECT_EQ(out.back(), 0xEE) << "wrote past the pixel";
}

// Bits per pixel, then offset and length of red, green and blue, counted from the lowest bit.
// Memory is low byte first, so red at offset 16 is the third byte.
constexpr Layout kXrgb8888 = {32, {16, 8}, {8, 8}, {0, 8}};
constexpr Layout kRgbx8888 = {32, {24, 8}, {16, 8}, {8, 8}};
constexpr Layout kBgr888 = {24, {0, 8}, {8, 8}, {16, 8}};
constexpr Layout kRgb888 = {24, {16, 8}, {8, 8}, {0, 8}};
constexpr Layout kRgb555 = {16, {10, 5}, {5, 5}, {0, 5}};

// The byte without a channel in the 32-bit layouts is expected as 0xFF, while the spare bit 15 of
// rgb555 stays 0: green 0x3F narrows to 0x1F, and 0x1F << 5 is 0x03E0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FbdevPixels,
    ::testing::Values(
        PixelCase{"rgb565_copied", fbdev_pixels::kRgb565, 0xF81F, {0x1F, 0xF8}},
        PixelCase{"xrgb8888_white", kXrgb8888, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        PixelCase{"xrgb8888_red", kXrgb8888, 0xF800, {0x00, 0x00, 0xFF, 0xFF}},
        // 5/6-bit channels widen by repeating their top bits: 0x10 -> 0x84, 0x20 -> 0x82.
        PixelCase{"xrgb8888_mid", kXrgb8888, (0x10 << 11) | (0x20 << 5) | 0x01, {0x08, 0x82, 0x84, 0xFF}},
        PixelCase{"rgbx8888_blue", kRgbx8888, 0x001F, {0xFF, 0xFF, 0x00, 0x00}},
        PixelCase{"rgb888_green", kRgb888, 0x07E0, {0x00, 0xFF, 0x00}},
        PixelCase{"bgr888_red", kBgr888, 0xF800, {0xFF, 0x00, 0x00}},
        PixelCase{"rgb555_green_drops_low_bit", kRgb555, 0x07E0, {0xE0, 0x03}}),
    pixel_case_name);

TEST(FbdevPixelLayouts, UnsupportedLayoutsAreRefused)
{
    // These channels fit in 8 bits, so it is the depth that is refused.
    EXPECT_FALSE(fbdev_pixels::supported({8, {5, 3}, {2, 3}, {0, 2}}));
    EXPECT_FALSE(fbdev_pixels::supported({16, {12, 5}, {5, 6}, {0, 5}})); // red would pass bit 15
    EXPECT_FALSE(fbdev_pixels::supported({32, {16, 0}, {8, 8}, {0, 8}})); // no red bits
    // Red ends exactly at the top bit, 24 + 8 = 32, which is still accepted.
    EXPECT_TRUE(fbdev_pixels::supported({32, {24, 8}, {16, 8}, {8, 8}}));
}

TEST(FbdevPixelLayouts, RowOfPixels)
{
    const lv_color_t row[3] = {{.full = 0x0000}, {.full = 0xFFFF}, {.full = 0x001F}};
    uint8_t out[9] = {};
    // Three pixels of 3 bytes lie without padding, so the blue one starts at byte 6.
    fbdev_pixels::convert_row(out, row, 3, kRgb888);
    const uint8_t expected[9] = {0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(out[i], expected[i]) << i;
    }
}

} // namespace
