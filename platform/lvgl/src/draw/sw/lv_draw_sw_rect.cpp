// Rectangles: rounded backgrounds, borders and outlines. Corners are hard-edged: each pixel is drawn fully
// or not at all (see lv_draw_sw_corner.h for which), at the opacity of the part; spans are filled row by
// row.
#include <vector>

#include "../../misc/lv_log.h"
#include "lv_draw_sw.h"
#include "lv_draw_sw_corner.h"
#include "lv_draw_sw_px.h"
#include "lv_draw_sw_ring.h"

namespace
{

using lv_sw::RoundRect;
using lv_sw::Target;

int32_t limit_radius(const lv_area_t &a, int32_t radius)
{
    const int32_t short_side = LV_MIN(lv_area_get_width(&a), lv_area_get_height(&a));
    return LV_CLAMP(0, radius, short_side >> 1);
}

/* The area with its radius limited to half the shorter side, and the corner shape the display asks for. */
RoundRect round_rect(const lv_area_t &a, int32_t radius, bool antialias)
{
    const int32_t r = limit_radius(a, radius);
    return RoundRect{a.x1, a.y1, a.x2, a.y2, r > 0 ? &lv_sw::corner_for(r, antialias) : nullptr};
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

/* Colour of a gradient at `pos` of `range` pixels: stops sit at frac * range / 256, colours between two
 * stops are mixed in 8-bit channels, before the first and after the last stop the end colours hold. */
uint16_t grad_color(const lv_grad_dsc_t &g, int32_t range, int32_t pos)
{
    const int32_t n = LV_MIN(static_cast<int32_t>(g.stops_count), LV_GRADIENT_MAX_STOPS);
    auto stop_pos = [&](int32_t i) { return (static_cast<int32_t>(g.stops[i].frac) * range) >> 8; };
    // cppcheck-suppress knownConditionTrueFalse ; wrong: stops_count is the caller's and may be 0
    if (n <= 0) {
        return 0;
    }
    if (pos <= stop_pos(0)) {
        return g.stops[0].color.full;
    }
    for (int32_t i = 1; i < n; i++) {
        const int32_t hi = stop_pos(i);
        if (pos <= hi) {
            const int32_t lo = stop_pos(i - 1);
            if (hi == lo) {
                return g.stops[i].color.full;
            }
            const uint32_t mix = static_cast<uint32_t>((pos - lo) * 255 / (hi - lo));
            lv_color32_t a;
            lv_color32_t b;
            a.full = lv_color_to32(g.stops[i - 1].color);
            b.full = lv_color_to32(g.stops[i].color);
            auto ch = [mix](uint32_t x, uint32_t y) {
                return static_cast<uint8_t>(LV_UDIV255(y * mix + x * (255 - mix)));
            };
            return lv_color_make(ch(a.ch.red, b.ch.red), ch(a.ch.green, b.ch.green), ch(a.ch.blue, b.ch.blue))
                .full;
        }
    }
    return g.stops[n - 1].color.full;
}

/* Pixels of `colors` (one per pixel) at opacity opa. */
void blend_row(uint16_t *dest, const uint16_t *colors, int32_t n, lv_opa_t opa)
{
    if (opa >= LV_OPA_MAX) {
        std::copy_n(colors, n, dest);
        return;
    }
    for (int32_t i = 0; i < n; i++) {
        dest[i] = lv_sw::mix(colors[i], dest[i], opa);
    }
}

/* A rounded rectangle filled with a vertical or horizontal gradient. */
void fill_round_rect_grad(lv_draw_ctx_t *ctx, const lv_area_t &area, int32_t radius,
                          const lv_grad_dsc_t &grad, lv_opa_t opa)
{
    lv_area_t clip;
    if (!lv_sw::clip_to_ctx(ctx, area, clip)) {
        return;
    }
    const Target t(ctx);
    const RoundRect rr = round_rect(area, radius, lv_sw::antialias_on());
    std::vector<uint16_t> row;
    if (grad.dir == LV_GRAD_DIR_HOR) {
        row.resize(static_cast<size_t>(lv_area_get_width(&clip)));
        for (int32_t x = clip.x1; x <= clip.x2; x++) {
            row[static_cast<size_t>(x - clip.x1)] = grad_color(grad, lv_area_get_width(&area), x - area.x1);
        }
    }
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        int32_t x1 = 0;
        int32_t x2 = 0;
        if (!rr.span_at(y, x1, x2)) {
            continue;
        }
        x1 = LV_MAX(x1, static_cast<int32_t>(clip.x1));
        x2 = LV_MIN(x2, static_cast<int32_t>(clip.x2));
        if (x1 > x2) {
            continue;
        }
        if (grad.dir == LV_GRAD_DIR_HOR) {
            blend_row(t.at(x1, y), &row[static_cast<size_t>(x1 - clip.x1)], x2 - x1 + 1, opa);
        } else {
            lv_sw::fill_row(t.at(x1, y), x2 - x1 + 1,
                            grad_color(grad, lv_area_get_height(&area), y - area.y1), opa);
        }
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
    const RoundRect rr = round_rect(area, radius, lv_sw::antialias_on());
    /* Rows clear of the corners are full width. */
    const int32_t full_y1 = rr.y1 + rr.radius();
    const int32_t full_y2 = rr.y2 - rr.radius();
    /* Full-width rows of the buffer lie back to back: fill them as one run. */
    const bool whole_rows = clip.x1 == ctx->buf_area->x1 && lv_area_get_width(&clip) == t.stride;
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        if (y >= full_y1 && y <= full_y2) {
            if (whole_rows) {
                const int32_t rows = LV_MIN(full_y2, static_cast<int32_t>(clip.y2)) - y + 1;
                lv_sw::fill_row(t.at(clip.x1, y), rows * t.stride, color.full, opa);
                y += rows - 1;
                continue;
            }
            lv_sw::fill_row(t.at(clip.x1, y), lv_area_get_width(&clip), color.full, opa);
            continue;
        }
        int32_t x1 = 0;
        int32_t x2 = 0;
        if (rr.span_at(y, x1, x2)) {
            fill_clipped(t, y, x1, x2, clip, color.full, opa);
        }
    }
}

/* Fills the pixels of row y in [x1, x2] that belong to the ring between `outer` and `inner`: the outer
 * coverage times the inner one's complement, rounded. */
void fill_ring_pixels(const Target &t, int32_t y, int32_t x1, int32_t x2, const RoundRect &outer,
                      const RoundRect &inner, uint16_t c, lv_opa_t opa)
{
    int32_t run = x1; /* where the current run of kept pixels starts */
    bool in_run = false;
    for (int32_t x = x1; x <= x2; x++) {
        const bool keep = lv_sw::ring_keeps(outer.coverage(x, y), inner.coverage(x, y));
        if (keep && !in_run) {
            run = x;
            in_run = true;
        } else if (!keep && in_run) {
            lv_sw::fill_row(t.at(run, y), x - run, c, opa);
            in_run = false;
        }
    }
    if (in_run) {
        lv_sw::fill_row(t.at(run, y), x2 - run + 1, c, opa);
    }
}

/* A ring whose inner rectangle is the outer one inset by the same width on every side, from the cached
 * kept pixels of its corner square: rows of the square are its runs at the left, mirrored at the right,
 * and the full row between them on the first `inset` rows; the rows below are the two side bands. */
void fill_even_ring(lv_draw_ctx_t *ctx, const lv_area_t &clip, const lv_area_t &outer,
                    const lv_sw::RingCorner &ring, int32_t inset, uint16_t c, lv_opa_t opa)
{
    const Target t(ctx);
    const int32_t size = ring.size();
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        const int32_t k = LV_MIN(y - outer.y1, outer.y2 - y);
        if (k >= size) {
            fill_clipped(t, y, outer.x1, outer.x1 + inset - 1, clip, c, opa);
            fill_clipped(t, y, outer.x2 - inset + 1, outer.x2, clip, c, opa);
            continue;
        }
        for (const lv_sw::RingCorner::Run *r = ring.runs_begin(k); r != ring.runs_end(k); r++) {
            fill_clipped(t, y, outer.x1 + r->from, outer.x1 + r->to - 1, clip, c, opa);
            fill_clipped(t, y, outer.x2 - r->to + 1, outer.x2 - r->from, clip, c, opa);
        }
        if (k < inset) {
            fill_clipped(t, y, outer.x1 + size, outer.x2 - size, clip, c, opa);
        }
    }
}

