// Image decoder registry and the built-in decoder (lv_img_dsc_t variables and
// .bin image files).
#include "lv_img_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "../font/lv_font.h"
#include "../misc/lv_mem.h"
#include "../misc/lv_new.hpp"
#include "../misc/lv_txt.h"
#include "lv_draw_img.h"
#include "lv_img_cache.h"

namespace
{

// Registered decoders, oldest first; the newest is asked first.
std::vector<std::unique_ptr<lv_img_decoder_t>> &decoders()
{
    // Built on the first call, so it exists however early a decoder registers. Holding unique_ptr
    // keeps each record at its address while the vector grows, so raw pointers kept by callers and
    // open descriptors stay valid.
    static std::vector<std::unique_ptr<lv_img_decoder_t>> list;
    return list;
}

// Data of a .bin file opened by the built-in decoder.
struct BinFile {
    // Pixels without the 4-byte header. img_data points into this vector and user_data owns the
    // record until the close callback, so it must not be resized while the image is open.
    std::vector<uint8_t> pixels;
};

// The 4-byte header, little endian: cf 5 bits, always_zero 3, reserved 2, w 11, h 11.
lv_img_header_t header_from_bytes(const uint8_t b[4])
{
    // Shifts give the same value on any host byte order, and the casts keep the top byte out of an
    // int's sign bit. Bytes 04 90 41 06 make 0x06419004: cf 4 (TRUE_COLOR), w 100, h 50.
    const uint32_t v = b[0] | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
                       (static_cast<uint32_t>(b[3]) << 24);
    lv_img_header_t h{};
    h.cf = v & 0x1F;
    h.always_zero = (v >> 5) & 0x7;
    h.reserved = (v >> 8) & 0x3;
    h.w = (v >> 10) & 0x7FF;
    h.h = (v >> 21) & 0x7FF;
    return h;
}

// Formats the built-in decoder hands over as one block of pixels.
bool whole_image_format(uint32_t cf)
{
    return cf == LV_IMG_CF_TRUE_COLOR || cf == LV_IMG_CF_TRUE_COLOR_ALPHA ||
           cf == LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED || cf == LV_IMG_CF_RGB565A8 || cf == LV_IMG_CF_ALPHA_8BIT;
}

// Formats read line by line (converted to colour + alpha, 3 bytes a pixel).
bool line_format(uint32_t cf)
{
    // Both tests rely on the enum order, so a format inserted inside either range would be
    // accepted too. ALPHA_8BIT lies just past the second range because it is handed over whole.
    return (cf >= LV_IMG_CF_INDEXED_1BIT && cf <= LV_IMG_CF_INDEXED_8BIT) ||
           (cf >= LV_IMG_CF_ALPHA_1BIT && cf <= LV_IMG_CF_ALPHA_4BIT);
}

// Width of a UTF-8 symbol string in the default font.
lv_coord_t symbol_width(const char *text, const lv_font_t *font)
{
    int32_t w = 0;
    uint32_t i = 0;
    while (text[i] != '\0') {
        // This call also advances i, which is what moves the loop on to the next letter.
        const uint32_t letter = _lv_txt_encoded_next(text, &i); /* 0 for a broken sequence: no width */
        w += letter != 0 ? lv_font_get_glyph_width(font, letter, 0) : 0;
    }
    return static_cast<lv_coord_t>(w);
}

lv_res_t read_bin_header(const char *path, lv_img_header_t *header)
{
    lv_fs_file_t f;
    if (lv_fs_open(&f, path, LV_FS_MODE_RD) != LV_FS_RES_OK) {
        return LV_RES_INV;
    }
    uint8_t b[4] = {0, 0, 0, 0};
    uint32_t rn = 0;
    const lv_fs_res_t res = lv_fs_read(&f, b, 4, &rn);
    // Closed before the result is judged, so a failed or short read cannot leave the file open. A
    // 3-byte file gives rn 3 and is refused, with *header untouched.
    lv_fs_close(&f);
    if (res != LV_FS_RES_OK || rn != 4) {
        return LV_RES_INV;
    }
    *header = header_from_bytes(b);
    return LV_RES_OK;
}

} // namespace

