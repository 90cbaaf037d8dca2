// The built-in font format: character maps, glyph descriptions, kerning and
// plain (uncompressed) bitmaps as the font converter writes them.
#include "lv_font_fmt_txt.h"

#include <algorithm>
#include <cstddef>

#include "../misc/lv_log.h"

namespace
{

// The cast is unchecked, so font->dsc must point to an lv_font_fmt_txt_dsc_t; both public
// callbacks test it for null before a helper runs.
const lv_font_fmt_txt_dsc_t *fmt_dsc(const lv_font_t *font)
{
    return static_cast<const lv_font_fmt_txt_dsc_t *>(font->dsc);
}

// Index of key in a sorted array, or -1.
template <typename T>
long find_sorted(const T *list, size_t count, T key)
{
    const T *end = list + count;
    // lower_bound stops at the first element not less than key, so equality still has to be
    // tested: in {3, 7, 9}, key 7 gives 1, while key 8 stops at 9 and gives -1.
    const T *it = std::lower_bound(list, end, key);
    return (it != end && *it == key) ? static_cast<long>(it - list) : -1;
}

// Glyph id of a code point in one character map, or 0.
uint32_t glyph_id_in_cmap(const lv_font_fmt_txt_cmap_t &cmap, uint32_t letter)
{
    if (letter < cmap.range_start) {
        return 0;
    }
    const uint32_t rcp = letter - cmap.range_start;
    // The length is exclusive: start 0x20 with length 95 covers 0x20 to 0x7E. Past this check rcp
    // fits in 16 bits, so the cast in the sparse search loses nothing.
    if (rcp >= cmap.range_length) {
        return 0;
    }

    switch (cmap.type) {
    case LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY:
        return cmap.glyph_id_start + rcp;
    case LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL: {
        const auto *ofs = static_cast<const uint8_t *>(cmap.glyph_id_ofs_list);
        return ofs != nullptr ? cmap.glyph_id_start + ofs[rcp] : 0;
    }
    case LV_FONT_FMT_TXT_CMAP_SPARSE_TINY:
    case LV_FONT_FMT_TXT_CMAP_SPARSE_FULL: {
        if (cmap.unicode_list == nullptr) {
            return 0;
        }
        const long idx = find_sorted(cmap.unicode_list, cmap.list_length, static_cast<uint16_t>(rcp));
        if (idx < 0) {
            return 0;
        }
        // The tiny form numbers glyphs by list position: rcp 5 in {0, 5, 9} has index 1, so
        // glyph_id_start 100 gives 101. The full form uses that index to read an offset.
        if (cmap.type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) {
            return cmap.glyph_id_start + static_cast<uint32_t>(idx);
        }
        const auto *ids = static_cast<const uint16_t *>(cmap.glyph_id_ofs_list);
        return ids != nullptr ? cmap.glyph_id_start + ids[idx] : 0;
    }
    default:
        return 0;
    }
}

// Returns 0 for a missing glyph, so id 0 can't name a usable one. The first map with a non-zero
// answer wins, and only such hits enter the cache; a missing letter searches the maps again on
// each call.
uint32_t glyph_id(const lv_font_t *font, uint32_t letter)
{
    if (letter == 0) {
        return 0;
    }
    const lv_font_fmt_txt_dsc_t *fdsc = fmt_dsc(font);
    if (fdsc->cache != nullptr && fdsc->cache->last_letter == letter) {
        return fdsc->cache->last_glyph_id;
    }

    for (uint32_t i = 0; i < fdsc->cmap_num; i++) {
        const uint32_t gid = glyph_id_in_cmap(fdsc->cmaps[i], letter);
        if (gid == 0) {
            continue;
        }
        if (fdsc->cache != nullptr) {
            fdsc->cache->last_letter = letter;
            fdsc->cache->last_glyph_id = gid;
        }
        return gid;
    }
    return 0;
}

// Kerning of a pair listed explicitly: ids are (left, right) pairs sorted by left, then right.
template <typename Id>
int8_t kern_from_pairs(const lv_font_fmt_txt_kern_pair_t &kdsc, uint32_t left, uint32_t right)
{
    const auto *ids = static_cast<const Id *>(kdsc.glyph_ids);
    size_t lo = 0;
    size_t hi = kdsc.pair_cnt;
    // Half-open search over [lo, hi). For (7, 2) in (3, 5), (3, 9), (7, 2), mid 1 holds the
    // smaller (3, 9), so lo becomes 2 and the next probe returns values[2].
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const uint32_t l = ids[mid * 2];
        const uint32_t r = ids[mid * 2 + 1];
        if (l == left && r == right) {
            return kdsc.values[mid];
        }
        if (l < left || (l == left && r < right)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return 0;
}

// Needs a non-null kern_dsc whose real type agrees with kern_classes, since that bit picks the
// cast. The result is not yet scaled.
int8_t kern_value(const lv_font_fmt_txt_dsc_t *fdsc, uint32_t left, uint32_t right)
{
    if (fdsc->kern_classes == 0) {
        const auto *kdsc = static_cast<const lv_font_fmt_txt_kern_pair_t *>(fdsc->kern_dsc);
        if (kdsc->glyph_ids_size == 0) {
            return kern_from_pairs<uint8_t>(*kdsc, left, right);
        }
        if (kdsc->glyph_ids_size == 1) {
            return kern_from_pairs<uint16_t>(*kdsc, left, right);
        }
        return 0;
    }
    const auto *kdsc = static_cast<const lv_font_fmt_txt_kern_classes_t *>(fdsc->kern_dsc);
    const uint8_t left_class = kdsc->left_class_mapping[left];
    const uint8_t right_class = kdsc->right_class_mapping[right];
    // Class 0 means "no kerning"; the value table starts at class 1.
    if (left_class == 0 || right_class == 0) {
        return 0;
    }
    // A class above its count would index outside its row or the whole table.
    if (left_class > kdsc->left_class_cnt || right_class > kdsc->right_class_cnt) {
        return 0;
    }
    // Rows are left classes: with 4 right classes, pair (2, 3) reads index 1 * 4 + 2 = 6.
    return kdsc->class_pair_values[(left_class - 1) * kdsc->right_class_cnt + (right_class - 1)];
}

} // namespace

extern "C" const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter)
{
    if (font == nullptr || font->dsc == nullptr) {
        return nullptr;
    }
    if (letter == '\t') {
        letter = ' ';
    }
    const lv_font_fmt_txt_dsc_t *fdsc = fmt_dsc(font);
    const uint32_t gid = glyph_id(font, letter);
    if (gid == 0) {
        return nullptr;
    }
    if (fdsc->bitmap_format != LV_FONT_FMT_TXT_PLAIN) {
        LV_LOG_WARN("compressed font bitmaps are not supported");
        return nullptr;
    }
    // Points into the font's own array, so the caller must not free it.
    return &fdsc->glyph_bitmap[fdsc->glyph_dsc[gid].bitmap_index];
}

