// Golden-image tests: whole 320 x 172 frames compared pixel for pixel with the reviewed references in
// golden/. Regenerate them with golden/regenerate.sh (then look at every picture before committing).
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <string>
#include <vector>

#include "golden_png.h"
#include "refr_display.h"

namespace
{

// Builds small LVGL screens, renders them and holds the resulting frame against a stored PNG. A
// test puts objects on the active screen or the top layer and then hands a picture name to
// check(), which redraws, and compares or rewrites the reference. plain_box() gives boxes free of
// theme styles, while Picture and make_png_with_alpha() compute image bytes in memory, so no asset
// files are needed. Image descriptors only point at those bytes, so the image tests keep both in
// static storage, which outlives the objects drawn from them.
class Golden : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // googletest calls this before it constructs the first fixture, so LVGL is initialised by
        // the time a RefrDisplay is built.
        lv_init();
    }

    /* Full redraw, then compare with (or in update mode write) golden/<name>.png. */
    void check(const std::string &name)
    {
        d.full_redraw();
        golden::Frame actual{RefrDisplay::hor, RefrDisplay::ver, d.frame};
        const auto path = golden::golden_dir() / (name + ".png");
        // Update mode writes the reference and returns without comparing, so a run in that mode
        // says nothing about whether the drawing is right.
        if (golden::update_mode()) {
            ASSERT_TRUE(golden::write_png(path, actual)) << path;
            return;
        }
        golden::Frame expected;
        // A failed ASSERT leaves check() but not the test that called it, so statements after the
        // call, such as clean-up, still run.
        ASSERT_TRUE(golden::read_png(path, expected)) << "missing reference " << path;
        const golden::Diff diff = golden::compare(expected, actual);
        if (diff.count != 0) {
            // Goes to the working directory under another name, so a failing run leaves the
            // reference untouched and the two pictures can be viewed side by side.
            const auto out = std::filesystem::current_path() / (name + ".actual.png");
            golden::write_png(out, actual);
            ADD_FAILURE() << name << ": " << diff.count << " pixels differ, first at (" << diff.first_x
                          << ", " << diff.first_y << "); this frame is in " << out;
        }
    }

    RefrDisplay d;
};

