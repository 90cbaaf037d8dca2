// Image descriptors, colour formats and helpers for image buffers.
#ifndef LV_IMG_BUF_H
#define LV_IMG_BUF_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#include <stdbool.h>
#include <stdint.h>

#include "../misc/lv_area.h"
#include "../misc/lv_color.h"

/* Bytes of one pixel of a TRUE_COLOR_ALPHA image: the colour, then the alpha byte. */
#if LV_COLOR_DEPTH == 1 || LV_COLOR_DEPTH == 8
#define LV_IMG_PX_SIZE_ALPHA_BYTE 2
#elif LV_COLOR_DEPTH == 16
#define LV_IMG_PX_SIZE_ALPHA_BYTE 3
#elif LV_COLOR_DEPTH == 32
#define LV_IMG_PX_SIZE_ALPHA_BYTE 4
#endif

#define LV_IMG_BUF_SIZE_TRUE_COLOR(w, h)              ((LV_COLOR_SIZE / 8) * (w) * (h))
#define LV_IMG_BUF_SIZE_TRUE_COLOR_CHROMA_KEYED(w, h) ((LV_COLOR_SIZE / 8) * (w) * (h))
#define LV_IMG_BUF_SIZE_TRUE_COLOR_ALPHA(w, h)        (LV_IMG_PX_SIZE_ALPHA_BYTE * (w) * (h))
#define LV_IMG_BUF_SIZE_ALPHA_1BIT(w, h)              (((((w) + 7) / 8) * (h)))
#define LV_IMG_BUF_SIZE_ALPHA_2BIT(w, h)              (((((w) + 3) / 4) * (h)))
#define LV_IMG_BUF_SIZE_ALPHA_4BIT(w, h)              (((((w) + 1) / 2) * (h)))
#define LV_IMG_BUF_SIZE_ALPHA_8BIT(w, h)              (((w) * (h)))
#define LV_IMG_BUF_SIZE_INDEXED_1BIT(w, h)            (LV_IMG_BUF_SIZE_ALPHA_1BIT(w, h) + 4 * 2)
#define LV_IMG_BUF_SIZE_INDEXED_2BIT(w, h)            (LV_IMG_BUF_SIZE_ALPHA_2BIT(w, h) + 4 * 4)
#define LV_IMG_BUF_SIZE_INDEXED_4BIT(w, h)            (LV_IMG_BUF_SIZE_ALPHA_4BIT(w, h) + 4 * 16)
#define LV_IMG_BUF_SIZE_INDEXED_8BIT(w, h)            (LV_IMG_BUF_SIZE_ALPHA_8BIT(w, h) + 4 * 256)

#define _LV_ZOOM_INV_UPSCALE                          5

#ifndef LV_IMG_ZOOM_NONE
#define LV_IMG_ZOOM_NONE 256 /**< Zoom value of an image shown at its own size */
#endif

/** Colour formats of images. */
enum {
    LV_IMG_CF_UNKNOWN = 0,

    LV_IMG_CF_RAW,              /**< Encoded data (a decoder knows it) */
    LV_IMG_CF_RAW_ALPHA,        /**< Encoded data with alpha */
    LV_IMG_CF_RAW_CHROMA_KEYED, /**< Encoded data with a chroma key */

    LV_IMG_CF_TRUE_COLOR,              /**< Colour in the display's format */
    LV_IMG_CF_TRUE_COLOR_ALPHA,        /**< Colour in the display's format, then an alpha byte */
    LV_IMG_CF_TRUE_COLOR_CHROMA_KEYED, /**< Colour; the chroma-key colour is transparent */

    LV_IMG_CF_INDEXED_1BIT,
    LV_IMG_CF_INDEXED_2BIT,
    LV_IMG_CF_INDEXED_4BIT,
    LV_IMG_CF_INDEXED_8BIT,

    LV_IMG_CF_ALPHA_1BIT,
    LV_IMG_CF_ALPHA_2BIT,
    LV_IMG_CF_ALPHA_4BIT,
    LV_IMG_CF_ALPHA_8BIT,

    LV_IMG_CF_RGB888,
    LV_IMG_CF_RGBA8888,
    LV_IMG_CF_RGBX8888,
    LV_IMG_CF_RGB565,
    LV_IMG_CF_RGBA5658,
    LV_IMG_CF_RGB565A8,

    LV_IMG_CF_USER_ENCODED_0 = 24,
    LV_IMG_CF_USER_ENCODED_1,
    LV_IMG_CF_USER_ENCODED_2,
    LV_IMG_CF_USER_ENCODED_3,
    LV_IMG_CF_USER_ENCODED_4,
    LV_IMG_CF_USER_ENCODED_5,
    LV_IMG_CF_USER_ENCODED_6,
    LV_IMG_CF_USER_ENCODED_7,
};
typedef uint8_t lv_img_cf_t;

/** The 4-byte header of an image (also the first 4 bytes of a .bin image file, little endian). */
typedef struct {
    uint32_t cf : 5;          /**< An lv_img_cf_t */
    uint32_t always_zero : 3; /**< Keeps the first byte below 0x20 (not text, so not a file name) */
    uint32_t reserved : 2;
    uint32_t w : 11;
    uint32_t h : 11;
} lv_img_header_t;

/** An image in memory. */
typedef struct {
    lv_img_header_t header;
    uint32_t data_size; /**< Bytes at data */
    const uint8_t *data;
} lv_img_dsc_t;

/** Allocates an image and its zeroed pixel buffer; NULL when the format has no fixed size or memory runs out.
 */
lv_img_dsc_t *lv_img_buf_alloc(lv_coord_t w, lv_coord_t h, lv_img_cf_t cf);

/** Colour of a pixel (color: the colour of ALPHA_* images). */
lv_color_t lv_img_buf_get_px_color(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y, lv_color_t color);

/** Alpha of a pixel (LV_OPA_COVER for formats without alpha). */
lv_opa_t lv_img_buf_get_px_alpha(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y);

void lv_img_buf_set_px_color(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y, lv_color_t c);
void lv_img_buf_set_px_alpha(const lv_img_dsc_t *dsc, lv_coord_t x, lv_coord_t y, lv_opa_t opa);

/** Sets a palette entry of an INDEXED_* image. */
void lv_img_buf_set_palette(const lv_img_dsc_t *dsc, uint8_t id, lv_color_t c);

/** Frees an image made by lv_img_buf_alloc. */
void lv_img_buf_free(lv_img_dsc_t *dsc);

/** Bytes of the pixel data of a w x h image in a format (0 for encoded formats). */
uint32_t lv_img_buf_get_img_size(lv_coord_t w, lv_coord_t h, lv_img_cf_t cf);

/**
 * The area a w x h image covers when rotated (angle in 0.1 degrees) and zoomed
 * (256 = 100 %) around pivot; relative to the image's top-left corner.
 */
void _lv_img_buf_get_transformed_area(lv_area_t *res, lv_coord_t w, lv_coord_t h, int16_t angle,
                                      uint16_t zoom, const lv_point_t *pivot);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_IMG_BUF_H */
