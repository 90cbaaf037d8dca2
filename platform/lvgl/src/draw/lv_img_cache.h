// A bounded cache of opened (decoded) images, so a picture shown again is not
// decoded again.
#ifndef LV_IMG_CACHE_H
#define LV_IMG_CACHE_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#include <stdint.h>

#include "lv_img_decoder.h"

/** A cached image; life grows with use and with the cost of opening it. */
typedef struct {
    lv_img_decoder_dsc_t dec_dsc;
    int32_t life;
} _lv_img_cache_entry_t;

/**
 * The cached image of a source, opening it (and evicting the least useful
 * entry) when it is not cached. NULL when it cannot be opened.
 * The entry stays valid until the next call of a cache function.
 */
_lv_img_cache_entry_t *_lv_img_cache_open(const void *src, lv_color_t color, int32_t frame_id);

/** Sets the number of entries; the cache is emptied. */
void lv_img_cache_set_size(uint16_t new_entry_cnt);

/** Drops the entries of a source (NULL: all), e.g. after its file or buffer changed. */
void lv_img_cache_invalidate_src(const void *src);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_IMG_CACHE_H */
