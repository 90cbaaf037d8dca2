// Displays without anti-aliasing: glyph coverage, picture alpha and rounded corners are rounded at 128
// (above drawn fully, otherwise not at all) before the part's opacity applies to the pixels kept.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "draw_canvas.h"
#include "refr_display.h"

namespace
{

constexpr uint16_t white = 0xFFFF;
constexpr uint16_t ink = 0x8010; /* dark purple: every mix with white differs from both */

lv_color_t col(uint16_t v)
{
    lv_color_t c;
    c.full = v;
    return c;
}

/* What a pixel kept by the rounding looks like at opacity opa over white. */
uint16_t kept(uint16_t c, lv_opa_t opa)
{
    return opa >= LV_OPA_MAX ? c : lv_color_mix(col(c), col(white), opa).full;
}

/* Drawing follows a display with anti-aliasing off while this lives, as during its refresh. */
class WithoutAntialiasing : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        lv_disp_drv_init(&drv_);
        drv_.antialiasing = 0;
        disp_.driver = &drv_;
        _lv_refr_set_disp_refreshing(&disp_);
    }

    void TearDown() override
    {
        _lv_refr_set_disp_refreshing(nullptr);
    }

  private:
    lv_disp_drv_t drv_{};
    lv_disp_t disp_{};
};

