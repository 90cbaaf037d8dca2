// PNG decoding to 3-byte RGB565 + alpha pixels, bad input, and lodepng_encode24_file.
#include <gtest/gtest.h>

#include <cstring>
#include <png.h>

#include "res_support.h"
#include "src/extra/libs/png/lodepng.h"

namespace fs = std::filesystem;
using res_test::asset_dir;
using res_test::rgb565;

namespace
{

// Runs each test with the PNG decoder registered and room for 8 cached pictures. expect_decoded
// opens sources through the decoder directly, so its pixels are freshly decoded and do not come
// from the cache.
class Png : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        res_test::init_resources(8);
    }
    void TearDown() override
    {
        lv_img_cache_set_size(0);
    }

    // The host path of a fixture; the library reaches the same file as "D:lvres_png/" plus the
    // name.
    static fs::path pic(const char *name)
    {
        return asset_dir() / "pic" / "lvres_png" / name;
    }

    // Opens a source and checks the decoded pixel bytes against expected RGBA pixels.
    static void expect_decoded(const void *src, uint32_t w, uint32_t h, const std::vector<uint8_t> &rgba)
    {
        lv_img_decoder_dsc_t dsc;
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_EQ(lv_img_decoder_open(&dsc, src, lv_color_black(), 0), LV_RES_OK);
        EXPECT_EQ(dsc.header.w, w);
        EXPECT_EQ(dsc.header.h, h);
        EXPECT_EQ(dsc.header.cf, LV_IMG_CF_RAW_ALPHA);
        ASSERT_NE(dsc.img_data, nullptr);
        for (uint32_t i = 0; i < w * h; i++) {
            const uint16_t c = rgb565(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
            // Each pixel is low byte, high byte, alpha. For example 8, 4, 8 with alpha 128 becomes
            // 0x0821 and is stored as 21 08 80.
            EXPECT_EQ(dsc.img_data[i * 3], c & 0xFF) << "pixel " << i;
            EXPECT_EQ(dsc.img_data[i * 3 + 1], c >> 8) << "pixel " << i;
            EXPECT_EQ(dsc.img_data[i * 3 + 2], rgba[i * 4 + 3]) << "pixel " << i;
        }
        lv_img_decoder_close(&dsc);
    }
};

// Colours where the 565 truncation shows, and the alpha extremes.
const std::vector<uint8_t> kRgba = {
    255, 255, 255, 255, // white, opaque
    0,   0,   0,   0,   // black, transparent
    8,   4,   8,   128, // smallest steps of each channel, half alpha
    7,   3,   7,   1,   // just below them: truncated to zero
    255, 0,   0,   200, // red
    0,   255, 0,   255, // green
};

TEST_F(Png, FileOnDriveDecodesExactly)
{
    res_test::write_png(pic("rgba.png"), 3, 2, PNG_FORMAT_RGBA, kRgba);
    lv_img_header_t header;
    ASSERT_EQ(lv_img_decoder_get_info("D:lvres_png/rgba.png", &header), LV_RES_OK);
    EXPECT_EQ(header.w, 3u);
    EXPECT_EQ(header.h, 2u);
    expect_decoded("D:lvres_png/rgba.png", 3, 2, kRgba);
    // The same through the climb from the drive to the card folder.
    res_test::write_png(res_test::root_dir() / "mnt" / "mmc" / "lvres_rgba.png", 3, 2, PNG_FORMAT_RGBA,
                        kRgba);
    // "D:" stands for the pic folder, so the four steps up leave pic, velox, share and usr and
    // arrive at the root.
    expect_decoded("D:/../../../../mnt/mmc/lvres_rgba.png", 3, 2, kRgba);
}

TEST_F(Png, OpaqueGreyAndPaletteFormatsGetFullAlpha)
{
    res_test::write_png(pic("rgb.png"), 2, 1, PNG_FORMAT_RGB, {10, 200, 30, 250, 128, 4});
    // A source without alpha decodes as 255, and a grey value is repeated in all three channels.
    expect_decoded("D:lvres_png/rgb.png", 2, 1, {10, 200, 30, 255, 250, 128, 4, 255});
    res_test::write_png(pic("grey.png"), 2, 1, PNG_FORMAT_GRAY, {0x40, 0xFF});
    expect_decoded("D:lvres_png/grey.png", 2, 1, {0x40, 0x40, 0x40, 255, 0xFF, 0xFF, 0xFF, 255});
}

TEST_F(Png, VariableHoldingPngData)
{
    const std::vector<uint8_t> png = res_test::png_bytes(3, 2, PNG_FORMAT_RGBA, kRgba);
    lv_img_dsc_t img{};
    // Width and height stay 0 here; the decoder has to take them from the PNG data. The descriptor
    // only points into the vector, so the vector must live until the picture is closed.
    img.header.cf = LV_IMG_CF_RAW_ALPHA;
    img.data = png.data();
    img.data_size = static_cast<uint32_t>(png.size());
    expect_decoded(&img, 3, 2, kRgba);
}