extern "C" void _lv_img_decoder_init(void)
{
    // Cached images refer to their decoders: close them before the decoders go.
    lv_img_cache_invalidate_src(nullptr);
    // Destroys every registered decoder, so pointers from earlier lv_img_decoder_create calls
    // become invalid and custom decoders must be registered again after this function.
    decoders().clear();

    // Being first in the emptied list, the built-in decoder is asked last, and decoders added
    // later can take over its formats.
    lv_img_decoder_t *d = lv_img_decoder_create();
    if (d == nullptr) {
        return;
    }
    lv_img_decoder_set_info_cb(d, lv_img_decoder_built_in_info);
    lv_img_decoder_set_open_cb(d, lv_img_decoder_built_in_open);
    lv_img_decoder_set_read_line_cb(d, lv_img_decoder_built_in_read_line);
    lv_img_decoder_set_close_cb(d, lv_img_decoder_built_in_close);
}

extern "C" lv_res_t lv_img_decoder_get_info(const void *src, lv_img_header_t *header)
{
    if (header == nullptr) {
        return LV_RES_INV;
    }
    // Cleared before the source is checked, so a NULL source leaves a zeroed header. It is not
    // cleared again between decoders: an info callback should write to it only when it accepts the
    // source.
    lv_memset_00(header, sizeof(*header));
    if (src == nullptr) {
        return LV_RES_INV;
    }
    if (lv_img_src_get_type(src) == LV_IMG_SRC_VARIABLE &&
        static_cast<const lv_img_dsc_t *>(src)->data == nullptr) {
        return LV_RES_INV;
    }

    const auto &list = decoders();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        lv_img_decoder_t *d = it->get();
        if (d->info_cb == nullptr) {
            continue;
        }
        if (d->info_cb(d, src, header) == LV_RES_OK) {
            return LV_RES_OK;
        }
    }
    return LV_RES_INV;
}

// On success the descriptor must later go to lv_img_decoder_close. On failure src and decoder are
// NULL and nothing is left to close.
extern "C" lv_res_t lv_img_decoder_open(lv_img_decoder_dsc_t *dsc, const void *src, lv_color_t color,
                                        int32_t frame_id)
{
    if (dsc == nullptr) {
        return LV_RES_INV;
    }
    // Whatever the descriptor held is forgotten, not released, so an image still open in it must
    // be closed first; the cache does this with clear_entry.
    lv_memset_00(dsc, sizeof(*dsc));
    if (src == nullptr) {
        return LV_RES_INV;
    }

    const lv_img_src_t src_type = lv_img_src_get_type(src);
    if (src_type == LV_IMG_SRC_VARIABLE && static_cast<const lv_img_dsc_t *>(src)->data == nullptr) {
        return LV_RES_INV;
    }

    // The cache compares these three fields to recognise a hit, and the built-in line reader uses
    // color for ALPHA_* images.
    dsc->color = color;
    dsc->src_type = src_type;
    dsc->frame_id = frame_id;
    if (src_type == LV_IMG_SRC_FILE) {
        // Keep our own copy of the path: the caller's string may not live as long as the cache entry.
        const size_t len = std::strlen(static_cast<const char *>(src));
        auto *copy = static_cast<char *>(lv_mem_alloc(len + 1));
        if (copy == nullptr) {
            return LV_RES_INV;
        }
        std::memcpy(copy, src, len + 1);
        dsc->src = copy;
    } else {
        // Variables and symbols are not copied: the caller's object must outlive the open
        // descriptor, and the cache matches them by this address.
        dsc->src = src;
    }

    lv_res_t res = LV_RES_INV;
    const auto &list = decoders();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        lv_img_decoder_t *d = it->get();
        // Opening needs both callbacks, while lv_img_decoder_get_info needs only info_cb, so a
        // source may report its size and still fail to open.
        if (d->info_cb == nullptr || d->open_cb == nullptr) {
            continue;
        }
        // The header filled in here is what open_cb works from; the built-in one computes a file's
        // pixel size from it.
        if (d->info_cb(d, dsc->src, &dsc->header) != LV_RES_OK) {
            continue;
        }
        dsc->decoder = d;
        res = d->open_cb(d, dsc);
        if (res == LV_RES_OK) {
            return res;
        }
        // This decoder knew the source but failed; let the next one try.
        lv_memset_00(&dsc->header, sizeof(dsc->header));
        // The close callback is not run after a failed open, so an open callback must release what
        // it allocated before it returns an error.
        dsc->decoder = nullptr;
        dsc->img_data = nullptr;
        dsc->user_data = nullptr;
        dsc->time_to_open = 0;
    }

    // No decoder took the source, so the path copy goes back here; the NULL src afterwards keeps a
    // later close from freeing it twice.
    if (src_type == LV_IMG_SRC_FILE) {
        lv_mem_free(const_cast<void *>(dsc->src));
    }
    dsc->src = nullptr;
    return res;
}

