// Image buffers: sizes of the formats, pixel access and the built-in decoder on variables.
#include <gtest/gtest.h>

#include "res_support.h"

namespace
{

// Exercises the image buffer calls and the built-in decoder. The buffer tests call lv_img_buf_* on
// images they allocate themselves and need no start-up: they pin byte sizes, write pixels and read
// them back, and bound a zoomed or rotated picture. The decoder tests first call
// init_resources(0), because a source is offered to registered decoders. They then go through
// info, open, pixel access and close, with a descriptor in memory or a .bin file as the source.
TEST(ImgBuf, SizesOfTheFormats)
{
    struct Case {
        lv_img_cf_t cf;
        lv_coord_t w, h;
        uint32_t bytes;
    };
    // Rows are padded to whole bytes: 9 pixels of 1 bit need 2 bytes, so two rows take 4. Indexed
    // formats add a palette of 4 bytes per entry in front: 4 entries give the 16, and 256 entries
    // plus one pixel give 1025. Raw data has no size that follows from width and height, hence 0.
    const Case cases[] = {
        {LV_IMG_CF_TRUE_COLOR, 3, 2, 12},     {LV_IMG_CF_TRUE_COLOR_ALPHA, 3, 2, 18},
        {LV_IMG_CF_ALPHA_1BIT, 9, 2, 4},      {LV_IMG_CF_ALPHA_4BIT, 3, 2, 4},
        {LV_IMG_CF_ALPHA_8BIT, 3, 2, 6},      {LV_IMG_CF_INDEXED_2BIT, 5, 1, 2 + 16},
        {LV_IMG_CF_INDEXED_8BIT, 1, 1, 1025}, {LV_IMG_CF_RAW_ALPHA, 3, 2, 0},
        {LV_IMG_CF_TRUE_COLOR, 0, 2, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lv_img_buf_get_img_size(c.w, c.h, c.cf), c.bytes) << int(c.cf) << " " << c.w << "x" << c.h;
    }
    EXPECT_EQ(LV_IMG_CF_TRUE_COLOR_ALPHA, 5);
    EXPECT_EQ(LV_IMG_PX_SIZE_ALPHA_BYTE, 3);
    // A .bin file starts with these 4 bytes and its pixels follow directly, so a larger header
    // would shift the pixels.
    EXPECT_EQ(sizeof(lv_img_header_t), 4u);
}

TEST(ImgBuf, TrueColorAlphaPixelLayout)
{
    lv_img_dsc_t *img = lv_img_buf_alloc(4, 3, LV_IMG_CF_TRUE_COLOR_ALPHA);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->data_size, 36u);
    lv_color_t c;
    // The two bytes of this colour differ, so a swapped byte order would show up below.
    c.full = 0xF81F;
    lv_img_buf_set_px_color(img, 2, 1, c);
    lv_img_buf_set_px_alpha(img, 2, 1, 0x80);
    // Pixel (2,1) starts at byte (1 * 4 + 2) * 3: low byte, high byte, alpha.
    EXPECT_EQ(img->data[18], 0x1F);
    EXPECT_EQ(img->data[19], 0xF8);
    EXPECT_EQ(img->data[20], 0x80);
    lv_color_t fallback;
    fallback.full = 0x1234;
    EXPECT_EQ(lv_img_buf_get_px_color(img, 2, 1, fallback).full, 0xF81F);
    EXPECT_EQ(lv_img_buf_get_px_alpha(img, 2, 1), 0x80);
    // Outside the image: nothing written, the given colour and transparency read.
    lv_img_buf_set_px_color(img, 4, 0, c);
    // The width is 4, so x = 4 is the first column outside. Without a range check its index 0 * 4
    // + 4 would land on pixel (0,1) at byte 12.
    EXPECT_EQ(lv_img_buf_get_px_color(img, 4, 0, fallback).full, 0x1234);
    EXPECT_EQ(lv_img_buf_get_px_alpha(img, -1, 0), 0);
    lv_img_buf_free(img);
}