/* The ring between an outer and an inner rounded rectangle (the inner one may reach outside the outer
 * one on the sides without border). Rows crossing a corner of either shape are decided pixel by pixel,
 * the others are at most two spans; an evenly inset ring takes its corners from the cache instead. */
void fill_ring(lv_draw_ctx_t *ctx, const lv_area_t &outer, int32_t rout, const lv_area_t &inner, int32_t rin,
               lv_color_t color, lv_opa_t opa)
{
    lv_area_t clip;
    if (!lv_sw::clip_to_ctx(ctx, outer, clip)) {
        return;
    }
    const bool antialias = lv_sw::antialias_on();
    const bool has_inner = inner.x1 <= inner.x2 && inner.y1 <= inner.y2;
    const int32_t ro_radius = limit_radius(outer, rout);
    const int32_t ri_radius = has_inner ? limit_radius(inner, rin) : 0;
    const int32_t inset = inner.x1 - outer.x1;
    if (has_inner && (ro_radius > 0 || ri_radius > 0) && inset >= 0 && outer.x2 - inner.x2 == inset &&
        inner.y1 - outer.y1 == inset && outer.y2 - inner.y2 == inset) {
        fill_even_ring(ctx, clip, outer, lv_sw::ring_corner_for(ro_radius, ri_radius, inset, antialias),
                       inset, color.full, opa);
        return;
    }
    const Target t(ctx);
    const RoundRect ro = round_rect(outer, rout, antialias);
    const RoundRect ri = has_inner ? round_rect(inner, rin, antialias) : RoundRect{0, 0, -1, -1, nullptr};
    for (int32_t y = clip.y1; y <= clip.y2; y++) {
        int32_t ox1 = 0;
        int32_t ox2 = 0;
        if (!ro.span_at(y, ox1, ox2)) {
            continue;
        }
        if (ro.in_corner_rows(y) || ri.in_corner_rows(y)) {
            fill_ring_pixels(t, y, LV_MAX(ox1, static_cast<int32_t>(clip.x1)),
                             LV_MIN(ox2, static_cast<int32_t>(clip.x2)), ro, ri, color.full, opa);
            continue;
        }
        int32_t ix1 = 0;
        int32_t ix2 = 0;
        if (ri.span_at(y, ix1, ix2)) {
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
    const lv_opa_t opa = dsc->bg_opa >= LV_OPA_MAX ? static_cast<lv_opa_t>(LV_OPA_COVER) : dsc->bg_opa;
    if (dsc->bg_grad.dir != LV_GRAD_DIR_NONE && dsc->bg_grad.stops_count >= 2) {
        fill_round_rect_grad(ctx, bg, dsc->radius, dsc->bg_grad, opa);
    } else {
        fill_round_rect(ctx, bg, dsc->radius, dsc->bg_color, opa);
    }
}

/* The background picture: centred in the box (or repeated from its top-left corner when tiled), or a
 * symbol text centred in the box; clipped to the box. */
void draw_bg_img(lv_draw_ctx_t *ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    if (dsc->bg_img_src == nullptr || dsc->bg_img_opa <= LV_OPA_MIN) {
        return;
    }
    lv_area_t clip;
    if (!_lv_area_intersect(&clip, coords, ctx->clip_area)) {
        return;
    }
    const lv_area_t *clip_ori = ctx->clip_area;
    ctx->clip_area = &clip;
    const int32_t box_w = lv_area_get_width(coords);
    const int32_t box_h = lv_area_get_height(coords);
    if (lv_img_src_get_type(dsc->bg_img_src) == LV_IMG_SRC_SYMBOL) {
        const auto *font = static_cast<const lv_font_t *>(dsc->bg_img_symbol_font);
        const auto *txt = static_cast<const char *>(dsc->bg_img_src);
        lv_point_t size;
        lv_txt_get_size(&size, txt, font, 0, 0, LV_COORD_MAX, LV_TEXT_FLAG_NONE);
        lv_area_t a;
        a.x1 = static_cast<lv_coord_t>(coords->x1 + box_w / 2 - size.x / 2);
        a.y1 = static_cast<lv_coord_t>(coords->y1 + box_h / 2 - size.y / 2);
        a.x2 = static_cast<lv_coord_t>(a.x1 + size.x - 1);
        a.y2 = static_cast<lv_coord_t>(a.y1 + size.y - 1);
        lv_draw_label_dsc_t label;
        lv_draw_label_dsc_init(&label);
        label.font = font;
        label.color = dsc->bg_img_recolor;
        label.opa = dsc->bg_img_opa;
        lv_draw_label(ctx, &label, &a, txt, nullptr);
    } else {
        lv_img_header_t header;
        if (lv_img_decoder_get_info(dsc->bg_img_src, &header) == LV_RES_OK && header.w > 0 && header.h > 0) {
            lv_draw_img_dsc_t img;
            lv_draw_img_dsc_init(&img);
            img.blend_mode = dsc->blend_mode;
            img.recolor = dsc->bg_img_recolor;
            img.recolor_opa = dsc->bg_img_recolor_opa;
            img.opa = dsc->bg_img_opa;
            const int32_t w = static_cast<int32_t>(header.w);
            const int32_t h = static_cast<int32_t>(header.h);
            if (!dsc->bg_img_tiled) {
                lv_area_t a;
                a.x1 = static_cast<lv_coord_t>(coords->x1 + box_w / 2 - w / 2);
                a.y1 = static_cast<lv_coord_t>(coords->y1 + box_h / 2 - h / 2);
                a.x2 = static_cast<lv_coord_t>(a.x1 + w - 1);
                a.y2 = static_cast<lv_coord_t>(a.y1 + h - 1);
                lv_draw_img(ctx, &img, &a, dsc->bg_img_src);
            } else {
                for (int32_t y = coords->y1; y <= clip.y2; y += h) {
                    for (int32_t x = coords->x1; x <= clip.x2; x += w) {
                        const lv_area_t a = {static_cast<lv_coord_t>(x), static_cast<lv_coord_t>(y),
                                             static_cast<lv_coord_t>(x + w - 1),
                                             static_cast<lv_coord_t>(y + h - 1)};
                        if (a.x2 >= clip.x1 && a.y2 >= clip.y1) {
                            lv_draw_img(ctx, &img, &a, dsc->bg_img_src);
                        }
                    }
                }
            }
        } else {
            LV_LOG_WARN("Couldn't read the background image");
        }
    }
    ctx->clip_area = clip_ori;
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
    draw_bg_img(draw_ctx, dsc, coords);
    draw_border(draw_ctx, dsc, coords);
    draw_outline(draw_ctx, dsc, coords);
}

void lv_draw_sw_bg(lv_draw_ctx_t *draw_ctx, const lv_draw_rect_dsc_t *dsc, const lv_area_t *coords)
{
    draw_bg(draw_ctx, dsc, coords);
}