extern "C" lv_res_t lv_img_decoder_read_line(lv_img_decoder_dsc_t *dsc, lv_coord_t x, lv_coord_t y,
                                             lv_coord_t len, uint8_t *buf)
{
    // Position and length are not checked here; that is left to the decoder's callback. buf needs
    // room for len pixels, 3 * len bytes with the built-in decoder.
    if (dsc == nullptr || dsc->decoder == nullptr || dsc->decoder->read_line_cb == nullptr ||
        buf == nullptr) {
        return LV_RES_INV;
    }
    return dsc->decoder->read_line_cb(dsc->decoder, dsc, x, y, len, buf);
}

extern "C" void lv_img_decoder_close(lv_img_decoder_dsc_t *dsc)
{
    if (dsc == nullptr) {
        return;
    }
    // The callback runs first, while src and user_data are still set. The pointers are cleared
    // afterwards, which makes a second close do nothing.
    if (dsc->decoder != nullptr && dsc->decoder->close_cb != nullptr) {
        dsc->decoder->close_cb(dsc->decoder, dsc);
    }
    if (dsc->src_type == LV_IMG_SRC_FILE && dsc->src != nullptr) {
        lv_mem_free(const_cast<void *>(dsc->src));
    }
    dsc->src = nullptr;
    dsc->decoder = nullptr;
    dsc->img_data = nullptr;
    dsc->user_data = nullptr;
}

extern "C" lv_img_decoder_t *lv_img_decoder_create(void)
{
    std::unique_ptr<lv_img_decoder_t> d = lv_new_record<lv_img_decoder_t>();
    if (d == nullptr) {
        return nullptr;
    }
    // Taken before the move, since d is empty once the list owns the record.
    lv_img_decoder_t *raw = d.get();
    if (!lv_grow([&] { decoders().push_back(std::move(d)); })) {
        return nullptr;
    }
    // cppcheck-suppress returnDanglingLifetime ; the list it was moved into owns it now
    return raw;
}

extern "C" void lv_img_decoder_delete(lv_img_decoder_t *decoder)
{
    auto &list = decoders();
    const auto it =
        std::find_if(list.begin(), list.end(), [decoder](const auto &p) { return p.get() == decoder; });
    if (it == list.end()) {
        return;
    }
    // Cached entries point to their decoder and need its close callback, so they are closed before
    // the record is destroyed. Images opened directly with lv_img_decoder_open are not reached and
    // must be closed by their owner beforehand.
    lv_img_cache_invalidate_src(nullptr);
    list.erase(it);
}

extern "C" void lv_img_decoder_set_info_cb(lv_img_decoder_t *decoder, lv_img_decoder_info_f_t info_cb)
{
    // A NULL info_cb takes the decoder out of both the info and the open search.
    if (decoder != nullptr) {
        decoder->info_cb = info_cb;
    }
}

