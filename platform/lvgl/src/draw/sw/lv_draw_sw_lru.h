// A small cache of drawing tables, the least recently used one replaced (C++ only, internal).
#ifndef LV_DRAW_SW_LRU_H
#define LV_DRAW_SW_LRU_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace lv_sw
{

/* N entries of T. Like every drawing table, a cache is used under the library's lock only, on one thread
 * at a time, and a reference it hands out is used within one drawing call, which calls no user code; so
 * it needs no lock of its own. */
template <typename T, size_t N>
class LruCache
{
    static_assert(N > 0, "a cache holds at least one entry");

  public:
    /* The entry for which matches(entry) holds, or a new one make() put in place of the least recently
     * used. The reference stays valid while fewer than N other entries are asked for. */
    template <typename Matches, typename Make>
    const T &get(Matches matches, Make make)
    {
        clock_++;
        Slot *oldest = slots_.data();
        for (Slot &slot : slots_) {
            if (slot.last_use != 0 && matches(slot.value)) {
                slot.last_use = clock_;
                return slot.value;
            }
            if (slot.last_use < oldest->last_use) {
                oldest = &slot;
            }
        }
        oldest->value = make();
        oldest->last_use = clock_;
        return oldest->value;
    }

  private:
    struct Slot {
        T value{};
        uint64_t last_use = 0; /* 0: never filled */
    };

    std::array<Slot, N> slots_{};
    uint64_t clock_ = 0;
};

} // namespace lv_sw

#endif /* LV_DRAW_SW_LRU_H */
