// Rectangles of the software renderer: fills, opacity, rounded corners, borders, clipping.
#include <gtest/gtest.h>

#include <initializer_list>

#include "draw_canvas.h"

namespace
{

constexpr uint16_t red = 0xF800;
constexpr uint16_t blue = 0x001F;
constexpr uint16_t white = 0xFFFF;

lv_draw_rect_dsc_t fill_dsc(uint16_t c, lv_opa_t opa = LV_OPA_COVER, lv_coord_t radius = 0)
{
    lv_draw_rect_dsc_t d;
    // Init comes first because it sets the whole descriptor; the assignments below would be lost
    // otherwise. What stays at its default, such as border_width 0, adds nothing, so the result is
    // a plain fill.
    lv_draw_rect_dsc_init(&d);
    d.bg_color.full = c;
    d.bg_opa = opa;
    d.radius = radius;
    return d;
}

lv_area_t area(int x1, int y1, int x2, int y2)
{
    return {static_cast<lv_coord_t>(x1), static_cast<lv_coord_t>(y1), static_cast<lv_coord_t>(x2),
            static_cast<lv_coord_t>(y2)};
}

/* First and last written column of a row, for the shape of corners. */
std::pair<int, int> row_span(const DrawCanvas &c, int y, uint16_t bg)
{
    // -1 means no differing pixel yet, so a blank row returns {-1, -1}. A gap inside a row does
    // not show in the result.
    int first = -1;
    int last = -1;
    for (int x = c.buf_area.x1; x <= c.buf_area.x2; x++) {
        if (c.at(x, y) != bg) {
            if (first < 0) {
                first = x;
            }
            last = x;
        }
    }
    return {first, last};
}

TEST(DrawRect, DescriptorDefaultsAreThoseOfTheLibrary)
{
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    EXPECT_EQ(d.bg_color.full, lv_color_white().full);
    EXPECT_EQ(d.bg_opa, LV_OPA_COVER);
    EXPECT_EQ(d.border_color.full, lv_color_black().full);
    EXPECT_EQ(d.border_width, 0);
    EXPECT_EQ(d.border_opa, LV_OPA_COVER);
    EXPECT_EQ(d.border_side, LV_BORDER_SIDE_FULL);
    EXPECT_EQ(d.radius, 0);
    EXPECT_EQ(d.outline_width, 0);
    EXPECT_EQ(d.shadow_width, 0);
}

TEST(DrawRect, OpaqueFillCoversExactlyTheAreaAtScreenCoordinates)
{
    DrawCanvas c(100, 50, 20, 10); /* the buffer holds screen x 100..119, y 50..59 */
    auto d = fill_dsc(red);
    const lv_area_t a = area(103, 52, 110, 55);
    lv_draw_rect(c.ctx(), &d, &a);
    EXPECT_EQ(c.count(red, a), 8 * 4);
    EXPECT_EQ(c.count(red, c.buf_area), 8 * 4);
}

TEST(DrawRect, NothingIsWrittenOutsideTheClipArea)
{
    DrawCanvas c(0, 0, 30, 30);
    c.clip = area(5, 6, 12, 20);
    auto d = fill_dsc(red, LV_OPA_COVER, 4);
    d.border_width = 3;
    d.border_color.full = blue;
    // The rectangle overhangs the 30 by 30 buffer on all sides, so its border and rounded corners
    // fall outside the clip and just the fill reaches it. The changed box must then equal the clip
    // exactly, neither larger nor smaller.
    const lv_area_t a = area(-10, -10, 40, 40);
    lv_draw_rect(c.ctx(), &d, &a);
    const lv_area_t box = c.changed_box(DrawCanvas::guard);
    EXPECT_EQ(box.x1, 5);
    EXPECT_EQ(box.y1, 6);
    EXPECT_EQ(box.x2, 12);
    EXPECT_EQ(box.y2, 20);
}

TEST(DrawRect, AreaOutsideTheBufferOrEmptyDrawsNothing)
{
    DrawCanvas c(0, 0, 10, 10);
    auto d = fill_dsc(red);
    // In turn: right of the buffer, up and left of it, zero columns (5..4) and zero rows (2..1).
    // They share one canvas, so a stray pixel from any of them lowers the final count below 100.
    const lv_area_t cases[] = {area(20, 0, 30, 5), area(-8, -8, -1, -1), area(5, 5, 4, 9), area(2, 2, 8, 1)};
    for (const lv_area_t &a : cases) {
        lv_draw_rect(c.ctx(), &d, &a);
    }
    EXPECT_EQ(c.count(DrawCanvas::guard, c.buf_area), 100);
}

TEST(DrawRect, OpacityMixesLikeTheColourMixOfTheLibrary)
{
    struct Case {
        lv_opa_t opa;
    } cases[] = {{LV_OPA_10}, {LV_OPA_50}, {128}, {LV_OPA_90}, {252}};
    for (const auto &k : cases) {
        DrawCanvas c(0, 0, 4, 4);
        c.fill(blue);
        auto d = fill_dsc(red, k.opa);
        lv_draw_rect(c.ctx(), &d, &c.buf_area);
        lv_color_t fg;
        fg.full = red;
        lv_color_t bg;
        bg.full = blue;
        // The expected value comes from lv_color_mix itself, which ties the fill to the library's
        // own rounding instead of to fixed numbers.
        EXPECT_EQ(c.at(2, 2), lv_color_mix(fg, bg, k.opa).full) << "opa " << int(k.opa);
    }
}

TEST(DrawRect, OpacityAtTheLimitsIsNothingOrCover)
{
    const std::pair<lv_opa_t, uint16_t> cases[] = {
        {0, blue}, {LV_OPA_MIN, blue}, {LV_OPA_MAX, red}, {255, red}};
    // LV_OPA_MIN already counts as nothing and LV_OPA_MAX already as full cover, so the result
    // must be a pure colour without a trace of the other.
    for (const auto &[opa, expect] : cases) {
        DrawCanvas c(0, 0, 3, 3);
        c.fill(blue);
        auto d = fill_dsc(red, opa);
        lv_draw_rect(c.ctx(), &d, &c.buf_area);
        EXPECT_EQ(c.at(1, 1), expect) << "opa " << int(opa);
    }
}

TEST(DrawRect, RoundedCornersAreHardEdgedAndSymmetric)
{
    DrawCanvas c(0, 0, 40, 30);
    c.fill(white);
    auto d = fill_dsc(red, LV_OPA_COVER, 7);
    const lv_area_t a = area(2, 3, 33, 24);
    lv_draw_rect(c.ctx(), &d, &a);
    /* Pixel centres inside a circle of radius 7: the corner rows are indented 4, 3, 2, 1, 0, 0, 0. */
    const int inset[] = {4, 3, 2, 1, 0, 0, 0};
    // k counts inwards from the top and bottom edges at once. For k = 0 the pixel centres lie 6.5
    // from the circle's centre line, the half chord is sqrt(49 - 42.25) = 2.6, three centres (0.5,
    // 1.5, 2.5) fit, and the inset is 7 - 3 = 4: the top row runs from column 6 to 29.
    for (int k = 0; k < 7; k++) {
        const auto top = row_span(c, a.y1 + k, white);
        const auto bottom = row_span(c, a.y2 - k, white);
        EXPECT_EQ(top.first, a.x1 + inset[k]) << "row " << k;
        EXPECT_EQ(top.second, a.x2 - inset[k]) << "row " << k;
        EXPECT_EQ(bottom, top) << "row " << k;
    }
    /* Only the two colours: anti-aliasing is off. */
    EXPECT_EQ(c.count(red, c.buf_area) + c.count(white, c.buf_area), 40 * 30);
}

TEST(DrawRect, RadiusIsLimitedToHalfTheShorterSide)
{
    DrawCanvas c1(0, 0, 30, 12);
    DrawCanvas c2(0, 0, 30, 12);
    c1.fill(white);
    c2.fill(white);
    // LV_RADIUS_CIRCLE is far larger than these sides, so it only matches the radius 5 shape if
    // the limit is applied.
    auto circle = fill_dsc(red, LV_OPA_COVER, LV_RADIUS_CIRCLE);
    auto half = fill_dsc(red, LV_OPA_COVER, 5);
    const lv_area_t a = area(0, 1, 29, 10); /* 10 high: radius at most 5 */
    lv_draw_rect(c1.ctx(), &circle, &a);
    lv_draw_rect(c2.ctx(), &half, &a);
    EXPECT_EQ(c1.px, c2.px);
    /* Round ends: the top and bottom rows are indented, the middle ones reach the sides. */
    EXPECT_GT(row_span(c1, a.y1, white).first, a.x1);
    EXPECT_GT(row_span(c1, a.y2, white).first, a.x1);
    EXPECT_EQ(row_span(c1, (a.y1 + a.y2) / 2, white).first, a.x1);
}

TEST(DrawRect, BorderDrawsARingAndLeavesTheInsideAlone)
{
    DrawCanvas c(0, 0, 20, 20);
    c.fill(white);
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.bg_opa = LV_OPA_TRANSP;
    d.border_width = 2;
    d.border_color.full = blue;
    const lv_area_t a = area(3, 4, 14, 15);
    lv_draw_rect(c.ctx(), &d, &a);
    // The box is 12 by 12 and a 2 pixel ring leaves 8 by 8 inside, so 144 - 64 = 80 pixels are
    // blue.
    EXPECT_EQ(c.count(blue, a), 12 * 12 - 8 * 8);
    EXPECT_EQ(c.count(white, area(5, 6, 12, 13)), 64);
    EXPECT_EQ(c.count(blue, c.buf_area), 12 * 12 - 8 * 8);
}

TEST(DrawRect, BorderOnOneSideOnly)
{
    DrawCanvas c(0, 0, 20, 20);
    c.fill(white);
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.bg_opa = LV_OPA_TRANSP;
    d.border_width = 3;
    d.border_color.full = blue;
    d.border_side = LV_BORDER_SIDE_BOTTOM;
    const lv_area_t a = area(2, 2, 17, 17);
    lv_draw_rect(c.ctx(), &d, &a);
    EXPECT_EQ(c.count(blue, area(2, 15, 17, 17)), 16 * 3);
    EXPECT_EQ(c.count(blue, c.buf_area), 16 * 3);
}

TEST(DrawRect, RoundedCardWithBorderHasBorderColourAtEveryEdgeAndBgInside)
{
    /* The card look: white background, radius 7, border 2 of 0xE0E0E0, on a grey screen. */
    DrawCanvas c(0, 0, 60, 40);
    // In 16-bit colour these shades lie close together: the red field is 31 for white, 30 for the
    // screen and 28 for the edge. The checks compare exact values, so they still tell the three
    // apart.
    const uint16_t grey = lv_color_hex(0xF5F5F5).full;
    const uint16_t edge = lv_color_hex(0xE0E0E0).full;
    c.fill(grey);
    auto d = fill_dsc(white, LV_OPA_COVER, 7);
    d.border_width = 2;
    d.border_color.full = edge;
    const lv_area_t a = area(5, 5, 54, 34);
    lv_draw_rect(c.ctx(), &d, &a);
    /* Along the middle row and column: 2 border pixels, then background. */
    EXPECT_EQ(c.at(5, 20), edge);
    EXPECT_EQ(c.at(6, 20), edge);
    EXPECT_EQ(c.at(7, 20), white);
    EXPECT_EQ(c.at(54, 20), edge);
    EXPECT_EQ(c.at(53, 20), edge);
    EXPECT_EQ(c.at(30, 5), edge);
    EXPECT_EQ(c.at(30, 7), white);
    /* Corners stay the screen colour; every outer-row pixel of the shape is border, none is background. */
    EXPECT_EQ(c.at(5, 5), grey);
    const auto top = row_span(c, 5, grey);
    for (int x = top.first; x <= top.second; x++) {
        EXPECT_EQ(c.at(x, 5), edge) << x;
    }
    /* No background pixel touches the grey outside (the border closes the shape). */
    for (int y = a.y1; y <= a.y2; y++) {
        const auto s = row_span(c, y, grey);
        EXPECT_EQ(c.at(s.first, y), edge) << "row " << y;
        EXPECT_EQ(c.at(s.second, y), edge) << "row " << y;
    }
}

TEST(DrawRect, TranslucentBorderOverBackgroundIsMixedOnce)
{
    DrawCanvas c(0, 0, 10, 10);
    c.fill(white);
    auto d = fill_dsc(white, LV_OPA_TRANSP);
    d.border_width = 1;
    d.border_opa = LV_OPA_50;
    d.border_color.full = red;
    lv_draw_rect(c.ctx(), &d, &c.buf_area);
    lv_color_t fg;
    fg.full = red;
    lv_color_t bg;
    bg.full = white;
    // The corner pixel belongs to both the top and the left side. If the sides were blended one
    // after the other it would be mixed twice and differ from (9, 5), which lies on one side only.
    EXPECT_EQ(c.at(0, 0), lv_color_mix(fg, bg, LV_OPA_50).full);
    EXPECT_EQ(c.at(9, 5), lv_color_mix(fg, bg, LV_OPA_50).full);
    EXPECT_EQ(c.at(5, 5), white);
}

TEST(DrawRect, OutlineLiesOutsideTheBoxAtItsPad)
{
    DrawCanvas c(0, 0, 30, 30);
    c.fill(white);
    auto d = fill_dsc(white, LV_OPA_TRANSP);
    d.outline_width = 2;
    d.outline_pad = 3;
    d.outline_color.full = blue;
    // The box starts at row 10, so the ring takes rows 7 and 6, while row 8 in the gap and row 5
    // beyond stay white. Column 15 is in the middle, clear of the corners.
    const lv_area_t a = area(10, 10, 19, 19);
    lv_draw_rect(c.ctx(), &d, &a);
    /* pad 3 means the ring starts 2 pixels outside the box (one closer than the pad) and is 2 wide. */
    EXPECT_EQ(c.at(15, 10 - 3), blue);
    EXPECT_EQ(c.at(15, 10 - 4), blue);
    EXPECT_EQ(c.at(15, 10 - 2), white);
    EXPECT_EQ(c.at(15, 10 - 5), white);
}

TEST(DrawRect, GradientsRunFromTheFirstToTheLastStop)
{
    for (lv_grad_dir_t dir :
         {static_cast<lv_grad_dir_t>(LV_GRAD_DIR_VER), static_cast<lv_grad_dir_t>(LV_GRAD_DIR_HOR)}) {
        DrawCanvas c(0, 0, 10, 10);
        auto d = fill_dsc(red);
        d.bg_grad.dir = dir;
        d.bg_grad.stops[0].color.full = red;
        d.bg_grad.stops[0].frac = 0;
        d.bg_grad.stops[1].color.full = blue;
        d.bg_grad.stops[1].frac = 255;
        d.bg_grad.stops_count = 2;
        lv_draw_rect(c.ctx(), &d, &c.buf_area);
        const bool ver = dir == LV_GRAD_DIR_VER;
        EXPECT_EQ(c.at(0, 0), red);
        EXPECT_EQ(ver ? c.at(5, 9) : c.at(9, 5), blue);
        /* Along the gradient red falls and blue rises; across it nothing changes. */
        for (int i = 1; i < 10; i++) {
            const uint16_t prev = ver ? c.at(3, i - 1) : c.at(i - 1, 3);
            const uint16_t cur = ver ? c.at(3, i) : c.at(i, 3);
            // Red sits in bits 11 to 15 and blue in bits 0 to 4. Equal neighbours are allowed, a
            // step backwards is not.
            EXPECT_LE(cur >> 11, prev >> 11) << i;
            EXPECT_GE(cur & 0x1F, prev & 0x1F) << i;
            EXPECT_EQ(ver ? c.at(0, i) : c.at(i, 0), ver ? c.at(9, i) : c.at(i, 9)) << i;
        }
    }
}

TEST(DrawRect, BackgroundPictureIsCentredAndClippedToTheBox)
{
    // The image descriptor only points at this array, so it has to live until the drawing is done.
    const uint16_t pixels[4] = {red, red, red, red};
    lv_img_dsc_t pic{};
    pic.header.cf = LV_IMG_CF_TRUE_COLOR;
    pic.header.w = 2;
    pic.header.h = 2;
    pic.data_size = sizeof(pixels);
    pic.data = reinterpret_cast<const uint8_t *>(pixels);
    DrawCanvas c(0, 0, 8, 8);
    auto d = fill_dsc(white);
    d.bg_img_src = &pic;
    const lv_area_t a = area(1, 1, 6, 6);
    lv_draw_rect(c.ctx(), &d, &a);
    EXPECT_EQ(c.count(red, c.buf_area), 4);
    // The box is 6 wide and the picture 2, so it starts at 1 + (6 - 2) / 2 = 3 and covers 3..4
    // both ways; the other 32 pixels of the box keep the white fill.
    EXPECT_EQ(c.count(red, area(3, 3, 4, 4)), 4);
    EXPECT_EQ(c.count(white, c.buf_area), 36 - 4);
}

} // namespace