extern "C" void lv_img_decoder_set_open_cb(lv_img_decoder_t *decoder, lv_img_decoder_open_f_t open_cb)
{
    if (decoder != nullptr) {
        decoder->open_cb = open_cb;
    }
}

extern "C" void lv_img_decoder_set_read_line_cb(lv_img_decoder_t *decoder,
                                                lv_img_decoder_read_line_f_t read_line_cb)
{
    if (decoder != nullptr) {
        decoder->read_line_cb = read_line_cb;
    }
}

extern "C" void lv_img_decoder_set_close_cb(lv_img_decoder_t *decoder, lv_img_decoder_close_f_t close_cb)
{
    // Looked up at the time of closing, so a change also applies to images that are already open.
    if (decoder != nullptr) {
        decoder->close_cb = close_cb;
    }
}

extern "C" lv_res_t lv_img_decoder_built_in_info(lv_img_decoder_t *, const void *src, lv_img_header_t *header)
{
    const lv_img_src_t src_type = lv_img_src_get_type(src);
    if (src_type == LV_IMG_SRC_VARIABLE) {
        const auto *img = static_cast<const lv_img_dsc_t *>(src);
        const uint32_t cf = img->header.cf;
        if (!whole_image_format(cf) && !line_format(cf)) {
            return LV_RES_INV;
        }
        // Only these three fields are written; the others keep the zeros set by the caller.
        header->cf = cf;
        header->w = img->header.w;
        header->h = img->header.h;
        return LV_RES_OK;
    }
    if (src_type == LV_IMG_SRC_FILE) {
        const char *path = static_cast<const char *>(src);
        // The comparison is exact, so an extension of "BIN" is refused.
        if (std::strcmp(lv_fs_get_ext(path), "bin") != 0) {
            return LV_RES_INV;
        }
        lv_img_header_t h{};
        if (read_bin_header(path, &h) != LV_RES_OK) {
            return LV_RES_INV;
        }
        // Indexed and 1 to 4 bit alpha files are refused, because the line reader serves only
        // variables.
        if (!whole_image_format(h.cf)) {
            return LV_RES_INV;
        }
        *header = h;
        return LV_RES_OK;
    }
    if (src_type == LV_IMG_SRC_SYMBOL) {
        const lv_font_t *font = LV_FONT_DEFAULT;
        // The mask keeps the 11 bits that the header field can hold. Symbols get a size here, but
        // the built-in open callback refuses them.
        header->w = static_cast<uint32_t>(symbol_width(static_cast<const char *>(src), font)) & 0x7FF;
        header->h = static_cast<uint32_t>(font->line_height) & 0x7FF;
        header->cf = LV_IMG_CF_ALPHA_1BIT;
        header->always_zero = 0;
        return LV_RES_OK;
    }
    return LV_RES_INV;
}