// dsc_out is written only after the glyph is found; on false it is untouched, and
// lv_font_get_glyph_dsc moves on to the fallback.
extern "C" bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc_out,
                                              uint32_t unicode_letter, uint32_t unicode_letter_next)
{
    if (font == nullptr || font->dsc == nullptr || dsc_out == nullptr) {
        return false;
    }

    // A tab is drawn as a double-width space.
    const bool is_tab = unicode_letter == '\t';
    if (is_tab) {
        unicode_letter = ' ';
    }

    const lv_font_fmt_txt_dsc_t *fdsc = fmt_dsc(font);
    const uint32_t gid = glyph_id(font, unicode_letter);
    if (gid == 0) {
        return false;
    }

    int32_t kern = 0;
    if (fdsc->kern_dsc != nullptr && unicode_letter_next != 0) {
        // A hit leaves the next letter in the cache, where a caller walking through the text finds
        // it on its following call.
        const uint32_t gid_next = glyph_id(font, unicode_letter_next);
        if (gid_next != 0) {
            kern = kern_value(fdsc, gid, gid_next);
        }
    }

    const lv_font_fmt_txt_glyph_dsc_t &g = fdsc->glyph_dsc[gid];
    // Advances and kerning are in 1/16 pixels; round to whole pixels.
    int32_t adv_w = static_cast<int32_t>(g.adv_w);
    if (is_tab) {
        adv_w *= 2;
    }
    // A kern_scale of 16 keeps the value as it is. With adv_w 137 and kern -10 the sum is 127, and
    // adding 8 before the shift rounds it to 8 pixels. The tab was doubled earlier, so kerning
    // counts once.
    adv_w += (kern * static_cast<int32_t>(fdsc->kern_scale)) >> 4;
    adv_w = (adv_w + (1 << 3)) >> 4;
    // Kerning larger than the advance would otherwise wrap to a huge uint16_t width.
    if (adv_w < 0) {
        adv_w = 0;
    }

    dsc_out->adv_w = static_cast<uint16_t>(adv_w);
    dsc_out->box_w = static_cast<uint16_t>(is_tab ? g.box_w * 2 : g.box_w);
    dsc_out->box_h = g.box_h;
    dsc_out->ofs_x = g.ofs_x;
    dsc_out->ofs_y = g.ofs_y;
    dsc_out->bpp = static_cast<uint8_t>(fdsc->bpp);
    dsc_out->is_placeholder = 0;
    return true;
}

extern "C" void _lv_font_clean_up_fmt_txt(void)
{
    // Plain bitmaps are used in place; there is no decompression buffer to free.
}