// The position is relative to the parent. The background is made opaque here because without
// styles it would be transparent; callers that want glass or a bare outline set the opacity again
// afterwards, and the later local value replaces this one.
lv_obj_t *plain_box(lv_obj_t *parent, int x, int y, int w, int h, uint32_t colour)
{
    lv_obj_t *o = lv_obj_create(parent);
    lv_obj_remove_style_all(o);
    lv_obj_set_pos(o, static_cast<lv_coord_t>(x), static_cast<lv_coord_t>(y));
    lv_obj_set_size(o, static_cast<lv_coord_t>(w), static_cast<lv_coord_t>(h));
    lv_obj_set_style_bg_opa(o, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(o, lv_color_hex(colour), 0);
    return o;
}

/* A picture in memory: RGB565 + alpha, a disc of `colour` with a half-transparent rim and a clear
 * background. */
struct Picture {
    // dsc.data points into this buffer, so the vector must not be resized after construction, and
    // a copied Picture would still refer to the original's bytes.
    std::vector<uint8_t> data;
    lv_img_dsc_t dsc{};

    Picture(int size, uint16_t colour)
    {
        data.resize(static_cast<size_t>(size * size * 3));
        const int c = size / 2;
        for (int y = 0; y < size; y++) {
            for (int x = 0; x < size; x++) {
                const int d2 = (x - c) * (x - c) + (y - c) * (y - c);
                const int r = size / 2;
                uint8_t *p = &data[static_cast<size_t>((y * size + x) * 3)];
                // Three bytes per pixel: the low colour byte, the high one, then alpha. 0xF800 is
                // stored as 00 F8.
                p[0] = static_cast<uint8_t>(colour & 0xFF);
                p[1] = static_cast<uint8_t>(colour >> 8);
                // Compares squared distances, which avoids a square root. For size 30, r * r is
                // 225: alpha is 255 up to d2 = 157, 128 from 158 to 225, and 0 beyond.
                p[2] = static_cast<uint8_t>(d2 > r * r ? 0 : d2 * 10 > r * r * 7 ? 128 : 255);
            }
        }
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR_ALPHA;
        dsc.header.w = static_cast<uint32_t>(size);
        dsc.header.h = static_cast<uint32_t>(size);
        dsc.data_size = static_cast<uint32_t>(data.size());
        dsc.data = data.data();
    }
};

/* A PNG file in memory (RGBA, 8 bits): a white-to-yellow disc with a soft edge on a clear square and a
 * half-transparent black bar across it. Passed to the PNG decoder as an lv_img_dsc_t of raw data. */
std::vector<uint8_t> make_png_with_alpha(int w, int h)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file in pieces; the callback gets `out` back through the io pointer
    // and appends them in order.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep bytes, png_size_t n) {
            auto *v = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(p));
            v->insert(v->end(), bytes, bytes + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            uint8_t *p = &row[static_cast<size_t>(x) * 4];
            const int dx = x - w / 2;
            const int dy = y - h / 2;
            const int d2 = dx * dx + dy * dy;
            // The radius depends on the width alone and stays 2 pixels inside the square; for w =
            // 64 it is 30, so r2 = 900. From w = 6 up it is at least 1, which keeps the division
            // by r2 below defined.
            const int r2 = (w / 2 - 2) * (w / 2 - 2);
            p[0] = 255;
            p[1] = 255;
            p[2] = static_cast<uint8_t>(255 - 255 * x / (w - 1));
            // With r2 = 900 alpha is 255 in the middle, 155 at d2 = 450 and 55 at the rim, then
            // drops to 0.
            p[3] = d2 > r2 ? 0 : static_cast<uint8_t>(255 - 200 * d2 / r2); /* fades towards the edge */
            // Overwrites the disc's pixels in seven rows, 29 to 35 for h = 64; the d2 test keeps
            // the bar from sticking out of the disc.
            if (y >= h / 2 - 3 && y <= h / 2 + 3 && d2 <= r2) {
                p[0] = p[1] = p[2] = 0;
                p[3] = 128;
            }
        }
        png_write_row(png, row.data());
    }
    // Writes the closing part of the file, so it must follow the last row and precede the destroy
    // call.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST_F(Golden, CardWithTheThemeLook)
{
    // The theme's styles are kept here, so a change to its padding, border, radius or shadow shows
    // up in this frame.
    lv_obj_t *card = lv_obj_create(lv_scr_act());
    lv_obj_set_size(card, 200, 100);
    lv_obj_center(card);
    lv_obj_t *label = lv_label_create(card);
    lv_label_set_text(label, "Card 13:05");
    check("card");
}

TEST_F(Golden, RectanglesWithRadiusBorderAndOpacity)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, lv_color_white(), 0);
    plain_box(scr, 10, 10, 60, 40, 0xFF0000);
    lv_obj_t *rounded = plain_box(scr, 90, 10, 80, 50, 0x0000FF);
    lv_obj_set_style_radius(rounded, 12, 0);
    lv_obj_set_style_border_width(rounded, 3, 0);
    lv_obj_set_style_border_color(rounded, lv_color_hex(0xFFD000), 0);
    lv_obj_t *circle = plain_box(scr, 190, 10, 50, 50, 0x00A000);
    // The radius is limited to half the shorter side: 25 makes this 50 x 50 box a circle, 12 gives
    // the 60 x 24 box below round ends.
    lv_obj_set_style_radius(circle, LV_RADIUS_CIRCLE, 0);
    lv_obj_t *pill = plain_box(scr, 250, 20, 60, 24, 0x000000);
    lv_obj_set_style_radius(pill, LV_RADIUS_CIRCLE, 0);
    // Created after the red and the blue box and overlapping both, so its half opacity is blended
    // over red, blue and the white screen.
    lv_obj_t *glass = plain_box(scr, 40, 30, 80, 60, 0x8000FF);
    lv_obj_set_style_bg_opa(glass, LV_OPA_50, 0);
    lv_obj_set_style_radius(glass, 6, 0);
    lv_obj_t *frame = plain_box(scr, 140, 80, 90, 60, 0x000000);
    lv_obj_set_style_bg_opa(frame, LV_OPA_TRANSP, 0);
    lv_obj_set_style_radius(frame, 8, 0);
    lv_obj_set_style_border_width(frame, 2, 0);
    lv_obj_set_style_border_color(frame, lv_color_black(), 0);
    lv_obj_set_style_border_opa(frame, LV_OPA_50, 0);
    lv_obj_t *underline = plain_box(scr, 250, 80, 60, 30, 0xE0E0E0);
    lv_obj_set_style_border_width(underline, 4, 0);
    lv_obj_set_style_border_side(underline, LV_BORDER_SIDE_BOTTOM, 0);
    lv_obj_set_style_border_color(underline, lv_color_hex(0x2196F3), 0);
    lv_obj_t *faint = plain_box(scr, 10, 110, 110, 50, 0x00FF00);
    lv_obj_set_style_bg_opa(faint, LV_OPA_20, 0);
    lv_obj_set_style_radius(faint, 20, 0);
    check("rects");
}

