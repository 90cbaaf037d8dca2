// Rectangle helpers.
#include "lv_area.h"
#include "lv_math.h"

namespace
{

// Sets, moves, combines, tests and aligns rectangles whose two corners are both part of them, so a
// width is x2 - x1 + 1. Sums are worked out in int and narrowed back to lv_coord_t by to_coord.
// The tests with rounded corners rest on _lv_area_is_point_on, which checks the plain box first
// and asks in_corner_circle about points in a corner square. No state is kept between calls, and
// pointers are used without a null check.
lv_coord_t to_coord(int32_t v)
{
    // Narrowing does not clamp: with 16-bit coordinates 40000 becomes -25536.
    return static_cast<lv_coord_t>(v);
}

/* Whether p is inside the circle of radius r around c (corners of rounded areas). */
bool in_corner_circle(const lv_point_t *p, int32_t cx, int32_t cy, int32_t r)
{
    const int32_t dx = p->x - cx;
    const int32_t dy = p->y - cy;
    // Comparing squares avoids a root, and a point exactly on the circle counts as inside: r = 10
    // with dx = -6 and dy = -8 gives 100 <= 100.
    return dx * dx + dy * dy <= r * r;
}

} // namespace

extern "C" {

// The corners are stored as given and not swapped; with x2 below x1 the area counts as empty in
// lv_area_get_size.
void lv_area_set(lv_area_t *area_p, lv_coord_t x1, lv_coord_t y1, lv_coord_t x2, lv_coord_t y2)
{
    area_p->x1 = x1;
    area_p->y1 = y1;
    area_p->x2 = x2;
    area_p->y2 = y2;
}

void lv_area_set_width(lv_area_t *area_p, lv_coord_t w)
{
    // The left edge stays: x1 = 10 and w = 5 give x2 = 14. A width of 0 gives x2 = x1 - 1, an
    // empty area.
    area_p->x2 = to_coord(area_p->x1 + w - 1);
}

void lv_area_set_height(lv_area_t *area_p, lv_coord_t h)
{
    area_p->y2 = to_coord(area_p->y1 + h - 1);
}

void _lv_area_set_pos(lv_area_t *area_p, lv_coord_t x, lv_coord_t y)
{
    // Read the size before moving x1 and y1, because it is computed from both corners.
    const lv_coord_t w = lv_area_get_width(area_p);
    const lv_coord_t h = lv_area_get_height(area_p);
    area_p->x1 = x;
    area_p->y1 = y;
    lv_area_set_width(area_p, w);
    lv_area_set_height(area_p, h);
}

uint32_t lv_area_get_size(const lv_area_t *area_p)
{
    // Computed in int rather than with lv_area_get_width, whose 16-bit result could not hold the
    // 40001 of -20000..20000.
    const int32_t w = area_p->x2 - area_p->x1 + 1;
    const int32_t h = area_p->y2 - area_p->y1 + 1;
    if (w <= 0 || h <= 0) {
        return 0;
    }
    // Unsigned because 50000 * 50000 fits in 32 bits without a sign but not with one.
    return static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
}

// The extra goes on both sides, so the width grows by twice w_extra: 10..19 with 3 becomes 7..22.
// Negative extras shrink the area and can leave it empty.
void lv_area_increase(lv_area_t *area, lv_coord_t w_extra, lv_coord_t h_extra)
{
    area->x1 = to_coord(area->x1 - w_extra);
    area->x2 = to_coord(area->x2 + w_extra);
    area->y1 = to_coord(area->y1 - h_extra);
    area->y2 = to_coord(area->y2 + h_extra);
}

void lv_area_move(lv_area_t *area, lv_coord_t x_ofs, lv_coord_t y_ofs)
{
    area->x1 = to_coord(area->x1 + x_ofs);
    area->x2 = to_coord(area->x2 + x_ofs);
    area->y1 = to_coord(area->y1 + y_ofs);
    area->y2 = to_coord(area->y2 + y_ofs);
}

bool _lv_area_intersect(lv_area_t *res_p, const lv_area_t *a1_p, const lv_area_t *a2_p)
{
    // All four edges are found before the first write, so res_p may be one of the inputs.
    const lv_coord_t x1 = LV_MAX(a1_p->x1, a2_p->x1);
    const lv_coord_t y1 = LV_MAX(a1_p->y1, a2_p->y1);
    const lv_coord_t x2 = LV_MIN(a1_p->x2, a2_p->x2);
    const lv_coord_t y2 = LV_MIN(a1_p->y2, a2_p->y2);
    // Written even when the areas do not meet; the result is then inverted, so check the return
    // value before using it.
    res_p->x1 = x1;
    res_p->y1 = y1;
    res_p->x2 = x2;
    res_p->y2 = y2;
    // One shared column is enough: 0..9 and 9..20 give 9..9.
    return x1 <= x2 && y1 <= y2;
}

// The result also covers the gap between areas that lie apart, and an empty input still counts
// with its corners.
void _lv_area_join(lv_area_t *a_res_p, const lv_area_t *a1_p, const lv_area_t *a2_p)
{
    const lv_coord_t x1 = LV_MIN(a1_p->x1, a2_p->x1);
    const lv_coord_t y1 = LV_MIN(a1_p->y1, a2_p->y1);
    const lv_coord_t x2 = LV_MAX(a1_p->x2, a2_p->x2);
    const lv_coord_t y2 = LV_MAX(a1_p->y2, a2_p->y2);
    a_res_p->x1 = x1;
    a_res_p->y1 = y1;
    a_res_p->x2 = x2;
    a_res_p->y2 = y2;
}

bool _lv_area_is_point_on(const lv_area_t *a_p, const lv_point_t *p_p, lv_coord_t radius)
{
    if (p_p->x < a_p->x1 || p_p->x > a_p->x2 || p_p->y < a_p->y1 || p_p->y > a_p->y2) {
        return false;
    }
    if (radius <= 0) {
        return true;
    }
    const int32_t w = lv_area_get_width(a_p);
    const int32_t h = lv_area_get_height(a_p);
    // Capped at half the shorter side: radius 100 on a 40 x 20 area becomes 10.
    const int32_t r = LV_MIN(static_cast<int32_t>(radius), LV_MIN(w, h) / 2);
    const int32_t left = a_p->x1 + r;
    const int32_t right = a_p->x2 - r;
    const int32_t top = a_p->y1 + r;
    const int32_t bottom = a_p->y2 - r;
    // Rounding cuts into the four corner squares alone, so a point in the middle band of either
    // axis is inside.
    if (p_p->x >= left && p_p->x <= right) {
        return true;
    }
    if (p_p->y >= top && p_p->y <= bottom) {
        return true;
    }
    // The point is now in a corner square and is measured from that corner's centre. In 0..99 by
    // 0..99 with radius 10, (3, 3) is inside (49 + 49 <= 100) and (2, 2) is not (64 + 64 > 100).
    const int32_t cx = p_p->x < left ? left : right;
    const int32_t cy = p_p->y < top ? top : bottom;
    return in_corner_circle(p_p, cx, cy, r);
}

bool _lv_area_is_on(const lv_area_t *a1_p, const lv_area_t *a2_p)
{
    // The spans must overlap on both axes; 0..9 and 10..19 are neighbours and do not meet.
    return a1_p->x1 <= a2_p->x2 && a1_p->x2 >= a2_p->x1 && a1_p->y1 <= a2_p->y2 && a1_p->y2 >= a2_p->y1;
}

bool _lv_area_is_in(const lv_area_t *ain_p, const lv_area_t *aholder_p, lv_coord_t radius)
{
    if (ain_p->x1 < aholder_p->x1 || ain_p->y1 < aholder_p->y1 || ain_p->x2 > aholder_p->x2 ||
        ain_p->y2 > aholder_p->y2) {
        return false;
    }
    if (radius == 0) {
        return true;
    }
    /* Every corner of the inner area must be inside the rounded holder. */
    const lv_point_t corners[4] = {
        {ain_p->x1, ain_p->y1}, {ain_p->x2, ain_p->y1}, {ain_p->x1, ain_p->y2}, {ain_p->x2, ain_p->y2}};
    // Four points are enough because a rounded rectangle is convex: with its corners inside, the
    // rest of the inner area is too.
    for (const lv_point_t &p : corners) {
        if (!_lv_area_is_point_on(aholder_p, &p, radius)) {
            return false;
        }
    }
    return true;
}

bool _lv_area_is_out(const lv_area_t *aout_p, const lv_area_t *aholder_p, lv_coord_t radius)
{
    if (aout_p->x2 < aholder_p->x1 || aout_p->y2 < aholder_p->y1 || aout_p->x1 > aholder_p->x2 ||
        aout_p->y1 > aholder_p->y2) {
        return true;
    }
    // With square corners, boxes that passed the test above share a pixel, so the answer is
    // already known.
    if (radius == 0) {
        return false;
    }
    const lv_point_t corners[4] = {{aout_p->x1, aout_p->y1},
                                   {aout_p->x2, aout_p->y1},
                                   {aout_p->x1, aout_p->y2},
                                   {aout_p->x2, aout_p->y2}};
    for (const lv_point_t &p : corners) {
        if (_lv_area_is_point_on(aholder_p, &p, radius)) {
            return false;
        }
    }
    return true;
}

bool _lv_area_is_equal(const lv_area_t *a, const lv_area_t *b)
{
    return a->x1 == b->x1 && a->x2 == b->x2 && a->y1 == b->y1 && a->y2 == b->y2;
}

// x and y start as the offset from base's top left corner and become absolute at the end. The old
// position of to_align is ignored; its size is kept.
void lv_area_align(const lv_area_t *base, lv_area_t *to_align, lv_align_t align, lv_coord_t ofs_x,
                   lv_coord_t ofs_y)
{
    const int32_t bw = lv_area_get_width(base);
    const int32_t bh = lv_area_get_height(base);
    const int32_t w = lv_area_get_width(to_align);
    const int32_t h = lv_area_get_height(to_align);
    int32_t x = 0;
    int32_t y = 0;
    switch (align) {
    case LV_ALIGN_CENTER:
        // The halves are rounded down separately: 100 and 25 give 50 - 12 = 38, not 75 / 2 = 37.
        // Keep the same form in all centred cases so that they agree.
        x = bw / 2 - w / 2;
        y = bh / 2 - h / 2;
        break;
    case LV_ALIGN_TOP_LEFT:
        break;
    case LV_ALIGN_TOP_MID:
        x = bw / 2 - w / 2;
        break;
    case LV_ALIGN_TOP_RIGHT:
        // Lines up the right edges: widths 100 and 30 give 70..99. A wider to_align gets a
        // negative x and sticks out on the left.
        x = bw - w;
        break;
    case LV_ALIGN_BOTTOM_LEFT:
        y = bh - h;
        break;
    case LV_ALIGN_BOTTOM_MID:
        x = bw / 2 - w / 2;
        y = bh - h;
        break;
    case LV_ALIGN_BOTTOM_RIGHT:
        x = bw - w;
        y = bh - h;
        break;
    case LV_ALIGN_LEFT_MID:
        y = bh / 2 - h / 2;
        break;
    case LV_ALIGN_RIGHT_MID:
        x = bw - w;
        y = bh / 2 - h / 2;
        break;
    case LV_ALIGN_OUT_TOP_LEFT:
        // The last row ends just above base: with base at y1 = 100, a height of 20 gives 80..99.
        y = -h;
        break;
    case LV_ALIGN_OUT_TOP_MID:
        x = bw / 2 - w / 2;
        y = -h;
        break;
    case LV_ALIGN_OUT_TOP_RIGHT:
        x = bw - w;
        y = -h;
        break;
    case LV_ALIGN_OUT_BOTTOM_LEFT:
        y = bh;
        break;
    case LV_ALIGN_OUT_BOTTOM_MID:
        x = bw / 2 - w / 2;
        y = bh;
        break;
    case LV_ALIGN_OUT_BOTTOM_RIGHT:
        x = bw - w;
        y = bh;
        break;
    case LV_ALIGN_OUT_LEFT_TOP:
        x = -w;
        break;
    case LV_ALIGN_OUT_LEFT_MID:
        x = -w;
        y = bh / 2 - h / 2;
        break;
    case LV_ALIGN_OUT_LEFT_BOTTOM:
        x = -w;
        y = bh - h;
        break;
    case LV_ALIGN_OUT_RIGHT_TOP:
        x = bw;
        break;
    case LV_ALIGN_OUT_RIGHT_MID:
        x = bw;
        y = bh / 2 - h / 2;
        break;
    case LV_ALIGN_OUT_RIGHT_BOTTOM:
        x = bw;
        y = bh - h;
        break;
    // LV_ALIGN_DEFAULT and unknown values keep 0, 0 and so act like LV_ALIGN_TOP_LEFT.
    default:
        break;
    }
    x += base->x1 + ofs_x;
    y += base->y1 + ofs_y;
    to_align->x1 = to_coord(x);
    to_align->y1 = to_coord(y);
    to_align->x2 = to_coord(x + w - 1);
    to_align->y2 = to_coord(y + h - 1);
}

} // extern "C"
