// Image buffers: allocation, sizes and per-pixel access for the plain formats.
#include "lv_img_buf.h"

#include <algorithm>
#include <cmath>

#include "../misc/lv_mem.h"

namespace
{

// Bits per pixel of the indexed and alpha-only formats, 0 for others.
uint32_t small_format_bpp(lv_img_cf_t cf)
{
    switch (cf) {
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
    default:
        return 0;
    }
}

// Relies on the indexed formats having consecutive enum values, from 1 to 8 bits.
bool is_indexed(lv_img_cf_t cf)
{
    return cf >= LV_IMG_CF_INDEXED_1BIT && cf <= LV_IMG_CF_INDEXED_8BIT;
}

// Bytes of the palette in front of the pixels of an indexed image.
uint32_t palette_bytes(lv_img_cf_t cf)
{
    // Each entry takes 4 bytes: a 2-bit image has 4 entries and 16 palette bytes, an 8-bit image
    // 256 entries and 1024 bytes.
    return is_indexed(cf) ? 4u * (1u << small_format_bpp(cf)) : 0u;
}

// Shared guard of the pixel functions. It also rejects a null descriptor or missing data, so they
// may dereference both once it has passed.
bool inside(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y)
{
    return dsc != nullptr && dsc->data != nullptr && x >= 0 && y >= 0 &&
           x < static_cast<lv_coord_t>(dsc->header.w) && y < static_cast<lv_coord_t>(dsc->header.h);
}

// Byte offset and bit shift of a pixel of a 1/2/4/8-bit format (most significant bits first).
struct BitPos {
    // Counted from the start of the data, palette included.
    uint32_t byte;
    // Right shift that brings the pixel down to the lowest bits.
    uint32_t shift;
    // Mask for the pixel after shifting; writers shift it left to reach the pixel in place.
    uint32_t mask;
};

// Callers must first make sure the format is indexed or alpha-only, because other formats have no
// bit size here.
BitPos bit_pos(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y)
{
    const uint32_t bpp = small_format_bpp(dsc->header.cf);
    // Each row is padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const uint32_t stride = (dsc->header.w * bpp + 7) / 8;
    const uint32_t bit = static_cast<uint32_t>(x) * bpp;
    BitPos p{};
    p.byte = palette_bytes(dsc->header.cf) + static_cast<uint32_t>(y) * stride + bit / 8;
    // For a 2-bit format and x = 5, bit is 10: byte 1 of the row, shift 8 - 2 - 2 = 4.
    p.shift = 8 - bpp - bit % 8;
    p.mask = (1u << bpp) - 1;
    return p;
}

uint8_t *writable(const lv_img_dsc_t *dsc)
{
    // Buffers made by lv_img_buf_alloc are writable; the descriptor keeps them const like any image.
    return const_cast<uint8_t *>(dsc->data);
}

} // namespace

// Returns 0 for an empty size or a format without a case, which lv_img_buf_alloc takes as a
// refusal.
extern "C" uint32_t lv_img_buf_get_img_size(lv_coord_t w, lv_coord_t h, lv_img_cf_t cf)
{
    if (w <= 0 || h <= 0) {
        return 0;
    }
    const auto uw = static_cast<uint32_t>(w);
    const auto uh = static_cast<uint32_t>(h);
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR:
    case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
        return LV_IMG_BUF_SIZE_TRUE_COLOR(uw, uh);
    case LV_IMG_CF_TRUE_COLOR_ALPHA:
        return LV_IMG_BUF_SIZE_TRUE_COLOR_ALPHA(uw, uh);
    case LV_IMG_CF_RGB565A8:
        // Two colour bytes per pixel, then a separate plane with one alpha byte per pixel: 10 x 4
        // pixels need 80 + 40 = 120 bytes.
        return 3 * uw * uh;
    case LV_IMG_CF_ALPHA_1BIT:
        return LV_IMG_BUF_SIZE_ALPHA_1BIT(uw, uh);
    case LV_IMG_CF_ALPHA_2BIT:
        return LV_IMG_BUF_SIZE_ALPHA_2BIT(uw, uh);
    case LV_IMG_CF_ALPHA_4BIT:
        return LV_IMG_BUF_SIZE_ALPHA_4BIT(uw, uh);
    case LV_IMG_CF_ALPHA_8BIT:
        return LV_IMG_BUF_SIZE_ALPHA_8BIT(uw, uh);
    case LV_IMG_CF_INDEXED_1BIT:
        return LV_IMG_BUF_SIZE_INDEXED_1BIT(uw, uh);
    case LV_IMG_CF_INDEXED_2BIT:
        return LV_IMG_BUF_SIZE_INDEXED_2BIT(uw, uh);
    case LV_IMG_CF_INDEXED_4BIT:
        return LV_IMG_BUF_SIZE_INDEXED_4BIT(uw, uh);
    case LV_IMG_CF_INDEXED_8BIT:
        return LV_IMG_BUF_SIZE_INDEXED_8BIT(uw, uh);
    default:
        return 0;
    }
}