TEST_F(Golden, PngWithAlphaAtFullAndHalfPictureOpacity)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, lv_color_hex(0x008080), 0);
    plain_box(scr, 0, 86, 320, 86, 0xC04000); /* two background colours under the pictures */
    static std::vector<uint8_t> png_bytes = make_png_with_alpha(64, 64);
    static lv_img_dsc_t png_src;
    png_src.header.cf = LV_IMG_CF_RAW_ALPHA;
    png_src.header.w = 64;
    png_src.header.h = 64;
    png_src.data_size = static_cast<uint32_t>(png_bytes.size());
    png_src.data = png_bytes.data();
    lv_obj_t *full = lv_img_create(scr);
    lv_img_set_src(full, &png_src);
    // The 64 high picture starts at 54, so its middle falls on the colour change at 54 + 32 = 86
    // and the bar, rows 83 to 89, crosses it.
    lv_obj_set_pos(full, 60, 54);
    lv_obj_t *half = lv_img_create(scr);
    lv_img_set_src(half, &png_src);
    lv_obj_set_pos(half, 196, 54);
    // Multiplies with the alpha of the pixels: the bar's 128 ends up near 64.
    lv_obj_set_style_img_opa(half, 128, 0);
    check("png_alpha");
    // The objects go first, so nothing on the screen still uses the source when its cache entry is
    // dropped.
    lv_obj_del(full);
    lv_obj_del(half);
    lv_img_cache_invalidate_src(&png_src); /* the decoded copy must not outlive the test */
}

TEST_F(Golden, CentredWhiteMontserrat16Label)
{
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, lv_color_hex(0x800000), 0);
    lv_obj_t *label = lv_label_create(scr);
    lv_obj_set_style_text_color(label, lv_color_white(), 0);
    lv_obj_set_style_text_font(label, &lv_font_montserrat_16, 0);
    lv_obj_set_style_text_align(label, LV_TEXT_ALIGN_CENTER, 0);
    // At full width the centred text alignment places both lines around the middle of the screen.
    lv_obj_set_width(label, lv_pct(100));
    lv_obj_align(label, LV_ALIGN_CENTER, 0, 0);
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and the C of the unit would be read as one.
    lv_label_set_text(label, "Card full: 23\xC2\xB0"
                             "C \xE2\x80\xA2 REC\nPlease insert SD card");
    check("label16");
}

