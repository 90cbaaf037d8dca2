// A bounded cache of opened images.
//
// Every entry has a "life": all entries age
// by one on each request, a hit renews it (at least to a fresh entry's 0) and
// adds the time the image took to open, and a miss replaces the entry with the
// least life (an empty entry first): least recently used, weighted by cost.
// So a picture shown again while it is cached is never decoded again.
#include "lv_img_cache.h"

#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "../hal/lv_hal_tick.h"
#include "../misc/lv_log.h"
#include "../misc/lv_mem.h"
#include "lv_draw_img.h"

namespace
{

constexpr int32_t kAging = 1;
constexpr int32_t kLifeGain = 1;
constexpr int32_t kLifeLimit = 1000;

// What a variable source looked like when it was opened: a changed descriptor
// at the same address must not be served from the cache.
struct VariableStamp {
    const uint8_t *data = nullptr;
    uint32_t data_size = 0;
    uint32_t header_word = 0;
};

struct Cache {
    std::vector<_lv_img_cache_entry_t> entries;
    std::vector<VariableStamp> stamps;
    _lv_img_cache_entry_t uncached{}; // the one open image when the cache has no entries
};

// The cache lives as long as the program: images are drawn up to its last moment, so it is
// never torn down during exit (its open images stay reachable, not leaked).
Cache &cache()
{
    alignas(Cache) static unsigned char storage[sizeof(Cache)];
    static Cache *const c = ::new (static_cast<void *>(storage)) Cache();
    return *c;
}

bool in_use(const _lv_img_cache_entry_t &e)
{
    return e.dec_dsc.decoder != nullptr;
}

void clear_entry(_lv_img_cache_entry_t &e)
{
    if (in_use(e)) {
        lv_img_decoder_close(&e.dec_dsc);
    }
    lv_memset_00(&e, sizeof(e));
}

uint32_t header_word(const lv_img_header_t &h)
{
    return h.cf | (h.always_zero << 5) | (h.reserved << 8) | (h.w << 10) | (h.h << 21);
}

VariableStamp stamp_of(const void *src)
{
    VariableStamp s;
    if (lv_img_src_get_type(src) != LV_IMG_SRC_VARIABLE) {
        return s;
    }
    const auto *img = static_cast<const lv_img_dsc_t *>(src);
    s.data = img->data;
    s.data_size = img->data_size;
    s.header_word = header_word(img->header);
    return s;
}

bool same_source(const _lv_img_cache_entry_t &e, const void *src, lv_img_src_t src_type)
{
    if (e.dec_dsc.src_type != src_type) {
        return false;
    }
    if (src_type == LV_IMG_SRC_FILE) {
        return std::strcmp(static_cast<const char *>(e.dec_dsc.src), static_cast<const char *>(src)) == 0;
    }
    return e.dec_dsc.src == src;
}

bool open_into(_lv_img_cache_entry_t &e, const void *src, lv_color_t color, int32_t frame_id)
{
    const uint32_t t_start = lv_tick_get();
    if (lv_img_decoder_open(&e.dec_dsc, src, color, frame_id) != LV_RES_OK) {
        lv_memset_00(&e, sizeof(e));
        return false;
    }
    if (e.dec_dsc.time_to_open == 0) {
        e.dec_dsc.time_to_open = lv_tick_elaps(t_start);
    }
    if (e.dec_dsc.time_to_open == 0) {
        e.dec_dsc.time_to_open = 1;
    }
    e.life = 0;
    return true;
}

} // namespace

extern "C" _lv_img_cache_entry_t *_lv_img_cache_open(const void *src, lv_color_t color, int32_t frame_id)
{
    if (src == nullptr) {
        return nullptr;
    }
    Cache &c = cache();
    const lv_img_src_t src_type = lv_img_src_get_type(src);
    if (src_type == LV_IMG_SRC_UNKNOWN) {
        return nullptr;
    }

    if (c.entries.empty()) {
        clear_entry(c.uncached);
        if (!open_into(c.uncached, src, color, frame_id)) {
            LV_LOG_WARN("cannot open the image");
            return nullptr;
        }
        return &c.uncached;
    }

    for (auto &e : c.entries) {
        if (e.life > INT32_MIN + kAging) {
            e.life -= kAging;
        }
    }

    const VariableStamp stamp = stamp_of(src);
    for (size_t i = 0; i < c.entries.size(); i++) {
        _lv_img_cache_entry_t &e = c.entries[i];
        if (!in_use(e) || !same_source(e, src, src_type)) {
            continue;
        }
        if (e.dec_dsc.color.full != color.full || e.dec_dsc.frame_id != frame_id) {
            continue;
        }
        const VariableStamp &old = c.stamps[i];
        if (old.data != stamp.data || old.data_size != stamp.data_size ||
            old.header_word != stamp.header_word) {
            clear_entry(e); // the descriptor changed under the same address
            continue;
        }
        // A hit is at least as fresh as the newest open, plus what decoding it again would cost.
        const int64_t base = e.life > 0 ? e.life : 0;
        const int64_t life = base + static_cast<int64_t>(e.dec_dsc.time_to_open) * kLifeGain;
        e.life = life > kLifeLimit ? kLifeLimit : static_cast<int32_t>(life);
        return &e;
    }

    // A miss: take an empty entry, else the one with the least life.
    size_t victim = 0;
    bool found_empty = false;
    for (size_t i = 0; i < c.entries.size(); i++) {
        if (!in_use(c.entries[i])) {
            victim = i;
            found_empty = true;
            break;
        }
        if (c.entries[i].life < c.entries[victim].life) {
            victim = i;
        }
    }
    _lv_img_cache_entry_t &e = c.entries[victim];
    if (!found_empty) {
        clear_entry(e);
    }
    if (!open_into(e, src, color, frame_id)) {
        LV_LOG_WARN("cannot open the image");
        c.stamps[victim] = VariableStamp{};
        return nullptr;
    }
    c.stamps[victim] = stamp;
    return &e;
}

extern "C" void lv_img_cache_set_size(uint16_t new_entry_cnt)
{
    Cache &c = cache();
    for (auto &e : c.entries) {
        clear_entry(e);
    }
    clear_entry(c.uncached);
    c.entries.assign(new_entry_cnt, _lv_img_cache_entry_t{});
    c.stamps.assign(new_entry_cnt, VariableStamp{});
}

extern "C" void lv_img_cache_invalidate_src(const void *src)
{
    Cache &c = cache();
    lv_img_src_t src_type = LV_IMG_SRC_UNKNOWN;
    if (src != nullptr) {
        src_type = lv_img_src_get_type(src);
    }
    for (size_t i = 0; i < c.entries.size(); i++) {
        _lv_img_cache_entry_t &e = c.entries[i];
        if (!in_use(e)) {
            continue;
        }
        if (src == nullptr || same_source(e, src, src_type)) {
            clear_entry(e);
            c.stamps[i] = VariableStamp{};
        }
    }
    if (in_use(c.uncached) && (src == nullptr || same_source(c.uncached, src, src_type))) {
        clear_entry(c.uncached);
    }
}
