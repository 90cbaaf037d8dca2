// Kept pixels of a ring's corners and their cache.
#include "lv_draw_sw_ring.h"

#include "lv_draw_sw_corner.h"
#include "lv_draw_sw_lru.h"

namespace
{

/* A handful: the borders and outlines of one screen use few radius and width pairs. */
constexpr size_t ring_cache_size = 4;

lv_sw::LruCache<lv_sw::RingCorner, ring_cache_size> s_rings;

} // namespace

namespace lv_sw
{

RingCorner::RingCorner(int32_t rout, int32_t rin, int32_t inset, bool antialias)
    : rout_(rout), rin_(rin), inset_(inset), antialias_(antialias),
      size_(rout > inset + rin ? rout : inset + rin)
{
    /* The ring's own rule applied to a rectangle just big enough to hold four such squares. */
    const int32_t side = 2 * size_ + 2;
    const Corner *outer_corner = rout > 0 ? &corner_for(rout, antialias) : nullptr;
    const Corner *inner_corner = rin > 0 ? &corner_for(rin, antialias) : nullptr;
    const RoundRect outer{0, 0, side - 1, side - 1, outer_corner};
    const RoundRect inner{inset, inset, side - 1 - inset, side - 1 - inset, inner_corner};
    row_start_.reserve(static_cast<size_t>(size_) + 1);
    for (int32_t k = 0; k < size_; k++) {
        row_start_.push_back(static_cast<uint32_t>(runs_.size()));
        bool in_run = false;
        for (int32_t i = 0; i < size_; i++) {
            const bool keep = ring_keeps(outer.coverage(i, k), inner.coverage(i, k));
            if (keep && !in_run) {
                runs_.push_back(Run{i, size_});
            } else if (!keep && in_run) {
                runs_.back().to = i;
            }
            in_run = keep;
        }
    }
    row_start_.push_back(static_cast<uint32_t>(runs_.size()));
}

const RingCorner &ring_corner_for(int32_t rout, int32_t rin, int32_t inset, bool antialias)
{
    return s_rings.get([=](const RingCorner &c) { return c.is(rout, rin, inset, antialias); },
                       [=] { return RingCorner(rout, rin, inset, antialias); });
}

} // namespace lv_sw
