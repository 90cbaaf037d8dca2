// Coverage tables of rounded corners and their cache.
#include "lv_draw_sw_corner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "../../lv_conf_internal.h"
#include "lv_draw_sw_lru.h"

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

/* atan(t) for 0 <= t <= 1, without the maths library: the argument is halved in angle three times
 * (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))), to at most tan(pi / 32), where the series
 * t - t^3/3 + t^5/5 - ... is past double precision long before its sixteenth term. */
double small_atan(double t)
{
    double scale = 1.0;
    for (int n = 0; n < 3; n++) {
        t /= 1.0 + std::sqrt(1.0 + t * t);
        scale *= 2.0;
    }
    const double t2 = t * t;
    double power = t; /* t^(2n+1) */
    double sum = 0.0;
    for (int n = 0; n < 16; n++) {
        const double term = power / static_cast<double>(2 * n + 1);
        sum += (n % 2 == 0) ? term : -term;
        power *= t2;
    }
    return scale * sum;
}

/* Area of the pixel [p, p + 1] x [p, p + 1] (p pixels from the centre on both axes) that lies inside a
 * circle of radius r: the integral over x of the circle's height above p, limited to the pixel. The
 * antiderivative of sqrt(r^2 - x^2) is (x sqrt(r^2 - x^2) + r^2 asin(x / r)) / 2; the difference of the
 * two arcsines is the angle between the points, taken from its sine and cosine by the half-angle form
 * 2 atan(sin / (1 + cos)), so no maths library is called. Only std::sqrt is used, which is one
 * correctly rounded instruction for these non-negative arguments. */
double diagonal_area(int32_t r, int32_t p)
{
    const double rr = static_cast<double>(r) * r;
    const double lo = p;
    const double hi = p + 1.0;
    auto clamp = [lo, hi](double x) { return x < lo ? lo : (x > hi ? hi : x); };
    /* Left of `full` the circle covers the pixel's whole height; right of `none` nothing of it. */
    const double full = hi <= r ? clamp(std::sqrt(rr - hi * hi)) : lo;
    const double none = lo <= r ? clamp(std::sqrt(rr - lo * lo)) : lo;
    const double h_full = std::sqrt(rr - full * full); /* the circle's height at `full` and `none` */
    const double h_none = std::sqrt(rr - none * none);
    const double angle =
        2.0 * small_atan((none * h_full - full * h_none) / (rr + h_full * h_none + full * none));
    const double height_integral = 0.5 * (none * h_none - full * h_full + rr * angle);
    return (full - lo) + height_integral - lo * (none - full);
}

} // namespace

namespace lv_sw
{

uint8_t diagonal_coverage(int32_t r, int32_t p)
{
    /* Pixels wholly inside or outside are decided exactly in integers. */
    const int64_t rr = static_cast<int64_t>(r) * r;
    if (2 * static_cast<int64_t>(p + 1) * (p + 1) <= rr) {
        return 255;
    }
    if (2 * static_cast<int64_t>(p) * p >= rr) {
        return 0;
    }
    const double c = diagonal_area(r, p) * 255.0 + 0.5;
    return static_cast<uint8_t>(c < 0.0 ? 0 : (c > 255.0 ? 255 : static_cast<int32_t>(c)));
}

} // namespace lv_sw

namespace
{

/* Row k of a corner measured on sub-cells of a quarter pixel: on each of the pixel's four sub-rows, the
 * sub-cells whose far corner lies within the traced outline. Only the pixels the outline crosses are
 * counted; those left of it stay empty, those right of it are full. The pixel on the diagonal, where the
 * outline turns from steep to flat and the sub-cells would undercount it, is measured by its exact area
 * instead. */
void fill_subcell_row(const std::vector<int32_t> &ext, int32_t r, int32_t k, uint8_t *row)
{
    const int32_t py = r - 1 - k; /* pixel distance from the circle's centre */
    const auto last = static_cast<int32_t>(ext.size()) - 1;
    std::array<int32_t, 4> reach{};
    for (int32_t s = 0; s < 4; s++) {
        const int32_t sy = 4 * py + s + 1;
        reach[static_cast<size_t>(s)] = ext[static_cast<size_t>(sy < last ? sy : last)];
    }
    const int32_t least = *std::min_element(reach.begin(), reach.end());
    const int32_t most = *std::max_element(reach.begin(), reach.end());
    /* Pixels nearer the centre than least / 4 are full, those from ceil(most / 4) on are empty. */
    const int32_t full_from = r - least / 4;
    const int32_t crossed_from = r - (most + 3) / 4;
    for (int32_t i = crossed_from < 0 ? 0 : crossed_from; i < r && i < full_from; i++) {
        const int32_t px = r - 1 - i;
        int32_t cells = 0;
        for (const int32_t e : reach) {
            const int32_t n = e - 4 * px;
            cells += n < 0 ? 0 : (n > 4 ? 4 : n);
        }
        row[i] = static_cast<uint8_t>((cells * 255 + 8) / 16);
    }
    for (int32_t i = full_from < 0 ? 0 : full_from; i < r; i++) {
        row[i] = 255;
    }
    row[k] = lv_sw::diagonal_coverage(r, py);
}

/* At least two corners (a border's outer and inner one) must be usable at the same time. */
constexpr size_t cache_size = LV_CIRCLE_CACHE_SIZE > 2 ? LV_CIRCLE_CACHE_SIZE : 2;

lv_sw::LruCache<lv_sw::Corner, cache_size> s_cache;

} // namespace

namespace lv_sw
{

Corner::Corner(int32_t radius, bool antialias)
    : r_(radius), antialias_(antialias), cov_(static_cast<size_t>(radius) * static_cast<size_t>(radius)),
      inset_(static_cast<size_t>(radius))
{
    const std::vector<int32_t> ext = antialias ? std::vector<int32_t>() : traced_circle(4 * radius);
    for (int32_t k = 0; k < r_; k++) {
        uint8_t *row = &cov_[static_cast<size_t>(k) * static_cast<size_t>(r_)];
        if (antialias) {
            for (int32_t i = 0; i < r_; i++) {
                row[i] = centre_inside(r_, i, k) ? 255 : 0;
            }
        } else {
            fill_subcell_row(ext, r_, k, row);
        }
        int32_t first = 0;
        while (first < r_ && row[first] <= 128) {
            first++;
        }
        inset_[static_cast<size_t>(k)] = first;
    }
}

const Corner &corner_for(int32_t radius, bool antialias)
{
    return s_cache.get([=](const Corner &c) { return c.radius() == radius && c.antialias() == antialias; },
                       [=] { return Corner(radius, antialias); });
}

} // namespace lv_sw
