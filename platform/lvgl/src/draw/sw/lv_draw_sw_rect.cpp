/**
 * @file lv_draw_sw_rect.cpp
 * Rectangles: rounded backgrounds, borders and outlines. Corners are hard-edged (a pixel belongs to the
 * rounded shape when its centre lies inside the corner circle); every span is filled row by row.
 */
#include <cmath>

#include "lv_draw_sw.h"
#include "lv_draw_sw_px.h"

namespace
{

using lv_sw::Target;

/* A rectangle with rounded corners; `r` is already limited to half the shorter side. */
struct RoundRect {
    int32_t x1, y1, x2, y2, r;
};

int32_t limit_radius(const lv_area_t &a, int32_t radius)
{
    const int32_t short_side = LV_MIN(lv_area_get_width(&a), lv_area_get_height(&a));
    return LV_CLAMP(0, radius, short_side >> 1);
}

/* How far row k (0 = outermost) of a corner of radius r is indented: the first pixel whose centre is
 * inside the circle. In units of half pixels: (2r - 2m - 1)^2 + (2r - 2k - 1)^2 <= (2r)^2. */
int32_t corner_inset(int32_t r, int32_t k)
{
    const int64_t dy = 2 * static_cast<int64_t>(r) - 2 * k - 1;
    const int64_t room = 4 * static_cast<int64_t>(r) * r - dy * dy;
    auto t = static_cast<int64_t>(std::sqrt(static_cast<double>(room)));
    while (t * t > room) {
        t--;
    }
    while ((t + 1) * (t + 1) <= room) {
        t++;
    }
    if ((t & 1) == 0) {
        t--; /* the distances of pixel centres are odd half-pixel counts */
    }
    return static_cast<int32_t>((2 * static_cast<int64_t>(r) - 1 - t) / 2);
}

/* Span [x1, x2] of the shape on row y; false when the row is outside it. */
bool span_at(const RoundRect &rr, int32_t y, int32_t &x1, int32_t &x2)
{
    if (y < rr.y1 || y > rr.y2 || rr.x2 < rr.x1) {
        return false;
    }
    int32_t inset = 0;
    if (rr.r > 0) {
        if (y < rr.y1 + rr.r) {
            inset = corner_inset(rr.r, y - rr.y1);
        } else if (y > rr.y2 - rr.r) {
            inset = corner_inset(rr.r, rr.y2 - y);
        }
    }
    x1 = rr.x1 + inset;
    x2 = rr.x2 - inset;
    return x1 <= x2;
}

void fill_clipped(const Target &t, int32_t y, int32_t x1, int32_t x2, const lv_area_t &clip, uint16_t c,
                  lv_opa_t opa)
{
    x1 = LV_MAX(x1, static_cast<int32_t>(clip.x1));
    x2 = LV_MIN(x2, static_cast<int32_t>(clip.x2));
    if (x1 <= x2) {
        lv_sw::fill_row(t.at(x1, y), x2 - x1 + 1, c, opa);
    }
}

void fill_round_rect(lv_draw_ctx_t *ctx, const lv_area_t &area, int32_t radius, lv_color_t color,
                     lv_opa_t opa)
{
    lv_area_t clip;
    if (!lv_sw::clip_to_ctx(ctx, area, clip)) {
        return;
    }
    const Target t(ctx);
    const RoundRect rr{area.x1, area.y1, area.x2, area.y2, limit_radius(area, radius)};
    /* Rows clear of the corners are full width. */
    const int32_t full_y1 = rr.y1 + rr.r;
    const int32_t full_y2 = rr.y2 - rr.r;
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        if (y >= full_y1 && y <= full_y2) {
            lv_sw::fill_row(t.at(clip.x1, y), lv_area_get_width(&clip), color.full, opa);
            continue;
        }
        int32_t x1 = 0;
        int32_t x2 = 0;
        if (span_at(rr, y, x1, x2)) {
            fill_clipped(t, y, x1, x2, clip, color.full, opa);
        }
    }
}

/* The ring between an outer and an inner rounded rectangle (the inner one may reach outside the outer
 * one on the sides without border). */
void fill_ring(lv_draw_ctx_t *ctx, const lv_area_t &outer, int32_t rout, const lv_area_t &inner, int32_t rin,
               lv_color_t color, lv_opa_t opa)
{
    lv_area_t clip;
    if (!lv_sw::clip_to_ctx(ctx, outer, clip)) {
        return;
    }
    const Target t(ctx);
    const RoundRect ro{outer.x1, outer.y1, outer.x2, outer.y2, limit_radius(outer, rout)};
    const bool has_inner = inner.x1 <= inner.x2 && inner.y1 <= inner.y2;
    const RoundRect ri{inner.x1, inner.y1, inner.x2, inner.y2, has_inner ? limit_radius(inner, rin) : 0};
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        int32_t ox1 = 0;
        int32_t ox2 = 0;
        if (!span_at(ro, y, ox1, ox2)) {
            continue;
        }
        int32_t ix1 = 0;
        int32_t ix2 = 0;
        if (has_inner && span_at(ri, y, ix1, ix2)) {
            fill_clipped(t, y, ox1, LV_MIN(ox2, ix1 - 1), clip, color.full, opa);
            fill_clipped(t, y, LV_MAX(ox1, ix2 + 1), ox2, clip, color.full, opa);
        } else {
            fill_clipped(t, y, ox1, ox2, clip, color.full, opa);
        }
    }
}

