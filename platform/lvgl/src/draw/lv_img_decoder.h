// Image decoders: turn an image source (a variable, a file on a drive) into
// pixels the renderer can draw.
#ifndef LV_IMG_DECODER_H
#define LV_IMG_DECODER_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#include <stdint.h>

#include "../misc/lv_area.h"
#include "../misc/lv_color.h"
#include "../misc/lv_fs.h"
#include "../misc/lv_types.h"
#include "lv_img_buf.h"

/** Kinds of image source. */
enum {
    LV_IMG_SRC_VARIABLE, /**< An lv_img_dsc_t */
    LV_IMG_SRC_FILE,     /**< A path on a drive, e.g. "D:pic.png" */
    LV_IMG_SRC_SYMBOL,   /**< A symbol string */
    LV_IMG_SRC_UNKNOWN,
};
typedef uint8_t lv_img_src_t;

struct _lv_img_decoder_t;
struct _lv_img_decoder_dsc_t;

/** Reads the header of a source; LV_RES_OK when the decoder knows it. */
typedef lv_res_t (*lv_img_decoder_info_f_t)(struct _lv_img_decoder_t *decoder, const void *src,
                                            lv_img_header_t *header);

/** Opens a source: fills img_data with the whole image, or leaves it NULL for line reads. */
typedef lv_res_t (*lv_img_decoder_open_f_t)(struct _lv_img_decoder_t *decoder,
                                            struct _lv_img_decoder_dsc_t *dsc);

/** Decodes len pixels of row y from column x into buf (when img_data is NULL). */
typedef lv_res_t (*lv_img_decoder_read_line_f_t)(struct _lv_img_decoder_t *decoder,
                                                 struct _lv_img_decoder_dsc_t *dsc, lv_coord_t x,
                                                 lv_coord_t y, lv_coord_t len, uint8_t *buf);

/** Frees what open allocated. */
typedef void (*lv_img_decoder_close_f_t)(struct _lv_img_decoder_t *decoder,
                                         struct _lv_img_decoder_dsc_t *dsc);

typedef struct _lv_img_decoder_t {
    lv_img_decoder_info_f_t info_cb;
    lv_img_decoder_open_f_t open_cb;
    lv_img_decoder_read_line_f_t read_line_cb;
    lv_img_decoder_close_f_t close_cb;
#if LV_USE_USER_DATA
    void *user_data;
#endif
} lv_img_decoder_t;

/** One opened image. */
typedef struct _lv_img_decoder_dsc_t {
    lv_img_decoder_t *decoder; /**< The decoder that opened it */
    const void *src;           /**< The source (a private copy for file paths) */
    lv_color_t color;          /**< Colour of ALPHA_* images */
    int32_t frame_id;
    lv_img_src_t src_type;
    lv_img_header_t header;
    const uint8_t *img_data; /**< The whole decoded image, or NULL */
    uint32_t time_to_open;   /**< Milliseconds the open took (for the cache) */
    const char *error_msg;   /**< Why the image could not be opened, or NULL */
    void *user_data;         /**< The decoder's own data */
} lv_img_decoder_dsc_t;

/** Registers the built-in decoder (called by lv_init). */
void _lv_img_decoder_init(void);

/** The header of a source, from the first decoder that knows it. */
lv_res_t lv_img_decoder_get_info(const void *src, lv_img_header_t *header);

/** Opens a source with the newest decoder that can; dsc is always initialised. */
lv_res_t lv_img_decoder_open(lv_img_decoder_dsc_t *dsc, const void *src, lv_color_t color, int32_t frame_id);

lv_res_t lv_img_decoder_read_line(lv_img_decoder_dsc_t *dsc, lv_coord_t x, lv_coord_t y, lv_coord_t len,
                                  uint8_t *buf);

void lv_img_decoder_close(lv_img_decoder_dsc_t *dsc);

/** A new, empty decoder; it is tried before those registered earlier. */
lv_img_decoder_t *lv_img_decoder_create(void);
void lv_img_decoder_delete(lv_img_decoder_t *decoder);

void lv_img_decoder_set_info_cb(lv_img_decoder_t *decoder, lv_img_decoder_info_f_t info_cb);
void lv_img_decoder_set_open_cb(lv_img_decoder_t *decoder, lv_img_decoder_open_f_t open_cb);
void lv_img_decoder_set_read_line_cb(lv_img_decoder_t *decoder, lv_img_decoder_read_line_f_t read_line_cb);
void lv_img_decoder_set_close_cb(lv_img_decoder_t *decoder, lv_img_decoder_close_f_t close_cb);

/* The built-in decoder: lv_img_dsc_t variables and .bin files. */
lv_res_t lv_img_decoder_built_in_info(lv_img_decoder_t *decoder, const void *src, lv_img_header_t *header);
lv_res_t lv_img_decoder_built_in_open(lv_img_decoder_t *decoder, lv_img_decoder_dsc_t *dsc);
lv_res_t lv_img_decoder_built_in_read_line(lv_img_decoder_t *decoder, lv_img_decoder_dsc_t *dsc, lv_coord_t x,
                                           lv_coord_t y, lv_coord_t len, uint8_t *buf);
void lv_img_decoder_built_in_close(lv_img_decoder_t *decoder, lv_img_decoder_dsc_t *dsc);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_IMG_DECODER_H */