TEST_F(Png, BadFilesAreErrorsNotCrashes)
{
    const std::vector<uint8_t> good = res_test::png_bytes(3, 2, PNG_FORMAT_RGBA, kRgba);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> corrupt = good;
    // The first 33 bytes are the 8-byte signature and the 25-byte IHDR chunk, and the last 12 are
    // the IEND chunk. XOR with a non-zero value changes every byte between them.
    for (size_t i = 33; i < corrupt.size() - 12; i++) {
        corrupt[i] ^= 0x5A; // image data damaged, header intact
    }
    std::vector<uint8_t> huge = good;
    // Bytes 16 to 19 hold the width, high byte first. They become 00 01 00 03, which is 65539,
    // while the image header has 11 bits for it and ends at 2047.
    huge[16] = 0; // width 0x00010003: more than a header can hold
    huge[17] = 1;
    res_test::write_bytes(pic("truncated.png"), truncated);
    res_test::write_bytes(pic("corrupt.png"), corrupt);
    res_test::write_bytes(pic("text.png"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    res_test::write_bytes(pic("empty.png"), {});
    res_test::write_bytes(pic("huge.png"), huge);

    for (const char *src : {"D:lvres_png/truncated.png", "D:lvres_png/corrupt.png", "D:lvres_png/text.png",
                            "D:lvres_png/empty.png", "D:lvres_png/huge.png", "D:lvres_png/missing.png",
                            "Q:lvres_png/rgba.png"}) {
        lv_img_decoder_dsc_t dsc;
        EXPECT_EQ(lv_img_decoder_open(&dsc, src, lv_color_black(), 0), LV_RES_INV) << src;
        // dsc is not initialised here, so a failing open must itself set the pointer to null, or a
        // caller could use a stray one.
        EXPECT_EQ(dsc.img_data, nullptr) << src;
        EXPECT_EQ(_lv_img_cache_open(src, lv_color_black(), 0), nullptr) << src;
    }
    // The header alone still reads from a file whose data is damaged.
    lv_img_header_t header;
    // Getting the info needs only the leading bytes, which the damage above left alone.
    EXPECT_EQ(lv_img_decoder_get_info("D:lvres_png/corrupt.png", &header), LV_RES_OK);
    EXPECT_EQ(lv_img_decoder_get_info("D:lvres_png/text.png", &header), LV_RES_INV);
    EXPECT_EQ(lv_img_decoder_get_info("D:lvres_png/missing.png", &header), LV_RES_INV);
}

// Reads a PNG from the host with libpng as 8-bit RGB.
std::vector<uint8_t> read_rgb(const fs::path &path, uint32_t *w, uint32_t *h)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // The format is chosen after the header is read and before the buffer is sized, because
    // PNG_IMAGE_SIZE depends on it: 3 x 2 pixels of RGB need 18 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        return {};
    }
    *w = image.width;
    *h = image.height;
    return out;
}

TEST_F(Png, Encode24RoundTripThroughTheCardClimb)
{
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 251, 252, 128, 64, 32};
    const fs::path host = res_test::root_dir() / "mnt" / "mmc" / "lvres_shot.png";
    fs::create_directories(host.parent_path());
    // Removes the result of an earlier run, which could otherwise be read back in place of a file
    // that was never written.
    fs::remove(host);
    ASSERT_EQ(lodepng_encode24_file("D:/../../../../mnt/mmc/lvres_shot.png", rgb.data(), 3, 2), 0u);
    uint32_t w = 0;
    uint32_t h = 0;
    EXPECT_EQ(read_rgb(host, &w, &h), rgb);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);

    // Overwriting with a smaller picture leaves a valid file of exactly the new PNG.
    const std::vector<uint8_t> one = {9, 8, 7};
    ASSERT_EQ(lodepng_encode24_file("D:/../../../../mnt/mmc/lvres_shot.png", one.data(), 1, 1), 0u);
    EXPECT_EQ(read_rgb(host, &w, &h), one);
    const std::vector<uint8_t> file = res_test::read_bytes(host);
    ASSERT_GE(file.size(), 12u);
    // The last chunk is 4 bytes of length, 4 of type and 4 of CRC, so its type sits 8 to 4 bytes
    // before the end. Leftovers of the longer first file would move it.
    EXPECT_EQ(std::string(file.end() - 8, file.end() - 4), "IEND");
}

TEST_F(Png, Encode24Errors)
{
    const uint8_t rgb[3] = {1, 2, 3};
    EXPECT_EQ(lodepng_encode24_file("Q:/nowhere.png", rgb, 1, 1), 79u); // no such drive
    EXPECT_EQ(lodepng_encode24_file("D:/../../../../mnt/no_such_dir/x.png", rgb, 1, 1), 79u);
    // Zero width and null pixels only have to give some error; the exact code is left open.
    EXPECT_NE(lodepng_encode24_file("D:lvres_png/zero.png", rgb, 0, 1), 0u);
    EXPECT_NE(lodepng_encode24_file("D:lvres_png/null.png", nullptr, 1, 1), 0u);
    EXPECT_STREQ(lodepng_error_text(79), "failed to open file for writing");
}

} // namespace