void draw_bg(lv_draw_ctx_t *ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    if (dsc->bg_opa <= LV_OPA_MIN) {
        return;
    }
    lv_area_t bg = *coords;
    /* Under an opaque rounded border keep the background one pixel inside it, so no background colour
     * shows at the outer edge of the corners. */
    if (dsc->border_width > 1 && dsc->border_opa >= LV_OPA_MAX && dsc->radius != 0) {
        bg.x1 = static_cast<lv_coord_t>(bg.x1 + ((dsc->border_side & LV_BORDER_SIDE_LEFT) ? 1 : 0));
        bg.y1 = static_cast<lv_coord_t>(bg.y1 + ((dsc->border_side & LV_BORDER_SIDE_TOP) ? 1 : 0));
        bg.x2 = static_cast<lv_coord_t>(bg.x2 - ((dsc->border_side & LV_BORDER_SIDE_RIGHT) ? 1 : 0));
        bg.y2 = static_cast<lv_coord_t>(bg.y2 - ((dsc->border_side & LV_BORDER_SIDE_BOTTOM) ? 1 : 0));
    }
    if (bg.x1 > bg.x2 || bg.y1 > bg.y2) {
        return;
    }
    /* Gradients are drawn with their main colour. */
    const lv_opa_t opa = dsc->bg_opa >= LV_OPA_MAX ? static_cast<lv_opa_t>(LV_OPA_COVER) : dsc->bg_opa;
    fill_round_rect(ctx, bg, dsc->radius, dsc->bg_color, opa);
}

void draw_border(lv_draw_ctx_t *ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    if (dsc->border_opa <= LV_OPA_MIN || dsc->border_width == 0 || dsc->border_side == LV_BORDER_SIDE_NONE ||
        dsc->border_post) {
        return;
    }
    const int32_t rout = limit_radius(*coords, dsc->radius);
    const int32_t bw = dsc->border_width;
    /* On a side without border the inner shape reaches past the outer one, so nothing is drawn there. */
    auto side = [&](lv_border_side_t s) { return (dsc->border_side & s) ? bw : -(bw + rout); };
    lv_area_t inner = *coords;
    inner.x1 = static_cast<lv_coord_t>(inner.x1 + side(LV_BORDER_SIDE_LEFT));
    inner.x2 = static_cast<lv_coord_t>(inner.x2 - side(LV_BORDER_SIDE_RIGHT));
    inner.y1 = static_cast<lv_coord_t>(inner.y1 + side(LV_BORDER_SIDE_TOP));
    inner.y2 = static_cast<lv_coord_t>(inner.y2 - side(LV_BORDER_SIDE_BOTTOM));
    const int32_t rin = LV_MAX(0, rout - bw);
    const lv_opa_t opa =
        dsc->border_opa >= LV_OPA_MAX ? static_cast<lv_opa_t>(LV_OPA_COVER) : dsc->border_opa;
    fill_ring(ctx, *coords, rout, inner, rin, dsc->border_color, opa);
}

void draw_outline(lv_draw_ctx_t *ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    if (dsc->outline_opa <= LV_OPA_MIN || dsc->outline_width == 0) {
        return;
    }
    /* The inner edge sits one pixel closer than the pad so that pad 0 leaves no gap. */
    const int32_t pad = dsc->outline_pad - 1;
    lv_area_t inner = *coords;
    lv_area_increase(&inner, static_cast<lv_coord_t>(pad), static_cast<lv_coord_t>(pad));
    lv_area_t outer = inner;
    lv_area_increase(&outer, dsc->outline_width, dsc->outline_width);
    const int32_t rin = limit_radius(inner, dsc->radius);
    const int32_t rout = rin + dsc->outline_width;
    const lv_opa_t opa =
        dsc->outline_opa >= LV_OPA_MAX ? static_cast<lv_opa_t>(LV_OPA_COVER) : dsc->outline_opa;
    fill_ring(ctx, outer, rout, inner, rin, dsc->outline_color, opa);
}

} // namespace

void lv_draw_sw_rect(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    draw_bg(draw_ctx, dsc, coords);
    draw_border(draw_ctx, dsc, coords);
    draw_outline(draw_ctx, dsc, coords);
}

void lv_draw_sw_bg(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    draw_bg(draw_ctx, dsc, coords);
}
