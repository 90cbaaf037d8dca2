// Picture drawing through the decoder cache.
#include "lv_draw_img.h"

#include <cstring>

#include "../misc/lv_log.h"
#include "../misc/lv_mem.h"
#include "lv_draw.h"

namespace
{

/* The format the renderer blends a decoded picture in. */
lv_img_cf_t blend_format(lv_img_cf_t cf)
{
    // lv_img_cf_has_alpha accepts this format too, so it has to be tested first; otherwise an
    // 8-bit mask would be blended as colour plus alpha.
    if (cf == LV_IMG_CF_ALPHA_8BIT) {
        return LV_IMG_CF_ALPHA_8BIT;
    }
    if (lv_img_cf_is_chroma_keyed(cf)) {
        return LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED;
    }
    // Indexed and the smaller alpha formats also end up here, so their decoded pixels are taken as
    // colour plus alpha.
    if (lv_img_cf_has_alpha(cf)) {
        return LV_IMG_CF_TRUE_COLOR_ALPHA;
    }
    return LV_IMG_CF_TRUE_COLOR;
}

// Opens the source through the cache, narrows the clip area to the picture and hands the pixels to
// the renderer, whole or row by row. LV_RES_INV is returned when the source cannot be opened or
// its decoder reports an error.
lv_res_t decode_and_draw(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc, const lv_area_t *coords,
                         const void *src)
{
    _lv_img_cache_entry_t *cdsc = _lv_img_cache_open(src, dsc->recolor, dsc->frame_id);
    if (cdsc == nullptr) {
        return LV_RES_INV;
    }
    if (cdsc->dec_dsc.error_msg != nullptr) {
        LV_LOG_WARN("Image draw error: %s", cdsc->dec_dsc.error_msg);
        return LV_RES_INV;
    }
    const lv_img_cf_t cf = blend_format(cdsc->dec_dsc.header.cf);
    lv_area_t clip;
    // A picture entirely outside the clip area counts as drawn, so the caller logs no error for
    // it.
    if (!_lv_area_intersect(&clip, draw_ctx->clip_area, coords)) {
        return LV_RES_OK;
    }
    const lv_area_t *clip_ori = draw_ctx->clip_area;
    // cppcheck-suppress autoVariables ; put back to clip_ori before the return below
    draw_ctx->clip_area = &clip;
    // A fully decoded picture goes out in one call with its whole box; the narrowed clip area
    // limits what is written.
    if (cdsc->dec_dsc.img_data != nullptr) {
        draw_ctx->draw_img_decoded(draw_ctx, dsc, coords, cdsc->dec_dsc.img_data, cf);
    } else {
        /* The decoder gives the picture line by line: draw each visible line as a one-row picture. */
        const int32_t px_size = cf == LV_IMG_CF_TRUE_COLOR_ALPHA ? LV_IMG_PX_SIZE_ALPHA_BYTE
                                : cf == LV_IMG_CF_ALPHA_8BIT     ? 1
                                                                 : 2;
        const int32_t w = lv_area_get_width(&clip);
        // One row buffer of the visible width is reused for every line: 100 visible pixels of an
        // opaque format take 100 * 2 = 200 bytes.
        auto *line = static_cast<uint8_t *>(lv_mem_buf_get(static_cast<uint32_t>(w * px_size)));
        lv_res_t res = line != nullptr ? LV_RES_OK : LV_RES_INV;
        for (int32_t y = clip.y1; y <= clip.y2 && res == LV_RES_OK; y++) {
            res = lv_img_decoder_read_line(&cdsc->dec_dsc, static_cast<lv_coord_t>(clip.x1 - coords->x1),
                                           static_cast<lv_coord_t>(y - coords->y1),
                                           static_cast<lv_coord_t>(w), line);
            if (res != LV_RES_OK) {
                LV_LOG_WARN("Image draw: can't read line %d", static_cast<int>(y - coords->y1));
                break;
            }
            // The row starts at the clip's left edge, not the picture's, because the buffer holds
            // only the visible pixels.
            lv_area_t row = {clip.x1, static_cast<lv_coord_t>(y), clip.x2, static_cast<lv_coord_t>(y)};
            draw_ctx->draw_img_decoded(draw_ctx, dsc, &row, line, cf);
        }
        if (line != nullptr) {
            lv_mem_buf_release(line);
        }
    }
    // clip is a local variable, so the context must not keep pointing at it after the return.
    draw_ctx->clip_area = clip_ori;
    return LV_RES_OK;
}

} // namespace

