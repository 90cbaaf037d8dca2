// PNG decoder: files on a drive ("D:x.png") and PNG data in an lv_img_dsc_t,
// decoded whole into the display's colour with an alpha byte (3 bytes a pixel
// for 16-bit colour: low byte, high byte, alpha).
#include "lv_png.h"

#if LV_USE_PNG

#include <cstring>
#include <strings.h>

#include "../../../draw/lv_draw_img.h"
#include "../../../draw/lv_img_decoder.h"
#include "../../../misc/lv_color.h"
#include "../../../misc/lv_log.h"
#include "../../../misc/lv_mem.h"
#include "lv_png_codec.h"

namespace
{

// The header can hold 11-bit sizes.
constexpr uint32_t kMaxSide = 2047;

// Compares only the extension and ignores case, so "D:A.PNG" matches too. The content is checked
// later by probe or the decoder.
bool is_png_path(const char *path)
{
    return strcasecmp(lv_fs_get_ext(path), "png") == 0;
}

// Shared by png_info and png_open, so both apply the same size limits and report the same format.
// On false the header is left unwritten.
bool fill_header(uint32_t w, uint32_t h, lv_img_header_t *header)
{
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    header->always_zero = 0;
    header->reserved = 0;
    header->cf = LV_IMG_CF_RAW_ALPHA;
    header->w = w;
    header->h = h;
    return true;
}

// Finds the size without decoding: it reads just the start of a file or looks at the data in
// memory. LV_RES_INV tells LVGL that this decoder does not take the source, so another one can be
// tried.
lv_res_t png_info(lv_img_decoder_t *, const void *src, lv_img_header_t *header)
{
    const lv_img_src_t type = lv_img_src_get_type(src);
    uint32_t w = 0;
    uint32_t h = 0;
    if (type == LV_IMG_SRC_FILE) {
        const char *path = static_cast<const char *>(src);
        if (!is_png_path(path)) {
            return LV_RES_INV;
        }
        lv_fs_file_t f;
        if (lv_fs_open(&f, path, LV_FS_MODE_RD) != LV_FS_RES_OK) {
            return LV_RES_INV;
        }
        // 24 bytes reach exactly to the end of the height field: 8 signature, 4 length, 4 chunk
        // type, 4 width and 4 height. A shorter file gives a smaller rn, which probe rejects.
        uint8_t head[24];
        uint32_t rn = 0;
        const lv_fs_res_t res = lv_fs_read(&f, head, sizeof(head), &rn);
        lv_fs_close(&f);
        if (res != LV_FS_RES_OK || !lv_png_codec::probe(head, rn, &w, &h)) {
            return LV_RES_INV;
        }
    } else if (type == LV_IMG_SRC_VARIABLE) {
        const auto *img = static_cast<const lv_img_dsc_t *>(src);
        if (img->data == nullptr || !lv_png_codec::probe(img->data, img->data_size, &w, &h)) {
            return LV_RES_INV;
        }
    } else {
        return LV_RES_INV;
    }
    return fill_header(w, h, header) ? LV_RES_OK : LV_RES_INV;
}

// Decodes the whole picture to RGBA, then converts it into a second buffer in the display's
// format. The RGBA and file buffers free themselves on every return; only the converted pixels
// outlive the call.
lv_res_t png_open(lv_img_decoder_t *, lv_img_decoder_dsc_t *dsc)
{
    // Declared at function level because data points into it until decoding is done.
    lv_png_codec::Buffer file;
    const uint8_t *data = nullptr;
    size_t size = 0;
    if (dsc->src_type == LV_IMG_SRC_FILE) {
        const char *path = static_cast<const char *>(dsc->src);
        if (!is_png_path(path)) {
            return LV_RES_INV;
        }
        if (!lv_png_codec::read_file(path, file)) {
            LV_LOG_WARN("cannot read %s", path);
            dsc->error_msg = "cannot read the file";
            return LV_RES_INV;
        }
        data = file.data();
        size = file.size();
    } else if (dsc->src_type == LV_IMG_SRC_VARIABLE) {
        const auto *img = static_cast<const lv_img_dsc_t *>(dsc->src);
        data = img->data;
        size = img->data_size;
    } else {
        return LV_RES_INV;
    }

    lv_png_codec::Buffer rgba;
    uint32_t w = 0;
    uint32_t h = 0;
    std::string error;
    if (!lv_png_codec::decode_rgba(data, size, rgba, &w, &h, error)) {
        LV_LOG_WARN("PNG decoding failed: %s", error.c_str());
        // A fixed literal is stored rather than the detailed text, since the local error string is
        // destroyed on return and would leave a dangling pointer.
        dsc->error_msg = "PNG decoding failed";
        return LV_RES_INV;
    }
    if (!fill_header(w, h, &dsc->header)) {
        dsc->error_msg = "PNG too large";
        return LV_RES_INV;
    }

    const size_t px_cnt = static_cast<size_t>(w) * h;
    auto *out = static_cast<uint8_t *>(lv_mem_alloc(px_cnt * LV_IMG_PX_SIZE_ALPHA_BYTE));
    if (out == nullptr) {
        dsc->error_msg = "out of memory";
        return LV_RES_INV;
    }
    // Turns 4 source bytes into LV_IMG_PX_SIZE_ALPHA_BYTE output bytes. With plain RGB565, opaque
    // red (255, 0, 0, 255) becomes 0xF800 and is stored as 00, F8, FF.
    for (size_t i = 0; i < px_cnt; i++) {
        const uint8_t *s = rgba.data() + i * 4;
        const lv_color_t c = lv_color_make(s[0], s[1], s[2]);
        uint8_t *d = &out[i * LV_IMG_PX_SIZE_ALPHA_BYTE];
        d[0] = static_cast<uint8_t>(c.full & 0xFF);
        d[1] = static_cast<uint8_t>(c.full >> 8);
        d[2] = s[3];
    }
    // Ownership passes to the descriptor here, after the last point of failure, and png_close must
    // release it.
    dsc->img_data = out;
    return LV_RES_OK;
}

// Counterpart of png_open. It must use lv_mem_free because the pixels came from lv_mem_alloc, and
// clearing the pointer keeps the descriptor from referring to freed memory.
void png_close(lv_img_decoder_t *, lv_img_decoder_dsc_t *dsc)
{
    lv_mem_free(const_cast<uint8_t *>(dsc->img_data));
    dsc->img_data = nullptr;
}

} // namespace

extern "C" void lv_png_init(void)
{
    lv_img_decoder_t *dec = lv_img_decoder_create();
    // Without memory for the decoder entry, start-up goes on and PNG sources simply find no
    // decoder here.
    if (dec == nullptr) {
        return;
    }
    lv_img_decoder_set_info_cb(dec, png_info);
    lv_img_decoder_set_open_cb(dec, png_open);
    lv_img_decoder_set_close_cb(dec, png_close);
}

#endif /* LV_USE_PNG */