// Makes a zeroed image as two allocations, descriptor and pixels, which the caller releases with
// lv_img_buf_free. Null means a bad size, an unsupported format or no memory.
extern "C" lv_img_dsc_t *lv_img_buf_alloc(lv_coord_t w, lv_coord_t h, lv_img_cf_t cf)
{
    // The header holds 11-bit sizes.
    if (w <= 0 || h <= 0 || w > 2047 || h > 2047) {
        return nullptr;
    }
    const uint32_t size = lv_img_buf_get_img_size(w, h, cf);
    if (size == 0) {
        return nullptr;
    }

    auto *dsc = static_cast<lv_img_dsc_t *>(lv_mem_alloc(sizeof(lv_img_dsc_t)));
    if (dsc == nullptr) {
        return nullptr;
    }
    lv_memset_00(dsc, sizeof(*dsc));
    auto *data = static_cast<uint8_t *>(lv_mem_alloc(size));
    if (data == nullptr) {
        // The descriptor is not handed out yet, so it would leak if it were not released here.
        lv_mem_free(dsc);
        return nullptr;
    }
    lv_memset_00(data, size);
    dsc->data = data;
    dsc->data_size = size;
    dsc->header.cf = cf;
    dsc->header.w = static_cast<uint32_t>(w);
    dsc->header.h = static_cast<uint32_t>(h);
    return dsc;
}

// Frees both blocks, so it is meant only for images whose descriptor and data came from
// lv_mem_alloc, not for constant ones.
extern "C" void lv_img_buf_free(lv_img_dsc_t *dsc)
{
    if (dsc == nullptr) {
        return;
    }
    lv_mem_free(const_cast<uint8_t *>(dsc->data));
    lv_mem_free(dsc);
}

// The color argument doubles as the fallback: it comes back unchanged for positions outside the
// image and for formats that store no colour this function reads.
extern "C" lv_color_t lv_img_buf_get_px_color(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y,
                                              lv_color_t color)
{
    lv_color_t c = color;
    if (!inside(dsc, x, y)) {
        return c;
    }
    const lv_img_cf_t cf = dsc->header.cf;
    // A plain pixel count, usable only for formats with whole-byte pixels; packed formats pad
    // their rows and go through bit_pos.
    const uint32_t idx = static_cast<uint32_t>(y) * dsc->header.w + static_cast<uint32_t>(x);
    switch (cf) {
    case LV_IMG_CF_TRUE_COLOR:
    case LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED:
    case LV_IMG_CF_RGB565A8: {
        const uint8_t *p = dsc->data + static_cast<size_t>(idx) * 2;
        // The low byte is stored first: bytes 0x34, 0x12 give 0x1234.
        c.full = static_cast<uint16_t>(p[0] | (p[1] << 8));
        return c;
    }
    case LV_IMG_CF_TRUE_COLOR_ALPHA: {
        const uint8_t *p = dsc->data + static_cast<size_t>(idx) * LV_IMG_PX_SIZE_ALPHA_BYTE;
        c.full = static_cast<uint16_t>(p[0] | (p[1] << 8));
        return c;
    }
    default:
        break;
    }
    if (is_indexed(cf)) {
        const BitPos p = bit_pos(dsc, x, y);
        const uint32_t index = (dsc->data[p.byte] >> p.shift) & p.mask;
        // Palette entries are 4 bytes: blue, green, red, alpha.
        const uint8_t *e = dsc->data + static_cast<size_t>(index) * 4;
        return lv_color_make(e[2], e[1], e[0]);
    }
    return c; // alpha-only formats take the given colour
}

