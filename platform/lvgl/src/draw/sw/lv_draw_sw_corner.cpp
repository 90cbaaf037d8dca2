// Coverage tables of rounded corners and their cache.
#include "lv_draw_sw_corner.h"

#include <array>
#include <cmath>

#include "../../lv_conf_internal.h"

namespace
{

/* Whether the centre of pixel (i, k) of the corner square lies inside the circle. In half pixels the
 * centre is (2r - 2i - 1, 2r - 2k - 1) away from the circle's centre, which has radius 2r. */
bool centre_inside(int32_t r, int32_t i, int32_t k)
{
    const int64_t dx = 2 * (static_cast<int64_t>(r) - i) - 1;
    const int64_t dy = 2 * (static_cast<int64_t>(r) - k) - 1;
    return dx * dx + dy * dy <= 4 * static_cast<int64_t>(r) * r;
}

/* The outline of a circle of radius `rad` traced by the midpoint algorithm: for each row y (0..rad, from
 * the centre) the largest x of the outline on that row. */
std::vector<int32_t> traced_circle(int32_t rad)
{
    std::vector<int32_t> ext(static_cast<size_t>(rad) + 1, 0);
    auto mark = [&ext](int32_t x, int32_t y) {
        int32_t &e = ext[static_cast<size_t>(y)];
        e = x > e ? x : e;
    };
    int32_t x = rad;
    int32_t y = 0;
    int32_t err = 1 - rad;
    while (x >= y) {
        /* Each step gives a point of the first octant and its mirror image across the diagonal. */
        mark(x, y);
        mark(y, x);
        y++;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            x--;
            err += 2 * (y - x) + 1;
        }
    }
    return ext;
}

/* Area of the pixel [p, p + 1] x [p, p + 1] (p pixels from the centre on both axes) that lies inside a
 * circle of radius r: the integral over x of the circle's height above p, limited to the pixel. */
double diagonal_area(int32_t r, int32_t p)
{
    const double rr = static_cast<double>(r) * r;
    /* Antiderivative of sqrt(r^2 - x^2). */
    auto height_integral = [rr, r](double x) {
        return 0.5 * (x * std::sqrt(rr - x * x) + rr * std::asin(x / static_cast<double>(r)));
    };
    const double lo = p;
    const double hi = p + 1.0;
    auto clamp = [lo, hi](double x) { return x < lo ? lo : (x > hi ? hi : x); };
    /* Left of `full` the circle covers the pixel's whole height; right of `none` nothing of it. */
    const double full = hi <= r ? clamp(std::sqrt(rr - hi * hi)) : lo;
    const double none = lo <= r ? clamp(std::sqrt(rr - lo * lo)) : lo;
    return (full - lo) + (height_integral(none) - height_integral(full)) - lo * (none - full);
}

/* Coverage of pixel (i, k) measured on sub-cells of a quarter pixel: on each of the pixel's four
 * sub-rows, the sub-cells whose far corner lies within the traced outline. The pixel on the diagonal,
 * where the outline turns from steep to flat and the sub-cells would undercount it, is measured by its
 * exact area instead. */
uint8_t subcell_coverage(const std::vector<int32_t> &ext, int32_t r, int32_t i, int32_t k)
{
    const int32_t px = r - 1 - i; /* pixel distance from the circle's centre */
    const int32_t py = r - 1 - k;
    if (px == py) {
        return static_cast<uint8_t>(std::lround(diagonal_area(r, px) * 255.0));
    }
    const auto last = static_cast<int32_t>(ext.size()) - 1;
    int32_t cells = 0;
    for (int32_t sy = 4 * py; sy < 4 * py + 4; sy++) {
        const int32_t reach = ext[static_cast<size_t>(sy + 1 < last ? sy + 1 : last)] - 4 * px;
        cells += reach < 0 ? 0 : (reach > 4 ? 4 : reach);
    }
    return static_cast<uint8_t>((cells * 255 + 8) / 16);
}

struct CacheSlot {
    lv_sw::Corner corner;
    uint64_t last_use = 0;
};

/* At least two corners (a border's outer and inner one) must be usable at the same time. */
constexpr size_t cache_size = LV_CIRCLE_CACHE_SIZE > 2 ? LV_CIRCLE_CACHE_SIZE : 2;

std::array<CacheSlot, cache_size> s_cache;
uint64_t s_use_clock = 0;

} // namespace

namespace lv_sw
{

Corner::Corner(int32_t radius, bool antialias)
    : r_(radius), antialias_(antialias), cov_(static_cast<size_t>(radius) * static_cast<size_t>(radius)),
      inset_(static_cast<size_t>(radius))
{
    std::vector<int32_t> ext;
    if (!antialias) {
        ext = traced_circle(4 * radius);
    }
    for (int32_t k = 0; k < r_; k++) {
        int32_t first = r_;
        for (int32_t i = 0; i < r_; i++) {
            uint8_t c = 0;
            if (antialias) {
                c = centre_inside(r_, i, k) ? 255 : 0;
            } else {
                c = subcell_coverage(ext, r_, i, k);
            }
            cov_[static_cast<size_t>(k) * static_cast<size_t>(r_) + static_cast<size_t>(i)] = c;
            if (first == r_ && c > 128) {
                first = i;
            }
        }
        inset_[static_cast<size_t>(k)] = first;
    }
}

const Corner &corner_for(int32_t radius, bool antialias)
{
    s_use_clock++;
    CacheSlot *oldest = s_cache.data();
    for (CacheSlot &slot : s_cache) {
        if (slot.corner.radius() == radius && slot.corner.antialias() == antialias) {
            slot.last_use = s_use_clock;
            return slot.corner;
        }
        if (slot.last_use < oldest->last_use) {
            oldest = &slot;
        }
    }
    oldest->corner = Corner(radius, antialias);
    oldest->last_use = s_use_clock;
    return oldest->corner;
}

} // namespace lv_sw
