// Blending of decoded pictures: RGB565, RGB565 + alpha with img_opa, chroma key, alpha-only, recolour.
#include <gtest/gtest.h>

#include "draw_canvas.h"

namespace
{

// Draws tiny pictures through lv_draw_sw_img_decoded onto a DrawCanvas and compares the pixels
// with values worked out here, using lv_color_mix wherever a result is blended. A drawing test
// fills or overwrites its canvas, takes a descriptor from img_dsc, and passes raw pixel bytes with
// their format and target area. Two tests draw nothing and check descriptor defaults and the
// helpers that classify sources and formats.
constexpr uint16_t bg_col = 0x07E0; /* green */

lv_color_t col(uint16_t v)
{
    lv_color_t c;
    c.full = v;
    return c;
}

/* A 4 x 2 picture of RGB565 + alpha bytes (low, high, alpha). */
struct AlphaPicture {
    uint16_t colour[8] = {0xF800, 0xF800, 0x001F, 0x001F, 0xFFFF, 0x0000, 0x1234, 0xF800};
    uint8_t alpha[8] = {255, 0, 128, 1, 254, 64, 200, 255};
    uint8_t bytes[8 * 3];

    AlphaPicture()
    {
        for (int i = 0; i < 8; i++) {
            // Low byte first: the first pixel, 0xF800 with alpha 255, becomes 0x00, 0xF8, 0xFF.
            bytes[i * 3] = static_cast<uint8_t>(colour[i] & 0xFF);
            bytes[i * 3 + 1] = static_cast<uint8_t>(colour[i] >> 8);
            bytes[i * 3 + 2] = alpha[i];
        }
    }
};

lv_draw_img_dsc_t img_dsc(lv_opa_t opa)
{
    lv_draw_img_dsc_t d;
    lv_draw_img_dsc_init(&d);
    d.opa = opa;
    return d;
}

TEST(DrawImg, DescriptorDefaults)
{
    lv_draw_img_dsc_t d;
    lv_draw_img_dsc_init(&d);
    EXPECT_EQ(d.opa, LV_OPA_COVER);
    EXPECT_EQ(d.zoom, LV_IMG_ZOOM_NONE);
    EXPECT_EQ(d.angle, 0);
    EXPECT_EQ(d.recolor_opa, LV_OPA_TRANSP);
}

TEST(DrawImg, PerPixelAlphaTimesPictureOpacity)
{
    const AlphaPicture pic;
    for (lv_opa_t opa : {lv_opa_t{255}, lv_opa_t{128}, lv_opa_t{40}}) {
        DrawCanvas c(10, 10, 8, 4);
        c.fill(bg_col);
        auto d = img_dsc(opa);
        // Leaves a margin of two columns and one row inside the canvas, so writes just outside the
        // picture show up. Pixel 5 lands at (13, 12).
        const lv_area_t at = {12, 11, 15, 12};
        lv_draw_sw_img_decoded(c.ctx(), &d, &at, pic.bytes, LV_IMG_CF_TRUE_COLOR_ALPHA);
        for (int i = 0; i < 8; i++) {
            const uint8_t a = pic.alpha[i];
            uint16_t expect = bg_col;
            // Alpha 0 must leave the background exactly as it was. Otherwise both factors count:
            // pixel 6 with alpha 200 at opacity 128 gives (128 * 200) >> 8 = 100.
            if (a != 0) {
                /* Full coverage gives the picture's opacity; partial coverage is scaled by it. */
                const uint32_t eff = opa >= LV_OPA_MAX ? a : (a >= LV_OPA_MAX ? opa : (opa * a) >> 8);
                expect = eff == 255
                             ? pic.colour[i]
                             : lv_color_mix(col(pic.colour[i]), col(bg_col), static_cast<uint8_t>(eff)).full;
            }
            EXPECT_EQ(c.at(12 + i % 4, 11 + i / 4), expect) << "pixel " << i << " opa " << int(opa);
        }
        /* Around the picture nothing changed. */
        EXPECT_EQ(c.count(bg_col, c.buf_area) - c.count(bg_col, at), 8 * 4 - 8);
    }
}

TEST(DrawImg, ClipCutsThePictureAtAnyOffset)
{
    const AlphaPicture pic;
    DrawCanvas c(0, 0, 8, 8);
    c.fill(bg_col);
    c.clip = {3, 2, 3, 2}; /* a single pixel: picture pixel (1, 1) when drawn at (2, 1) */
    auto d = img_dsc(255);
    const lv_area_t at = {2, 1, 5, 2};
    lv_draw_sw_img_decoded(c.ctx(), &d, &at, pic.bytes, LV_IMG_CF_TRUE_COLOR_ALPHA);
    EXPECT_EQ(c.count(bg_col, c.buf_area), 63);
    // Picture pixel (1, 1) is index 1 * 4 + 1 = 5, black with alpha 64; at full opacity that alpha
    // alone sets the mix.
    EXPECT_EQ(c.at(3, 2), lv_color_mix(col(0x0000), col(bg_col), 64).full);
}

TEST(DrawImg, TrueColourCopiesOrMixesWithOpacity)
{
    const uint16_t pixels[4] = {0xF800, 0x001F, 0xFFFF, 0x0000};
    for (lv_opa_t opa : {lv_opa_t{255}, lv_opa_t{100}}) {
        DrawCanvas c(0, 0, 2, 2);
        c.fill(bg_col);
        auto d = img_dsc(opa);
        const lv_area_t at = {0, 0, 1, 1};
        lv_draw_sw_img_decoded(c.ctx(), &d, &at, reinterpret_cast<const uint8_t *>(pixels),
                               LV_IMG_CF_TRUE_COLOR);
        for (int i = 0; i < 4; i++) {
            const uint16_t expect =
                opa == 255 ? pixels[i] : lv_color_mix(col(pixels[i]), col(bg_col), opa).full;
            EXPECT_EQ(c.px[static_cast<size_t>(i)], expect) << i;
        }
    }
}

TEST(DrawImg, ChromaKeyedPixelsAreSkipped)
{
    const uint16_t key = lv_color_chroma_key().full;
    const uint16_t pixels[2] = {key, 0xF800};
    DrawCanvas c(0, 0, 2, 1);
    // The background must differ from the key, or a key pixel copied by mistake would look like a
    // skipped one. LVGL's default key is pure green, the same as bg_col.
    c.fill(0x001F);
    auto d = img_dsc(255);
    const lv_area_t at = {0, 0, 1, 0};
    lv_draw_sw_img_decoded(c.ctx(), &d, &at, reinterpret_cast<const uint8_t *>(pixels),
                           LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED);
    EXPECT_EQ(c.px[0], 0x001F);
    EXPECT_EQ(c.px[1], 0xF800);
}

TEST(DrawImg, AlphaOnlyPictureUsesTheRecolour)
{
    const uint8_t alpha[3] = {0, 255, 128};
    DrawCanvas c(0, 0, 3, 1);
    c.fill(0xFFFF);
    auto d = img_dsc(255);
    // Only the colour is set; recolor_opa stays at its transparent default and the colour is still
    // used.
    d.recolor = col(0xF800);
    const lv_area_t at = {0, 0, 2, 0};
    lv_draw_sw_img_decoded(c.ctx(), &d, &at, alpha, LV_IMG_CF_ALPHA_8BIT);
    EXPECT_EQ(c.px[0], 0xFFFF);
    EXPECT_EQ(c.px[1], 0xF800);
    EXPECT_EQ(c.px[2], lv_color_mix(col(0xF800), col(0xFFFF), 128).full);
}

TEST(DrawImg, RecolourTintsThePicture)
{
    const uint16_t pixels[1] = {0xFFFF};
    DrawCanvas c(0, 0, 1, 1);
    auto d = img_dsc(255);
    d.recolor = col(0x0000);
    d.recolor_opa = LV_OPA_50;
    const lv_area_t at = {0, 0, 0, 0};
    lv_draw_sw_img_decoded(c.ctx(), &d, &at, reinterpret_cast<const uint8_t *>(pixels), LV_IMG_CF_TRUE_COLOR);
    // The recolour is the foreground of the mix and the picture's pixel the background; swapping
    // them would change the weights.
    EXPECT_EQ(c.px[0], lv_color_mix(col(0x0000), col(0xFFFF), LV_OPA_50).full);
}

TEST(DrawImg, SourceKindsAndFormatSizes)
{
    // LVGL tells the kinds apart by the first byte: printable ASCII is a path, 0x80 and above a
    // symbol, and lower values an image descriptor, whose header starts with the format.
    EXPECT_EQ(lv_img_src_get_type("D:pic.png"), LV_IMG_SRC_FILE);
    EXPECT_EQ(lv_img_src_get_type(LV_SYMBOL_OK), LV_IMG_SRC_SYMBOL);
    lv_img_dsc_t dsc{};
    dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
    EXPECT_EQ(lv_img_src_get_type(&dsc), LV_IMG_SRC_VARIABLE);
    EXPECT_EQ(lv_img_src_get_type(nullptr), LV_IMG_SRC_UNKNOWN);
    EXPECT_EQ(lv_img_cf_get_px_size(LV_IMG_CF_TRUE_COLOR), 16);
    EXPECT_EQ(lv_img_cf_get_px_size(LV_IMG_CF_TRUE_COLOR_ALPHA), 24);
    EXPECT_TRUE(lv_img_cf_has_alpha(LV_IMG_CF_RAW_ALPHA));
    EXPECT_FALSE(lv_img_cf_has_alpha(LV_IMG_CF_TRUE_COLOR));
    EXPECT_TRUE(lv_img_cf_is_chroma_keyed(LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED));
}

} // namespace