extern "C" lv_opa_t lv_img_buf_get_px_alpha(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y)
{
    // Outside the image everything is transparent, whatever the format.
    if (!inside(dsc, x, y)) {
        return LV_OPA_TRANSP;
    }
    const lv_img_cf_t cf = dsc->header.cf;
    const uint32_t idx = static_cast<uint32_t>(y) * dsc->header.w + static_cast<uint32_t>(x);
    if (cf == LV_IMG_CF_TRUE_COLOR_ALPHA) {
        return dsc->data[idx * LV_IMG_PX_SIZE_ALPHA_BYTE + 2];
    }
    if (cf == LV_IMG_CF_RGB565A8) {
        // The alpha plane follows all colour bytes: in a 10 x 4 image, pixel (3, 1) has index 13
        // and its alpha is at 80 + 13 = 93.
        return dsc->data[dsc->header.w * dsc->header.h * 2 + idx];
    }
    if (cf >= LV_IMG_CF_ALPHA_1BIT && cf <= LV_IMG_CF_ALPHA_8BIT) {
        const BitPos p = bit_pos(dsc, x, y);
        const uint32_t v = (dsc->data[p.byte] >> p.shift) & p.mask;
        // Stretches the stored value to 0..255: a 2-bit value of 2 gives 2 * 255 / 3 = 170, while
        // 8-bit values stay as they are.
        return static_cast<lv_opa_t>(v * 255 / p.mask);
    }
    if (is_indexed(cf)) {
        const BitPos p = bit_pos(dsc, x, y);
        const uint32_t index = (dsc->data[p.byte] >> p.shift) & p.mask;
        return dsc->data[index * 4 + 3];
    }
    return LV_OPA_COVER;
}

// Writes the colour only and leaves any alpha byte alone. Alpha-only formats and positions outside
// the image are ignored silently.
extern "C" void lv_img_buf_set_px_color(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y, lv_color_t c)
{
    if (!inside(dsc, x, y)) {
        return;
    }
    const lv_img_cf_t cf = dsc->header.cf;
    const uint32_t idx = static_cast<uint32_t>(y) * dsc->header.w + static_cast<uint32_t>(x);
    uint8_t *data = writable(dsc);
    if (cf == LV_IMG_CF_TRUE_COLOR || cf == LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED || cf == LV_IMG_CF_RGB565A8 ||
        cf == LV_IMG_CF_TRUE_COLOR_ALPHA) {
        const uint32_t px = cf == LV_IMG_CF_TRUE_COLOR_ALPHA ? LV_IMG_PX_SIZE_ALPHA_BYTE : 2u;
        uint8_t *p = data + static_cast<size_t>(idx) * px;
        p[0] = static_cast<uint8_t>(c.full & 0xFF);
        p[1] = static_cast<uint8_t>(c.full >> 8);
    } else if (is_indexed(cf)) {
        // For indexed images the colour's value is the palette index.
        const BitPos p = bit_pos(dsc, x, y);
        // Clears just this pixel's bits before setting them, since the byte may hold neighbours:
        // in a 4-bit format at x = 0, 0xF0 is replaced and the low half kept.
        data[p.byte] =
            static_cast<uint8_t>((data[p.byte] & ~(p.mask << p.shift)) | ((c.full & p.mask) << p.shift));
    }
}

