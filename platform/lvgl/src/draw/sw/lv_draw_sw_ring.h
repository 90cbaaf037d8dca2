// The corners of a ring (a border or an outline) whose inner rectangle is the outer one inset equally on
// every side (C++ only, internal): the pixels the ring keeps in a corner square, as runs per row.
#ifndef LV_DRAW_SW_RING_H
#define LV_DRAW_SW_RING_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lv_sw
{

/* The top-left corner square of the ring between a rounded rectangle of radius rout and the rectangle
 * inset by `inset` pixels on every side, of radius rin; the other corners are its mirror images. Both
 * radii are already limited to their rectangle. Column i and row k count from the outer edges. The
 * square is size() pixels wide: it holds both corners. Rows below it keep the `inset` pixels at each
 * side; on rows of the square, columns past it are kept on the first `inset` rows only. */
class RingCorner
{
  public:
    /* Kept columns [from, to) of a row. */
    struct Run {
        int32_t from;
        int32_t to;
    };

    RingCorner() = default;
    RingCorner(int32_t rout, int32_t rin, int32_t inset, bool antialias);

    bool is(int32_t rout, int32_t rin, int32_t inset, bool antialias) const
    {
        return rout_ == rout && rin_ == rin && inset_ == inset && antialias_ == antialias;
    }

    int32_t size() const
    {
        return size_;
    }

    /* The runs of row k (k < size()), left to right. */
    const Run *runs_begin(int32_t k) const
    {
        return runs_.data() + row_start_[static_cast<size_t>(k)];
    }

    const Run *runs_end(int32_t k) const
    {
        return runs_.data() + row_start_[static_cast<size_t>(k) + 1];
    }

  private:
    int32_t rout_ = -1;
    int32_t rin_ = -1;
    int32_t inset_ = -1;
    bool antialias_ = true;
    int32_t size_ = 0;
    std::vector<Run> runs_;
    std::vector<uint32_t> row_start_;
};

/* The ring corner for these radii, inset and anti-aliasing, from a small cache of recently used ones.
 * The reference stays valid until the next call. */
const RingCorner &ring_corner_for(int32_t rout, int32_t rin, int32_t inset, bool antialias);

} // namespace lv_sw

#endif /* LV_DRAW_SW_RING_H */