void lv_draw_img_dsc_init(lv_draw_img_dsc_t *dsc)
{
    // Clears angle, pivot, recolor_opa and frame_id, which get no value of their own below.
    memset(dsc, 0, sizeof(*dsc));
    dsc->recolor = lv_color_black();
    dsc->opa = LV_OPA_COVER;
    dsc->zoom = LV_IMG_ZOOM_NONE;
    dsc->antialias = LV_COLOR_DEPTH > 8 ? 1 : 0;
}

void lv_draw_img(lv_draw_ctx_t *draw_ctx, const lv_draw_img_dsc_t *dsc, const lv_area_t *coords,
                 const void *src)
{
    if (src == nullptr) {
        LV_LOG_WARN("Image draw: src is NULL");
        return;
    }
    if (dsc->opa <= LV_OPA_MIN) {
        return;
    }
    // Starting from LV_RES_INV sends a context without its own draw_img straight to the decoder
    // path, the same path taken when that function declines the picture.
    lv_res_t res = LV_RES_INV;
    if (draw_ctx->draw_img != nullptr) {
        res = draw_ctx->draw_img(draw_ctx, dsc, coords, src);
    }
    if (res != LV_RES_OK) {
        res = decode_and_draw(draw_ctx, dsc, coords, src);
    }
    if (res != LV_RES_OK) {
        /* A picture that cannot be opened leaves its area untouched. */
        LV_LOG_WARN("Image draw error");
    }
}

// Decides from the first byte alone: the 'D' of "D:x.png" is 0x44 and gives a file.
lv_img_src_t lv_img_src_get_type(const void *src)
{
    if (src == nullptr) {
        return LV_IMG_SRC_UNKNOWN;
    }
    const auto *u8 = static_cast<const uint8_t *>(src);
    /* Texts start with a printable ASCII letter; symbols with a private-use UTF-8 lead byte; anything
     * else is the header of an lv_img_dsc_t (its first byte holds the colour format, < 0x20). */
    if (u8[0] >= 0x20 && u8[0] <= 0x7F) {
        return LV_IMG_SRC_FILE;
    }
    if (u8[0] >= 0x80) {
        return LV_IMG_SRC_SYMBOL;
    }
    return LV_IMG_SRC_VARIABLE;
}

uint8_t lv_img_cf_get_px_size(lv_img_cf_t cf)
{
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR:
    case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
    case LV_IMG_CF_RGB565:
        return LV_COLOR_SIZE;
    case LV_IMG_CF_TRUE_COLOR_ALPHA:
    case LV_IMG_CF_RGBA5658:
        // The constant counts bytes, so the shift by 3 turns it into bits.
        return LV_IMG_PX_SIZE_ALPHA_BYTE << 3;
    case LV_IMG_CF_INDEXED_1BIT:
    case LV_IMG_CF_ALPHA_1BIT:
        return 1;
    case LV_IMG_CF_INDEXED_2BIT:
    case LV_IMG_CF_ALPHA_2BIT:
        return 2;
    case LV_IMG_CF_INDEXED_4BIT:
    case LV_IMG_CF_ALPHA_4BIT:
        return 4;
    case LV_IMG_CF_INDEXED_8BIT:
    case LV_IMG_CF_ALPHA_8BIT:
        return 8;
    case LV_IMG_CF_RGB888:
        return 24;
    case LV_IMG_CF_RGBA8888:
    case LV_IMG_CF_RGBX8888:
        return 32;
    default:
        // Raw formats have no case and also give 0, so check the result before dividing by it.
        return 0;
    }
}

bool lv_img_cf_is_chroma_keyed(lv_img_cf_t cf)
{
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
    case LV_IMG_CF_RAW_CHROMA_KEYED:
        return true;
    default:
        return false;
    }
}

bool lv_img_cf_has_alpha(lv_img_cf_t cf)
{
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR_ALPHA:
    case LV_IMG_CF_RAW_ALPHA:
    // Indexed formats count as having alpha because each 4-byte palette entry carries an alpha
    // byte.
    case LV_IMG_CF_INDEXED_1BIT:
    case LV_IMG_CF_INDEXED_2BIT:
    case LV_IMG_CF_INDEXED_4BIT:
    case LV_IMG_CF_INDEXED_8BIT:
    case LV_IMG_CF_ALPHA_1BIT:
    case LV_IMG_CF_ALPHA_2BIT:
    case LV_IMG_CF_ALPHA_4BIT:
    case LV_IMG_CF_ALPHA_8BIT:
    case LV_IMG_CF_RGBA5658:
    case LV_IMG_CF_RGB565A8:
        return true;
    default:
        return false;
    }
}
