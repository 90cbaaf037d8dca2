// The cached corner tables of rounded rectangles: a border or outline drawn from the cache matches the
// ring rule applied to freshly computed corners, whatever was drawn before it and whatever was evicted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw_canvas.h"
#include "src/draw/sw/lv_draw_sw_corner.h"

namespace
{

constexpr uint16_t white = 0xFFFF;
constexpr uint16_t ink = 0x8010;

/* Drawing follows a display with anti-aliasing on or off while this lives, as during its refresh. */
class DisplayAntialiasing
{
  public:
    explicit DisplayAntialiasing(bool on)
    {
        lv_disp_drv_init(&drv_);
        drv_.antialiasing = on ? 1 : 0;
        disp_.driver = &drv_;
        _lv_refr_set_disp_refreshing(&disp_);
    }
    ~DisplayAntialiasing()
    {
        _lv_refr_set_disp_refreshing(nullptr);
    }
    DisplayAntialiasing(const DisplayAntialiasing &) = delete;
    DisplayAntialiasing &operator=(const DisplayAntialiasing &) = delete;

  private:
    lv_disp_drv_t drv_{};
    lv_disp_t disp_{};
};

struct RingCase {
    const char *what;
    lv_coord_t radius;
    lv_coord_t width;
    bool outline; /* an outline at pad `pad` instead of a border */
    lv_coord_t pad;
    bool antialias;
    lv_area_t clip; /* screen coordinates */
};

constexpr lv_area_t whole = {0, 0, 79, 69};
constexpr lv_area_t box = {20, 16, 59, 49}; /* 40 x 34 */

int32_t limited(const lv_area_t &a, int32_t radius)
{
    return std::clamp(radius, 0, std::min(lv_area_get_width(&a), lv_area_get_height(&a)) / 2);
}

lv_area_t grown(lv_area_t a, int32_t by)
{
    lv_area_increase(&a, static_cast<lv_coord_t>(by), static_cast<lv_coord_t>(by));
    return a;
}

/* Whether the ring of case c keeps pixel (x, y), from corners computed on the spot. */
class ReferenceRing
{
  public:
    explicit ReferenceRing(const RingCase &c)
    {
        if (c.outline) {
            inner_ = grown(box, c.pad - 1);
            outer_ = grown(inner_, c.width);
            rin_ = limited(inner_, c.radius);
            rout_ = rin_ + c.width;
        } else {
            outer_ = box;
            inner_ = grown(box, -c.width);
            rout_ = limited(outer_, c.radius);
            rin_ = limited(inner_, std::max(0, rout_ - c.width));
        }
        outer_corner_ = lv_sw::Corner(rout_, c.antialias);
        inner_corner_ = lv_sw::Corner(rin_, c.antialias);
    }

    bool keeps(int32_t x, int32_t y) const
    {
        const lv_sw::RoundRect o{outer_.x1, outer_.y1, outer_.x2, outer_.y2,
                                 rout_ > 0 ? &outer_corner_ : nullptr};
        const lv_sw::RoundRect i{inner_.x1, inner_.y1, inner_.x2, inner_.y2,
                                 rin_ > 0 ? &inner_corner_ : nullptr};
        return lv_sw::ring_keeps(o.coverage(x, y), i.coverage(x, y));
    }

