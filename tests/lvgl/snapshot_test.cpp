// lv_snapshot_take: 3 bytes a pixel (RGB565 low byte, high byte, alpha) of an object as drawn.
#include <gtest/gtest.h>

#include "refr_display.h"

namespace
{

// Takes snapshots of LVGL objects and checks size, colour and alpha of the result. The
// whole-screen test compares the image with the frame that the display received through its
// flushes; the others build a small box and read chosen pixels. An image from lv_snapshot_take
// belongs to the caller, so a successful one is freed at the end of its test.
class Snapshot : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        lv_init();
    }

    RefrDisplay d;
};

uint16_t px565(const lv_img_dsc_t *img, int x, int y)
{
    // Rows follow each other without padding, so pixel (x, y) starts at (y * w + x) * 3. The first
    // two bytes are the colour, low byte first; the third is the alpha.
    const uint8_t *p = img->data + (static_cast<size_t>(y) * img->header.w + static_cast<size_t>(x)) * 3;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint8_t alpha(const lv_img_dsc_t *img, int x, int y)
{
    return img->data[(static_cast<size_t>(y) * img->header.w + static_cast<size_t>(x)) * 3 + 2];
}

TEST_F(Snapshot, TheScreenIsCopiedPixelForPixelAndOpaque)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_t *card = lv_obj_create(scr);
    lv_obj_set_size(card, 150, 80);
    lv_obj_center(card);
    lv_obj_t *label = lv_label_create(card);
    lv_label_set_text(label, "Snapshot 12:34");
    lv_obj_set_style_bg_color(scr, lv_color_hex(0xF800F8), 0);
    // The frame has to hold the finished scene before the snapshot is taken, since it is the
    // reference for the comparison.
    d.full_redraw();

    lv_img_dsc_t *img = lv_snapshot_take(scr, LV_IMG_CF_TRUE_COLOR_ALPHA);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->header.cf, LV_IMG_CF_TRUE_COLOR_ALPHA);
    EXPECT_EQ(img->header.cf, 5u);
    EXPECT_EQ(img->header.w, 320u);
    EXPECT_EQ(img->header.h, 172u);
    EXPECT_EQ(img->data_size, 320u * 172u * 3u);
    long diff = 0;
    for (int y = 0; y < 172; y++) {
        for (int x = 0; x < 320; x++) {
            // The whole || expression is the condition of ?:, so a pixel with wrong colour and
            // wrong alpha counts once.
            diff += px565(img, x, y) != d.at(x, y) || alpha(img, x, y) != 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(diff, 0);
    lv_snapshot_free(img);
}

TEST_F(Snapshot, AnObjectAloneHasTransparentCornersAndItsOwnSize)
{
    lv_obj_t *box = lv_obj_create(lv_scr_act());
    lv_obj_remove_style_all(box);
    lv_obj_set_pos(box, 30, 40);
    lv_obj_set_size(box, 40, 20);
    lv_obj_set_style_bg_opa(box, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(box, lv_color_hex(0x0000FF), 0);
    lv_obj_set_style_radius(box, 8, 0);
    lv_img_dsc_t *img = lv_snapshot_take(box, LV_IMG_CF_TRUE_COLOR_ALPHA);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->header.w, 40u);
    EXPECT_EQ(img->header.h, 20u);
    /* The byte order of the colour: low byte first. */
    EXPECT_EQ(img->data[(10 * 40 + 20) * 3 + 0], 0x1F);
    // Pure blue is 0x001F in RGB565, so the low byte is 0x1F and the high byte 0. The pixel is the
    // middle of the box, (20, 10).
    EXPECT_EQ(img->data[(10 * 40 + 20) * 3 + 1], 0x00);
    EXPECT_EQ(alpha(img, 20, 10), 255);
    EXPECT_EQ(alpha(img, 0, 0), 0); /* outside the rounded corner */
    EXPECT_EQ(alpha(img, 39, 19), 0);
    lv_snapshot_free(img);
}

TEST_F(Snapshot, TranslucentContentKeepsItsAlpha)
{
    lv_obj_t *box = lv_obj_create(lv_scr_act());
    lv_obj_remove_style_all(box);
    lv_obj_set_size(box, 10, 10);
    lv_obj_set_style_bg_opa(box, LV_OPA_50, 0);
    lv_obj_set_style_bg_color(box, lv_color_white(), 0);
    lv_img_dsc_t *img = lv_snapshot_take(box, LV_IMG_CF_TRUE_COLOR_ALPHA);
    ASSERT_NE(img, nullptr);
    /* Colour and alpha come back from 5 and 6-bit channels: within a step of each channel. */
    EXPECT_NEAR(alpha(img, 5, 5), 127, 5);
    const uint16_t c = px565(img, 5, 5);
    // White is 31, 63, 31 in the three channels; one step of rounding loss is accepted in each.
    EXPECT_GE(c >> 11, 30);
    EXPECT_GE((c >> 5) & 0x3F, 62);
    EXPECT_GE(c & 0x1F, 30);
    lv_snapshot_free(img);
}

TEST_F(Snapshot, UnsupportedFormatsAndNullAreRefused)
{
    lv_obj_t *box = lv_obj_create(lv_scr_act());
    EXPECT_EQ(lv_snapshot_take(box, LV_IMG_CF_RAW), nullptr);
    EXPECT_EQ(lv_snapshot_buf_size_needed(box, LV_IMG_CF_INDEXED_1BIT), 0u);
    EXPECT_EQ(lv_snapshot_take(nullptr, LV_IMG_CF_TRUE_COLOR_ALPHA), nullptr);
    lv_snapshot_free(nullptr);
    lv_img_dsc_t dsc;
    uint8_t small[16];
    // 16 bytes have room for only five 3-byte pixels, so the call must fail instead of writing a
    // partial image.
    EXPECT_EQ(lv_snapshot_take_to_buf(box, LV_IMG_CF_TRUE_COLOR_ALPHA, &dsc, small, sizeof(small)),
              LV_RES_INV);
}

} // namespace