TEST(ImgBuf, IndexedAndAlphaOnlyFormats)
{
    lv_img_dsc_t *idx = lv_img_buf_alloc(5, 2, LV_IMG_CF_INDEXED_2BIT);
    ASSERT_NE(idx, nullptr);
    lv_img_buf_set_palette(idx, 3, lv_color_make(0xFF, 0, 0));
    // For indexed formats the raw value of the colour is taken as a palette index, not as a
    // colour.
    lv_color_t index;
    index.full = 3;
    // Four 2-bit pixels fit in a byte, so a row of 5 takes 2 bytes. Pixel (4,1) lies in byte 16 +
    // 1 * 2 + 1 = 19, which tests both the palette offset and the row padding.
    lv_img_buf_set_px_color(idx, 4, 1, index);
    EXPECT_EQ(lv_img_buf_get_px_color(idx, 4, 1, lv_color_black()).full, lv_color_make(0xFF, 0, 0).full);
    EXPECT_EQ(lv_img_buf_get_px_alpha(idx, 4, 1), 0xFF);
    EXPECT_EQ(lv_img_buf_get_px_alpha(idx, 3, 1), 0); // palette entry 0 was never set: transparent
    lv_img_buf_free(idx);

    lv_img_dsc_t *a4 = lv_img_buf_alloc(3, 1, LV_IMG_CF_ALPHA_4BIT);
    ASSERT_NE(a4, nullptr);
    lv_img_buf_set_px_alpha(a4, 1, 0, 0xFF);
    // Only the upper 4 bits are kept. 0x88 becomes 8 and is read back as 8 * 17 = 0x88, so the
    // value survives the round trip exactly.
    lv_img_buf_set_px_alpha(a4, 2, 0, 0x88);
    EXPECT_EQ(lv_img_buf_get_px_alpha(a4, 0, 0), 0);
    EXPECT_EQ(lv_img_buf_get_px_alpha(a4, 1, 0), 0xFF);
    EXPECT_EQ(lv_img_buf_get_px_alpha(a4, 2, 0), 0x88);
    EXPECT_EQ(a4->data[0], 0x0F); // pixels 0 and 1 share the first byte, high nibble first
    lv_img_buf_free(a4);

    // Neither request gives a byte count to allocate, so no descriptor is returned and there is
    // nothing to free.
    EXPECT_EQ(lv_img_buf_alloc(2, 2, LV_IMG_CF_RAW), nullptr);
    EXPECT_EQ(lv_img_buf_alloc(0, 2, LV_IMG_CF_TRUE_COLOR), nullptr);
}

TEST(ImgBuf, TransformedArea)
{
    lv_area_t a;
    const lv_point_t pivot = {0, 0};
    _lv_img_buf_get_transformed_area(&a, 10, 20, 0, LV_IMG_ZOOM_NONE, &pivot);
    EXPECT_EQ(a.x1, 0);
    EXPECT_EQ(a.y1, 0);
    // The corners are inclusive: a width of 10 starting at 0 ends at 9.
    EXPECT_EQ(a.x2, 9);
    EXPECT_EQ(a.y2, 19);
    // Twice the size around the top-left corner covers at least 20 x 40 pixels.
    _lv_img_buf_get_transformed_area(&a, 10, 20, 0, 512, &pivot);
    // These are bounds instead of exact values because the area may be rounded outwards by some
    // pixels.
    EXPECT_LE(a.x1, 0);
    EXPECT_GE(a.x2, 19);
    EXPECT_GE(a.y2, 39);
    // A quarter turn about the centre swaps width and height.
    const lv_point_t centre = {5, 10};
    // Angles are in tenths of a degree, so 900 is 90 degrees. The limit of 13 rows leaves a little
    // room for rounding but still fails if the height stays 20.
    _lv_img_buf_get_transformed_area(&a, 10, 20, 900, LV_IMG_ZOOM_NONE, &centre);
    EXPECT_GE(a.x2 - a.x1 + 1, 20);
    EXPECT_GE(a.y2 - a.y1 + 1, 10);
    EXPECT_LE(a.y2 - a.y1 + 1, 13);
}