  private:
    lv_area_t outer_{};
    lv_area_t inner_{};
    int32_t rout_ = 0;
    int32_t rin_ = 0;
    lv_sw::Corner outer_corner_;
    lv_sw::Corner inner_corner_;
};

void draw(DrawCanvas &canvas, const RingCase &c)
{
    lv_draw_rect_dsc_t d;
    lv_draw_rect_dsc_init(&d);
    d.radius = c.radius;
    d.bg_opa = LV_OPA_TRANSP;
    lv_color_t colour;
    colour.full = ink;
    if (c.outline) {
        d.outline_width = c.width;
        d.outline_pad = c.pad;
        d.outline_color = colour;
    } else {
        d.border_width = c.width;
        d.border_color = colour;
    }
    canvas.clip = c.clip;
    lv_draw_rect(canvas.ctx(), &d, &box);
}

/* More distinct rings than the cache holds, in an order that asks for the same radius with another
 * width, the same radius and width with the other anti-aliasing, and rings again after their eviction. */
const std::vector<RingCase> &ring_cases()
{
    static const std::vector<RingCase> cases = {
        {"radius 10, border 2", 10, 2, false, 0, false, whole},
        {"radius 10, border 4", 10, 4, false, 0, false, whole},
        {"radius 10, border 2 again", 10, 2, false, 0, false, whole},
        {"radius 10, border 2, anti-aliased", 10, 2, false, 0, true, whole},
        {"circle, border 1", LV_RADIUS_CIRCLE, 1, false, 0, false, whole},
        {"radius 7, border 2", 7, 2, false, 0, false, whole},
        {"radius 4, border 9: wider than the radius", 4, 9, false, 0, false, whole},
        {"radius 10, outline 2 at pad 0", 10, 2, true, 0, false, whole},
        {"radius 6, outline 3 at pad 2", 6, 3, true, 2, false, whole},
        {"radius 10, border 4, clipped through a corner", 10, 4, false, 0, false, {24, 19, 57, 44}},
        {"circle, border 3, anti-aliased", LV_RADIUS_CIRCLE, 3, false, 0, true, whole},
        {"radius 10, border 2, last", 10, 2, false, 0, false, whole},
    };
    return cases;
}

TEST(CornerCache, EachRingMatchesItsUncachedReferenceWhateverWasDrawnBefore)
{
    for (int pass = 0; pass < 2; pass++) {
        for (const RingCase &c : ring_cases()) {
            SCOPED_TRACE(testing::Message() << c.what << ", pass " << pass);
            const DisplayAntialiasing aa(c.antialias);
            DrawCanvas canvas(0, 0, 80, 70);
            canvas.fill(white);
            draw(canvas, c);
            const ReferenceRing ref(c);
            int wrong = 0;
            for (int32_t y = whole.y1; y <= whole.y2; y++) {
                for (int32_t x = whole.x1; x <= whole.x2; x++) {
                    const bool in_clip = x >= c.clip.x1 && x <= c.clip.x2 && y >= c.clip.y1 && y <= c.clip.y2;
                    const uint16_t expected = in_clip && ref.keeps(x, y) ? ink : white;
                    if (canvas.at(x, y) != expected && wrong++ < 5) {
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << canvas.at(x, y)
                                      << ", expected " << expected;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

/* The exact area of the pixel [p, p + 1]^2 inside the circle of radius r, by the arcsine. */
double area_by_arcsine(int32_t r, int32_t p)
{
    const double rr = static_cast<double>(r) * r;
    auto integral = [rr, r](double x) {
        return 0.5 * (x * std::sqrt(rr - x * x) + rr * std::asin(x / static_cast<double>(r)));
    };
    const double lo = p;
    const double hi = p + 1.0;
    auto clamp = [lo, hi](double x) { return x < lo ? lo : (x > hi ? hi : x); };
    const double full = hi <= r ? clamp(std::sqrt(rr - hi * hi)) : lo;
    const double none = lo <= r ? clamp(std::sqrt(rr - lo * lo)) : lo;
    return (full - lo) + (integral(none) - integral(full)) - lo * (none - full);
}

TEST(CornerCache, DiagonalPixelCoverageIsTheRoundedExactArea)
{
    /* Every pixel of the diagonal of every radius up to 4096 (each radius has one pixel the circle
     * crosses); beyond the screen's sizes too, so a bounded approximation would show. */
    int wrong = 0;
    for (int32_t r = 1; r <= 4096; r++) {
        const int32_t p0 = std::max(0, static_cast<int32_t>(r / std::sqrt(2.0)) - 2);
        for (int32_t p = p0; p < r && p <= p0 + 4; p++) {
            const auto expected = static_cast<int>(std::lround(area_by_arcsine(r, p) * 255.0));
            const int got = lv_sw::diagonal_coverage(r, p);
            if (got != expected && wrong++ < 5) {
                ADD_FAILURE() << "radius " << r << ", pixel " << p << ": " << got << ", expected "
                              << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