TEST_F(Golden, FlexRowOfFivePicturesCentredWithGaps15)
{
    static std::array<Picture, 5> pics = {Picture(30, 0xF800), Picture(30, 0x07E0), Picture(30, 0x001F),
                                          Picture(30, 0xFFE0), Picture(30, 0xFFFF)};
    lv_obj_t *scr = lv_scr_act();
    lv_obj_set_style_bg_color(scr, lv_color_hex(0x101010), 0);
    lv_obj_t *row = lv_obj_create(scr);
    lv_obj_remove_style_all(row);
    lv_obj_set_size(row, 320, 60);
    lv_obj_center(row);
    lv_obj_set_layout(row, LV_LAYOUT_FLEX);
    lv_obj_set_flex_flow(row, LV_FLEX_FLOW_ROW);
    lv_obj_set_flex_align(row, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER, LV_FLEX_ALIGN_CENTER);
    lv_obj_set_style_pad_column(row, 15, 0);
    // By reference, since the image keeps a pointer to the descriptor; a copy would be gone after
    // the iteration. The pictures take 5 * 30 + 4 * 15 = 210 of 320, so they start at 55 and
    // follow every 45 pixels.
    for (auto &p : pics) {
        lv_obj_t *img = lv_img_create(row);
        lv_img_set_src(img, &p.dsc);
    }
    check("flex_row");
}

TEST_F(Golden, TopLayerOverTheActiveScreen)
{
    lv_obj_t *card = lv_obj_create(lv_scr_act());
    lv_obj_set_size(card, 220, 120);
    lv_obj_center(card);
    lv_obj_t *text = lv_label_create(card);
    lv_label_set_text(text, "Under the dialog");
    lv_obj_t *dialog = lv_obj_create(lv_layer_top());
    lv_obj_set_size(dialog, 180, 50);
    // Covers rows 102 to 151 while the card ends at 145, so the dialog lies partly over the card
    // and partly over the bare screen.
    lv_obj_align(dialog, LV_ALIGN_BOTTOM_MID, 0, -20);
    lv_obj_set_style_bg_color(dialog, lv_color_hex(0x081008), 0);
    lv_obj_t *msg = lv_label_create(dialog);
    lv_label_set_text(msg, "On the top layer");
    lv_obj_set_style_text_color(msg, lv_color_white(), 0);
    lv_obj_center(msg);
    check("top_layer");
}

TEST_F(Golden, HiddenObjectsAndTheirChildrenAreNotDrawn)
{
    lv_obj_t *scr = lv_scr_act();
    plain_box(scr, 20, 20, 80, 60, 0xFF0000);
    lv_obj_t *hidden = plain_box(scr, 120, 20, 80, 60, 0x00FF00);
    lv_obj_add_flag(hidden, LV_OBJ_FLAG_HIDDEN);
    plain_box(scr, 220, 20, 80, 60, 0x0000FF);
    lv_obj_t *hidden_parent = plain_box(scr, 20, 100, 200, 60, 0x808080);
    plain_box(hidden_parent, 10, 10, 40, 40, 0xFFFF00);
    // The yellow child has no flag of its own and must vanish with its parent. The pair below is
    // the reverse: the child is flagged and the grey parent stays.
    lv_obj_add_flag(hidden_parent, LV_OBJ_FLAG_HIDDEN);
    lv_obj_t *visible_parent = plain_box(scr, 230, 100, 80, 60, 0x808080);
    lv_obj_t *hidden_child = plain_box(visible_parent, 10, 10, 40, 40, 0xFFFF00);
    lv_obj_add_flag(hidden_child, LV_OBJ_FLAG_HIDDEN);
    check("hidden");
}

TEST_F(Golden, FullSizeChildOfAPaddedParent)
{
    lv_obj_t *parent = lv_obj_create(lv_scr_act()); /* the card look: padding 13, border 2 */
    lv_obj_set_size(parent, 240, 120);
    lv_obj_center(parent);
    // The local value wins over the theme's padding. Percentages refer to the content area, so
    // with a 2 pixel border the child is 240 - 2 * 20 - 2 * 2 = 196 wide and 120 - 44 = 76 high.
    lv_obj_set_style_pad_all(parent, 20, 0);
    lv_obj_t *child = lv_obj_create(parent);
    lv_obj_remove_style_all(child);
    lv_obj_set_size(child, lv_pct(100), lv_pct(100));
    lv_obj_set_style_bg_opa(child, LV_OPA_COVER, 0);
    lv_obj_set_style_bg_color(child, lv_color_hex(0x3060C0), 0);
    check("pct_child");
}

} // namespace