TEST(BuiltInDecoder, VariablesAreUsedInPlace)
{
    res_test::init_resources(0);
    static const uint8_t pixels[2 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    lv_img_dsc_t img{};
    img.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    img.header.w = 2;
    img.header.h = 2;
    img.data_size = sizeof(pixels);
    img.data = pixels;

    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info(&img, &header), LV_RES_OK);
    EXPECT_EQ(header.w, 2u);
    EXPECT_EQ(header.cf, LV_IMG_CF_TRUE_COLOR_ALPHA);

    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, &img, lv_color_black(), 0), LV_RES_OK);
    // Comparing the pointers proves that the pixels were not copied, so the array must outlive the
    // open descriptor.
    EXPECT_EQ(dsc.img_data, pixels);
    lv_img_decoder_close(&dsc);

    // Data shorter than the header says is refused instead of read past its end.
    img.data_size = 5;
    // Two by two pixels of 3 bytes need 12 bytes, and the descriptor now offers 5.
    EXPECT_EQ(lv_img_decoder_open(&dsc, &img, lv_color_black(), 0), LV_RES_INV);
    img.data = nullptr;
    EXPECT_EQ(lv_img_decoder_get_info(&img, &header), LV_RES_INV);
}

TEST(BuiltInDecoder, AlphaOnlyVariableReadLineByLine)
{
    res_test::init_resources(0);
    static const uint8_t bits[] = {0xA0}; // ALPHA_1BIT 3 x 1: on, off, on
    lv_img_dsc_t img{};
    img.header.cf = LV_IMG_CF_ALPHA_1BIT;
    img.header.w = 3;
    img.header.h = 1;
    img.data_size = sizeof(bits);
    img.data = bits;
    lv_img_decoder_dsc_t dsc;
    // An alpha-only picture has no colour of its own; the colour given to open fills every pixel.
    const lv_color_t red = lv_color_make(0xFF, 0, 0);
    ASSERT_EQ(lv_img_decoder_open(&dsc, &img, red, 0), LV_RES_OK);
    // A null img_data means the picture is not available as a whole, and the caller has to fetch
    // it with lv_img_decoder_read_line.
    EXPECT_EQ(dsc.img_data, nullptr);
    uint8_t line[9] = {};
    ASSERT_EQ(lv_img_decoder_read_line(&dsc, 0, 0, 3, line), LV_RES_OK);
    // Red is 0xF800, stored as 0x00, 0xF8 and followed by the alpha. The middle pixel is off but
    // still carries the colour; only its alpha is 0.
    const uint8_t expected[9] = {0x00, 0xF8, 0xFF, 0x00, 0xF8, 0x00, 0x00, 0xF8, 0xFF};
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(line[i], expected[i]) << i;
    }
    EXPECT_EQ(lv_img_decoder_read_line(&dsc, 1, 0, 3, line), LV_RES_INV); // past the right edge
    lv_img_decoder_close(&dsc);
}

TEST(BuiltInDecoder, BinFileOnADrive)
{
    res_test::init_resources(0);
    // Header: cf 4 (TRUE_COLOR), w 2, h 1 -> 4 | 2 << 10 | 1 << 21, little endian; then 2 pixels.
    const uint32_t h = 4u | (2u << 10) | (1u << 21);
    // The header value is 0x00200804, so the file begins 04 08 20 00. Shifting out each byte keeps
    // this order on any host. The pixels are 0x001F and 0xF800, low byte first.
    res_test::write_bytes(res_test::asset_dir() / "pic" / "lvres_img" / "two.bin",
                          {static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8),
                           static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(h >> 24), 0x1F, 0x00, 0x00,
                           0xF8});
    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info("D:lvres_img/two.bin", &header), LV_RES_OK);
    EXPECT_EQ(header.cf, LV_IMG_CF_TRUE_COLOR);
    EXPECT_EQ(header.w, 2u);
    EXPECT_EQ(header.h, 1u);
    lv_img_decoder_dsc_t dsc;
    ASSERT_EQ(lv_img_decoder_open(&dsc, "D:lvres_img/two.bin", lv_color_black(), 0), LV_RES_OK);
    ASSERT_NE(dsc.img_data, nullptr);
    EXPECT_EQ(dsc.img_data[0], 0x1F);
    EXPECT_EQ(dsc.img_data[3], 0xF8);
    lv_img_decoder_close(&dsc);
}

} // namespace
