// Pictures from a file ("D:name.png") or from an lv_img_dsc_t.
#ifndef LV_IMG_H
#define LV_IMG_H

#include "../core/lv_obj.h"
#include "../draw/lv_img_buf.h"
#include "../draw/lv_img_decoder.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    lv_obj_t obj;
    const void *src; /* the descriptor, or a copy of the path */
    lv_point_t offset;
    lv_coord_t w; /* of the picture */
    lv_coord_t h;
    uint16_t angle;
    lv_point_t pivot;
    uint16_t zoom;
    uint8_t src_type : 2; /* lv_img_src_t */
    uint8_t cf : 5;       /* lv_img_cf_t */
    uint8_t antialias : 1;
    uint8_t obj_size_mode : 2;
} lv_img_t;

extern const lv_obj_class_t lv_img_class;

enum {
    LV_IMG_SIZE_MODE_VIRTUAL = 0,
    LV_IMG_SIZE_MODE_REAL,
};
typedef uint8_t lv_img_size_mode_t;

lv_obj_t *lv_img_create(lv_obj_t *parent);
/* src: a path on a drive ("D:name.png"), an lv_img_dsc_t, or NULL for none. */
void lv_img_set_src(lv_obj_t *obj, const void *src);
const void *lv_img_get_src(lv_obj_t *obj);
void lv_img_set_offset_x(lv_obj_t *obj, lv_coord_t x);
void lv_img_set_offset_y(lv_obj_t *obj, lv_coord_t y);
void lv_img_set_antialias(lv_obj_t *obj, bool antialias);
void lv_img_set_zoom(lv_obj_t *obj, uint16_t zoom);
void lv_img_set_angle(lv_obj_t *obj, int16_t angle);
void lv_img_set_pivot(lv_obj_t *obj, lv_coord_t x, lv_coord_t y);
void lv_img_set_size_mode(lv_obj_t *obj, lv_img_size_mode_t mode);
uint16_t lv_img_get_zoom(lv_obj_t *obj);
uint16_t lv_img_get_angle(lv_obj_t *obj);
lv_coord_t lv_img_get_offset_x(lv_obj_t *obj);
lv_coord_t lv_img_get_offset_y(lv_obj_t *obj);

#ifdef __cplusplus
}
#endif

#endif /* LV_IMG_H */