// Works only on formats with alpha per pixel; an indexed image keeps its alpha in the palette and
// is left unchanged.
extern "C" void lv_img_buf_set_px_alpha(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y, lv_opa_t opa)
{
    if (!inside(dsc, x, y)) {
        return;
    }
    const lv_img_cf_t cf = dsc->header.cf;
    const uint32_t idx = static_cast<uint32_t>(y) * dsc->header.w + static_cast<uint32_t>(x);
    uint8_t *data = writable(dsc);
    if (cf == LV_IMG_CF_TRUE_COLOR_ALPHA) {
        data[idx * LV_IMG_PX_SIZE_ALPHA_BYTE + 2] = opa;
    } else if (cf == LV_IMG_CF_RGB565A8) {
        data[dsc->header.w * dsc->header.h * 2 + idx] = opa;
    } else if (cf >= LV_IMG_CF_ALPHA_1BIT && cf <= LV_IMG_CF_ALPHA_8BIT) {
        const BitPos p = bit_pos(dsc, x, y);
        // Adding 127 rounds to the nearest level: opacity 128 in a 2-bit format gives (384 + 127)
        // / 255 = 2, which reads back as 170.
        const uint32_t v = (static_cast<uint32_t>(opa) * p.mask + 127) / 255;
        data[p.byte] = static_cast<uint8_t>((data[p.byte] & ~(p.mask << p.shift)) | (v << p.shift));
    }
}

extern "C" void lv_img_buf_set_palette(const lv_img_dsc_t *dsc, uint8_t id, lv_color_t c)
{
    if (dsc == nullptr || dsc->data == nullptr || !is_indexed(dsc->header.cf)) {
        return;
    }
    // Keeps the write inside the palette: a 1-bit image accepts only ids 0 and 1, and a larger id
    // would land in the pixels.
    if (id >= (1u << small_format_bpp(dsc->header.cf))) {
        return;
    }
    const uint32_t c32 = lv_color_to32(c);
    uint8_t *e = writable(dsc) + static_cast<size_t>(id) * 4;
    // Same byte order that lv_img_buf_get_px_color reads back; the entry is made fully opaque.
    e[0] = static_cast<uint8_t>(c32 & 0xFF);
    e[1] = static_cast<uint8_t>((c32 >> 8) & 0xFF);
    e[2] = static_cast<uint8_t>((c32 >> 16) & 0xFF);
    e[3] = 0xFF;
}

// Computes the box that encloses a picture after zooming and rotating it around the pivot,
// relative to the picture's untransformed top-left corner. A null pivot means that corner.
extern "C" void _lv_img_buf_get_transformed_area(lv_area_t *res, lv_coord_t w, lv_coord_t h, int16_t angle,
                                                 uint16_t zoom, const lv_point_t *pivot)
{
    if (res == nullptr) {
        return;
    }
    if (angle == 0 && zoom == LV_IMG_ZOOM_NONE) {
        res->x1 = 0;
        res->y1 = 0;
        res->x2 = static_cast<lv_coord_t>(w - 1);
        res->y2 = static_cast<lv_coord_t>(h - 1);
        return;
    }
    const double px = pivot != nullptr ? pivot->x : 0.0;
    const double py = pivot != nullptr ? pivot->y : 0.0;
    // 256 is the original size, so 512 doubles it.
    const double scale = zoom / 256.0;
    // The angle is in tenths of a degree: 900 gives a quarter turn.
    const double rad = angle * 3.14159265358979323846 / 1800.0;
    const double cs = std::cos(rad);
    const double sn = std::sin(rad);
    // The corners are outer edges, hence w and h rather than w - 1 and h - 1.
    const double xs[4] = {0.0, static_cast<double>(w), 0.0, static_cast<double>(w)};
    const double ys[4] = {0.0, 0.0, static_cast<double>(h), static_cast<double>(h)};
    double min_x = 1e9;
    double min_y = 1e9;
    double max_x = -1e9;
    double max_y = -1e9;
    for (int i = 0; i < 4; i++) {
        const double dx = (xs[i] - px) * scale;
        const double dy = (ys[i] - py) * scale;
        const double x = dx * cs - dy * sn + px;
        const double y = dx * sn + dy * cs + py;
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    // Outer pixel edges: one pixel of margin for the rounding of the transformation.
    res->x1 = static_cast<lv_coord_t>(std::floor(min_x) - 1);
    res->y1 = static_cast<lv_coord_t>(std::floor(min_y) - 1);
    res->x2 = static_cast<lv_coord_t>(std::ceil(max_x));
    res->y2 = static_cast<lv_coord_t>(std::ceil(max_y));
}
