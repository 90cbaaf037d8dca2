// An object drawn into a picture of its own. The object is drawn twice, over black and over white; where
// both agree the pixel is opaque, elsewhere the difference gives its transparency.
#include "lv_snapshot.h"

#if LV_USE_SNAPSHOT

#include <cstring>
#include <vector>

#include "../../../core/lv_refr.h"
#include "../../../draw/lv_img_cache.h"
#include "../../../draw/sw/lv_draw_sw.h"
#include "../../../misc/lv_mem.h"

namespace
{

bool format_supported(lv_img_cf_t cf)
{
    return cf == LV_IMG_CF_TRUE_COLOR_ALPHA;
}

/* The area the snapshot covers: the object with its extra draw size. */
lv_area_t snapshot_area(lv_obj_t *obj)
{
    lv_area_t a;
    lv_obj_get_coords(obj, &a);
    const lv_coord_t ext = _lv_obj_get_ext_draw_size(obj);
    lv_area_increase(&a, ext, ext);
    return a;
}

void render(lv_obj_t *obj, lv_area_t area, uint16_t *buf)
{
    lv_draw_sw_ctx_t ctx;
    lv_draw_sw_init_ctx(nullptr, &ctx.base_draw);
    ctx.base_draw.buf = buf;
    ctx.base_draw.buf_area = &area;
    ctx.base_draw.clip_area = &area;

    lv_disp_t *refr_ori = _lv_refr_get_disp_refreshing();
    _lv_refr_set_disp_refreshing(lv_obj_get_disp(obj));
    lv_obj_redraw(&ctx.base_draw, obj);
    _lv_refr_set_disp_refreshing(refr_ori);
    lv_draw_sw_deinit_ctx(nullptr, &ctx.base_draw);
}

/* Colour and alpha of a pixel seen as `on_black` over black and `on_white` over white. */
void unblend(uint16_t on_black, uint16_t on_white, uint8_t *out)
{
    if (on_black == on_white) {
        out[0] = static_cast<uint8_t>(on_black & 0xFF);
        out[1] = static_cast<uint8_t>(on_black >> 8);
        out[2] = 0xFF;
        return;
    }
    /* Over white each channel gains (1 - alpha) of its full scale; green has the finest steps. */
    const int32_t g_b = (on_black >> 5) & 0x3F;
    const int32_t g_w = (on_white >> 5) & 0x3F;
    const int32_t alpha = LV_CLAMP(0, 255 - (g_w - g_b) * 255 / 63, 255);
    if (alpha == 0) {
        out[0] = 0;
        out[1] = 0;
        out[2] = 0;
        return;
    }
    /* Over black the pixel is colour x alpha: divide it back out. */
    auto undo = [alpha](int32_t v, int32_t max) { return LV_MIN(max, (v * 255 + alpha / 2) / alpha); };
    const int32_t r = undo(on_black >> 11, 0x1F);
    const int32_t g = undo(g_b, 0x3F);
    const int32_t b = undo(on_black & 0x1F, 0x1F);
    const auto c = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    out[0] = static_cast<uint8_t>(c & 0xFF);
    out[1] = static_cast<uint8_t>(c >> 8);
    out[2] = static_cast<uint8_t>(alpha);
}

} // namespace

uint32_t lv_snapshot_buf_size_needed(lv_obj_t *obj, lv_img_cf_t cf)
{
    if (obj == nullptr || !format_supported(cf)) {
        return 0;
    }
    lv_obj_update_layout(obj);
    const lv_area_t a = snapshot_area(obj);
    return lv_img_buf_get_img_size(lv_area_get_width(&a), lv_area_get_height(&a), cf);
}

lv_res_t lv_snapshot_take_to_buf(lv_obj_t *obj, lv_img_cf_t cf, lv_img_dsc_t *dsc, void *buf,
                                 uint32_t buff_size)
{
    if (obj == nullptr || dsc == nullptr || buf == nullptr || !format_supported(cf)) {
        return LV_RES_INV;
    }
    const uint32_t needed = lv_snapshot_buf_size_needed(obj, cf);
    if (needed == 0 || needed > buff_size) {
        return LV_RES_INV;
    }
    const lv_area_t area = snapshot_area(obj);
    const int32_t w = lv_area_get_width(&area);
    const int32_t h = lv_area_get_height(&area);
    const size_t px_cnt = static_cast<size_t>(w) * static_cast<size_t>(h);

    std::vector<uint16_t> on_black(px_cnt, 0x0000);
    std::vector<uint16_t> on_white(px_cnt, 0xFFFF);
    render(obj, area, on_black.data());
    render(obj, area, on_white.data());

    auto *out = static_cast<uint8_t *>(buf);
    memset(out, 0, buff_size);
    for (size_t i = 0; i < px_cnt; i++) {
        unblend(on_black[i], on_white[i], out + i * LV_IMG_PX_SIZE_ALPHA_BYTE);
    }

    memset(dsc, 0, sizeof(*dsc));
    dsc->data = out;
    dsc->data_size = needed;
    dsc->header.w = static_cast<uint32_t>(w);
    dsc->header.h = static_cast<uint32_t>(h);
    dsc->header.cf = cf;
    dsc->header.always_zero = 0;
    return LV_RES_OK;
}

lv_img_dsc_t *lv_snapshot_take(lv_obj_t *obj, lv_img_cf_t cf)
{
    const uint32_t size = lv_snapshot_buf_size_needed(obj, cf);
    if (size == 0) {
        return nullptr;
    }
    void *buf = lv_mem_alloc(size);
    if (buf == nullptr) {
        return nullptr;
    }
    auto *dsc = static_cast<lv_img_dsc_t *>(lv_mem_alloc(sizeof(lv_img_dsc_t)));
    if (dsc == nullptr) {
        lv_mem_free(buf);
        return nullptr;
    }
    if (lv_snapshot_take_to_buf(obj, cf, dsc, buf, size) != LV_RES_OK) {
        lv_mem_free(buf);
        lv_mem_free(dsc);
        return nullptr;
    }
    return dsc;
}

void lv_snapshot_free(lv_img_dsc_t *dsc)
{
    if (dsc == nullptr) {
        return;
    }
    lv_img_cache_invalidate_src(dsc); /* a cached decode of this picture dies with it */
    lv_mem_free(const_cast<uint8_t *>(dsc->data));
    lv_mem_free(dsc);
}

#endif /* LV_USE_SNAPSHOT */