extern "C" lv_res_t lv_img_decoder_built_in_open(lv_img_decoder_t *, lv_img_decoder_dsc_t *dsc)
{
    if (dsc->src_type == LV_IMG_SRC_VARIABLE) {
        const auto *img = static_cast<const lv_img_dsc_t *>(dsc->src);
        if (whole_image_format(img->header.cf)) {
            const uint32_t need =
                lv_img_buf_get_img_size(static_cast<lv_coord_t>(img->header.w),
                                        static_cast<lv_coord_t>(img->header.h), img->header.cf);
            // A data_size of 0 skips the check. A 10 x 4 ALPHA_8BIT image needs 40 bytes, so 39 is
            // refused.
            if (img->data_size != 0 && img->data_size < need) {
                dsc->error_msg = "image data is shorter than its header says";
                return LV_RES_INV;
            }
            // Points at the image's own buffer without copying, so that buffer must stay in place
            // while the descriptor is open.
            dsc->img_data = img->data;
            return LV_RES_OK;
        }
        if (line_format(img->header.cf)) {
            // img_data stays NULL, so pixels of these formats are obtained through
            // lv_img_decoder_read_line.
            return LV_RES_OK; // read line by line
        }
        return LV_RES_INV;
    }
    if (dsc->src_type == LV_IMG_SRC_FILE) {
        // The whole file is read once; the pixels follow the 4-byte header.
        const uint32_t need = lv_img_buf_get_img_size(static_cast<lv_coord_t>(dsc->header.w),
                                                      static_cast<lv_coord_t>(dsc->header.h), dsc->header.cf);
        // Encoded formats have size 0 and cannot be loaded as plain pixels.
        if (need == 0) {
            return LV_RES_INV;
        }
        lv_fs_file_t f;
        if (lv_fs_open(&f, static_cast<const char *>(dsc->src), LV_FS_MODE_RD) != LV_FS_RES_OK) {
            return LV_RES_INV;
        }
        std::unique_ptr<BinFile> file = lv_new_record<BinFile>();
        if (file == nullptr) {
            lv_fs_close(&f);
            return LV_RES_INV;
        }
        file->pixels.resize(need);
        uint32_t rn = 0;
        lv_fs_res_t res = lv_fs_seek(&f, 4, LV_FS_SEEK_SET);
        if (res == LV_FS_RES_OK) {
            res = lv_fs_read(&f, file->pixels.data(), need, &rn);
        }
        lv_fs_close(&f);
        // Extra bytes at the end of a file are ignored, but a missing one fails the open; the
        // unique_ptr then frees the buffer.
        if (res != LV_FS_RES_OK || rn != need) {
            dsc->error_msg = "image file is shorter than its header says";
            return LV_RES_INV;
        }
        dsc->img_data = file->pixels.data();
        // Ownership passes to the descriptor only on success. The record itself does not move, so
        // img_data stays valid until the close callback deletes it.
        dsc->user_data = file.release();
        return LV_RES_OK;
    }
    return LV_RES_INV;
}

extern "C" lv_res_t lv_img_decoder_built_in_read_line(lv_img_decoder_t *, lv_img_decoder_dsc_t *dsc,
                                                      lv_coord_t x, lv_coord_t y, lv_coord_t len,
                                                      uint8_t *buf)
{
    if (dsc->src_type != LV_IMG_SRC_VARIABLE) {
        return LV_RES_INV;
    }
    const auto *img = static_cast<const lv_img_dsc_t *>(dsc->src);
    if (!line_format(img->header.cf)) {
        return LV_RES_INV;
    }
    // With w 10, x 8 and len 2 reach exactly 10 and pass, while len 3 is refused. A len of 0
    // succeeds and writes nothing.
    if (x < 0 || y < 0 || len < 0 || y >= static_cast<lv_coord_t>(img->header.h) ||
        x + len > static_cast<lv_coord_t>(img->header.w)) {
        return LV_RES_INV;
    }
    // Colour and alpha of each pixel, 3 bytes a pixel like TRUE_COLOR_ALPHA.
    for (lv_coord_t i = 0; i < len; i++) {
        const lv_color_t c = lv_img_buf_get_px_color(img, static_cast<lv_coord_t>(x + i), y, dsc->color);
        uint8_t *px = buf + 3 * static_cast<intptr_t>(i);
        // Low byte first: a colour value of 0xF81F is stored as 1F F8, followed by the alpha.
        // Pixel 5 starts at byte 15.
        px[0] = static_cast<uint8_t>(c.full & 0xFF);
        px[1] = static_cast<uint8_t>(c.full >> 8);
        px[2] = lv_img_buf_get_px_alpha(img, static_cast<lv_coord_t>(x + i), y);
    }
    return LV_RES_OK;
}

extern "C" void lv_img_decoder_built_in_close(lv_img_decoder_t *, lv_img_decoder_dsc_t *dsc)
{
    // Variables own nothing here. For files img_data dangles once this scope ends, and
    // lv_img_decoder_close clears it right after the callback.
    if (dsc->src_type == LV_IMG_SRC_FILE) {
        // cppcheck-suppress unreadVariable ; it frees the file at the end of the scope
        std::unique_ptr<BinFile> file(static_cast<BinFile *>(dsc->user_data));
        dsc->user_data = nullptr;
    }
}