TEST_F(WithoutAntialiasing, GlyphCoverageIsRoundedThenTheTextOpacityApplies)
{
    const lv_font_t *font = &lv_font_montserrat_16;
    lv_font_glyph_dsc_t g;
    ASSERT_TRUE(lv_font_get_glyph_dsc(font, &g, '@', 0));
    ASSERT_EQ(g.bpp, 4);
    const uint8_t *map = lv_font_get_glyph_bitmap(font, '@');
    ASSERT_NE(map, nullptr);
    /* Translucent text keeps its pixels: the opacity is not folded into the coverage before rounding. */
    for (lv_opa_t opa : {lv_opa_t{255}, lv_opa_t{200}, lv_opa_t{128}, lv_opa_t{60}}) {
        DrawCanvas c(0, 0, 24, 24);
        c.fill(white);
        lv_draw_label_dsc_t d;
        lv_draw_label_dsc_init(&d);
        d.font = font;
        d.color = col(ink);
        d.opa = opa;
        lv_area_t a = {2, 1, 23, 23};
        lv_draw_label(c.ctx(), &d, &a, "@", nullptr);
        const int x0 = a.x1 + g.ofs_x;
        const int y0 = a.y1 + font->line_height - font->base_line - g.box_h - g.ofs_y;
        std::set<int> values_seen;
        for (int y = 0; y < g.box_h; y++) {
            for (int x = 0; x < g.box_w; x++) {
                const int i = y * g.box_w + x;
                const int v = (map[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0xF; /* coverage v * 17 */
                values_seen.insert(v);
                const uint16_t expect = v * 17 > 128 ? kept(ink, opa) : white;
                ASSERT_EQ(c.at(x0 + x, y0 + y), expect) << "x " << x << " y " << y << " opa " << int(opa);
            }
        }
        /* The glyph has the values on both sides of the rounding point. */
        ASSERT_TRUE(values_seen.count(7) == 1 && values_seen.count(8) == 1);
    }
}

/* A 4 x 2 picture of RGB565 + alpha bytes, with alphas around the rounding point. */
struct AlphaPicture {
    uint8_t alpha[8] = {255, 0, 128, 129, 254, 64, 200, 1};
    uint8_t bytes[8 * 3];

    AlphaPicture()
    {
        for (int i = 0; i < 8; i++) {
            bytes[i * 3] = static_cast<uint8_t>(ink & 0xFF);
            bytes[i * 3 + 1] = static_cast<uint8_t>(ink >> 8);
            bytes[i * 3 + 2] = alpha[i];
        }
    }
};

TEST_F(WithoutAntialiasing, PictureAlphaIsRoundedThenThePictureOpacityApplies)
{
    const AlphaPicture pic;
    struct Case {
        lv_img_cf_t cf;
        const uint8_t *data;
    };
    /* The alpha-only format takes its colour from the recolour. */
    const Case cases[] = {{LV_IMG_CF_TRUE_COLOR_ALPHA, pic.bytes}, {LV_IMG_CF_ALPHA_8BIT, pic.alpha}};
    for (const Case &k : cases) {
        for (lv_opa_t opa : {lv_opa_t{255}, lv_opa_t{128}, lv_opa_t{40}}) {
            DrawCanvas c(0, 0, 4, 2);
            c.fill(white);
            lv_draw_img_dsc_t d;
            lv_draw_img_dsc_init(&d);
            d.opa = opa;
            d.recolor = col(ink);
            lv_draw_sw_img_decoded(c.ctx(), &d, &c.buf_area, k.data, k.cf);
            for (int i = 0; i < 8; i++) {
                const uint16_t expect = pic.alpha[i] > 128 ? kept(ink, opa) : white;
                EXPECT_EQ(c.at(i % 4, i / 4), expect)
                    << "alpha " << int(pic.alpha[i]) << " opa " << int(opa) << " format " << int(k.cf);
            }
        }
    }
}

/* The pixels of a canvas that are no longer white. */
std::vector<bool> drawn(const DrawCanvas &c)
{
    std::vector<bool> out;
    for (uint16_t p : c.px) {
        out.push_back(p != white);
    }
    return out;
}

TEST_F(WithoutAntialiasing, TranslucentRoundedBackgroundsAndBordersKeepTheOpaqueShape)
{
    struct Case {
        lv_coord_t radius;
        lv_coord_t border;
    } cases[] = {{4, 0}, {12, 0}, {LV_RADIUS_CIRCLE, 0}, {7, 2}, {12, 4}, {LV_RADIUS_CIRCLE, 1}};
    for (const Case &k : cases) {
        auto draw = [&k](DrawCanvas &c, lv_opa_t opa) {
            c.fill(white);
            lv_draw_rect_dsc_t d;
            lv_draw_rect_dsc_init(&d);
            d.radius = k.radius;
            d.bg_color = col(ink);
            d.bg_opa = k.border == 0 ? opa : static_cast<lv_opa_t>(LV_OPA_TRANSP);
            d.border_color = col(ink);
            d.border_width = k.border;
            d.border_opa = opa;
            const lv_area_t a = {1, 1, 36, 24};
            lv_draw_rect(c.ctx(), &d, &a);
        };
        DrawCanvas opaque(0, 0, 38, 26);
        draw(opaque, LV_OPA_COVER);
        ASSERT_EQ(opaque.count(ink, opaque.buf_area) + opaque.count(white, opaque.buf_area), 38 * 26)
            << "opaque shapes are hard-edged, radius " << k.radius;
        for (lv_opa_t opa : {lv_opa_t{200}, lv_opa_t{128}, lv_opa_t{60}}) {
            DrawCanvas c(0, 0, 38, 26);
            draw(c, opa);
            EXPECT_EQ(drawn(c), drawn(opaque))
                << "radius " << k.radius << " border " << k.border << " opa " << int(opa);
            EXPECT_EQ(c.count(kept(ink, opa), c.buf_area), opaque.count(ink, opaque.buf_area));
        }
    }
}

TEST_F(WithoutAntialiasing, AThinRoundBorderIsAClosedRingInsideTheDisc)
{
    /* A 1-pixel border on a circle, where the outer and the inner corner cover many pixels in part: the
     * ring stays inside the disc of the same size and has no gap. */
    DrawCanvas ring(0, 0, 30, 30);
    ring.fill(white);
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.radius = LV_RADIUS_CIRCLE;
    d.bg_opa = LV_OPA_TRANSP;
    d.border_color = col(ink);
    d.border_width = 1;
    const lv_area_t outer = {2, 2, 27, 27};
    lv_draw_rect(ring.ctx(), &d, &outer);

    DrawCanvas disc(0, 0, 30, 30);
    disc.fill(white);
    lv_draw_rect_dsc_t f;
    lv_draw_rect_dsc_init(&f);
    f.radius = LV_RADIUS_CIRCLE;
    f.bg_color = col(ink);
    lv_draw_rect(disc.ctx(), &f, &outer);

    for (size_t i = 0; i < ring.px.size(); i++) {
        if (ring.px[i] == ink) {
            EXPECT_EQ(disc.px[i], ink) << "pixel " << i << " outside the disc";
        }
    }
    /* The ring is closed: each row and each column of the disc crosses it on both sides. */
    for (int n = 2; n <= 27; n++) {
        int row = 0;
        int column = 0;
        for (int m = 0; m < 30; m++) {
            row += ring.at(m, n) == ink ? 1 : 0;
            column += ring.at(n, m) == ink ? 1 : 0;
        }
        EXPECT_GE(row, 2) << "row " << n;
        EXPECT_GE(column, 2) << "column " << n;
    }
}

TEST(Antialiasing, TheDisplayFlagDecidesThroughTheRefreshAndTheSnapshot)
{
    lv_init();
    for (int aa : {0, 1}) {
        RefrDisplay d;
        d.drv.antialiasing = static_cast<uint32_t>(aa);
        lv_obj_t *scr = lv_scr_act();
        lv_obj_set_style_bg_color(scr, col(white), 0);
        lv_obj_t *label = lv_label_create(scr);
        lv_obj_set_style_text_color(label, col(ink), 0);
        lv_label_set_text(label, "Smooth or hard 12:34");
        lv_obj_t *pill = lv_obj_create(scr);
        lv_obj_remove_style_all(pill);
        lv_obj_set_style_bg_opa(pill, LV_OPA_COVER, 0);
        lv_obj_set_style_bg_color(pill, col(ink), 0);
        lv_obj_set_style_radius(pill, LV_RADIUS_CIRCLE, 0);
        lv_obj_set_pos(pill, 10, 40);
        lv_obj_set_size(pill, 60, 20);
        d.full_redraw();
        std::set<uint16_t> colours(d.frame.begin(), d.frame.end());
        if (aa == 0) {
            EXPECT_EQ(colours, (std::set<uint16_t>{white, ink}));
        } else {
            EXPECT_GT(colours.size(), 2u); /* the glyph edges are mixed */
        }
        EXPECT_EQ(_lv_refr_get_disp_refreshing(), nullptr) << "the refresh forgets its display";

        lv_img_dsc_t *img = lv_snapshot_take(label, LV_IMG_CF_TRUE_COLOR_ALPHA);
        ASSERT_NE(img, nullptr);
        std::set<uint8_t> alphas;
        for (uint32_t i = 0; i < img->header.w * img->header.h; i++) {
            alphas.insert(img->data[i * 3 + 2]);
        }
        if (aa == 0) {
            EXPECT_EQ(alphas, (std::set<uint8_t>{0, 255}));
        } else {
            EXPECT_GT(alphas.size(), 2u);
        }
        lv_snapshot_free(img);
    }
}

} // namespace
