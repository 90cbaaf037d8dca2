// The shape of a rounded rectangle's corners (C++ only, internal): per-pixel coverage of a corner square
// and the pixel coverage of a whole rounded rectangle built from it.
#ifndef LV_DRAW_SW_CORNER_H
#define LV_DRAW_SW_CORNER_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lv_sw
{

/* The top-left corner square of a rounded rectangle of radius r (r x r pixels; the other corners are
 * its mirror images). Column i and row k count from the rectangle's outer edges.
 *
 * With anti-aliasing on, a pixel belongs to the shape when its centre lies inside the corner circle.
 * With anti-aliasing off, a pixel's coverage is measured on a 4 x 4 grid of sub-cells: a sub-cell counts
 * when its corner farthest from the circle's centre lies inside the circle as the midpoint algorithm
 * traces it at four times the radius. The coverage is then rounded: above 128 the pixel belongs to the
 * shape, otherwise not. The shape of the background is the rounded coverage; a border is the outer
 * coverage times the inverse of the inner one, rounded after the product. */
class Corner
{
  public:
    Corner() = default;
    Corner(int32_t radius, bool antialias);

    int32_t radius() const
    {
        return r_;
    }

    bool antialias() const
    {
        return antialias_;
    }

    /* Coverage 0..255 of pixel (i, k) of the corner square (i, k < radius). */
    uint8_t coverage(int32_t i, int32_t k) const
    {
        return cov_[static_cast<size_t>(k) * static_cast<size_t>(r_) + static_cast<size_t>(i)];
    }

    /* The first column of row k that belongs to the shape (radius when the corner part of the row is
     * empty). */
    int32_t inset(int32_t k) const
    {
        return inset_[static_cast<size_t>(k)];
    }

  private:
    int32_t r_ = -1;
    bool antialias_ = true;
    std::vector<uint8_t> cov_;
    std::vector<int32_t> inset_;
};

/* Coverage 0..255 of the pixel [p, p + 1] x [p, p + 1] of a circle of radius r centred at the origin: its
 * exact area, rounded. The diagonal pixels of a corner without anti-aliasing have this coverage. */
uint8_t diagonal_coverage(int32_t r, int32_t p);

/* Whether a ring keeps a pixel of outer coverage o and inner coverage i: the outer coverage times the
 * inner one's complement, rounded, above 128. */
inline bool ring_keeps(uint32_t o, uint32_t i)
{
    return (o * (255U - i) + 127U) / 255U > 128U;
}

/* The corner of radius r for the given anti-aliasing, from a small cache of recently used radii. The
 * reference stays valid while fewer than LV_CIRCLE_CACHE_SIZE other corners are asked for. */
const Corner &corner_for(int32_t radius, bool antialias);

/* A rectangle with rounded corners; the corner's radius is at most half the shorter side. */
struct RoundRect {
    int32_t x1, y1, x2, y2;
    const Corner *corner; /* nullptr: square corners */

    int32_t radius() const
    {
        return corner != nullptr ? corner->radius() : 0;
    }

    /* Coverage 0..255 of pixel (x, y). */
    uint8_t coverage(int32_t x, int32_t y) const
    {
        if (x < x1 || x > x2 || y < y1 || y > y2) {
            return 0;
        }
        const int32_t r = radius();
        const int32_t k = y - y1 < y2 - y ? y - y1 : y2 - y;
        const int32_t i = x - x1 < x2 - x ? x - x1 : x2 - x;
        return k < r && i < r ? corner->coverage(i, k) : 255;
    }

    /* Whether row y crosses a corner, where pixels may be partly covered. */
    bool in_corner_rows(int32_t y) const
    {
        const int32_t r = radius();
        return y >= y1 && y <= y2 && (y - y1 < r || y2 - y < r);
    }

    /* Span [sx1, sx2] of the pixels of row y that belong to the shape; false when there is none. */
    bool span_at(int32_t y, int32_t &sx1, int32_t &sx2) const
    {
        if (y < y1 || y > y2 || x2 < x1) {
            return false;
        }
        int32_t inset = 0;
        if (in_corner_rows(y)) {
            inset = corner->inset(y - y1 < y2 - y ? y - y1 : y2 - y);
        }
        sx1 = x1 + inset;
        sx2 = x2 - inset;
        return sx1 <= sx2;
    }
};

} // namespace lv_sw

#endif /* LV_DRAW_SW_CORNER_H */
