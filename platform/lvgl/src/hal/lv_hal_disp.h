// Display drivers: the draw buffers, the driver callbacks and the registered display.
#ifndef LV_HAL_DISP_H
#define LV_HAL_DISP_H

#include "../lv_conf_internal.h"
#include "../misc/lv_area.h"
#include "../misc/lv_color.h"
#include "../misc/lv_timer.h"
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_INV_BUF_SIZE
#define LV_INV_BUF_SIZE 32
#endif

/* The resolution of the default display. */
#define LV_HOR_RES lv_disp_get_hor_res(lv_disp_get_default())
#define LV_VER_RES lv_disp_get_ver_res(lv_disp_get_default())

struct _lv_obj_t;
struct _lv_disp_t;
struct _lv_disp_drv_t;
struct _lv_theme_t;
struct _lv_draw_ctx_t;

/* One or two buffers the library renders into before flush_cb copies them to the screen. */
typedef struct _lv_disp_draw_buf_t {
    void *buf1;
    void *buf2;

    /* Internal, used by the refresh */
    void *buf_act;
    uint32_t size; /* in pixels */
    /* 1 while flush_cb has the buffer; lv_disp_flush_ready clears it */
    volatile int flushing;
    /* 1 while the last area of a refresh is being flushed */
    volatile int flushing_last;
    volatile uint32_t last_area : 1;
    volatile uint32_t last_part : 1;
} lv_disp_draw_buf_t;

typedef enum {
    LV_DISP_ROT_NONE = 0,
    LV_DISP_ROT_90,
    LV_DISP_ROT_180,
    LV_DISP_ROT_270,
} lv_disp_rot_t;

/* Filled by the program (after lv_disp_drv_init) and handed to lv_disp_drv_register. */
typedef struct _lv_disp_drv_t {
    lv_coord_t hor_res;
    lv_coord_t ver_res;

    lv_coord_t physical_hor_res; /* -1: same as hor_res */
    lv_coord_t physical_ver_res; /* -1: same as ver_res */
    lv_coord_t offset_x;
    lv_coord_t offset_y;

    lv_disp_draw_buf_t *draw_buf;

    uint32_t direct_mode : 1;
    uint32_t full_refresh : 1; /* always redraw the whole screen */
    uint32_t sw_rotate : 1;
    uint32_t antialiasing : 1;
    uint32_t rotated : 2; /* lv_disp_rot_t */
    uint32_t screen_transp : 1;
    uint32_t dpi : 10;

    /* Copies the rendered area to the screen; must end with lv_disp_flush_ready. */
    void (*flush_cb)(struct _lv_disp_drv_t *disp_drv, const lv_area_t *area, lv_color_t *color_p);
    void (*rounder_cb)(struct _lv_disp_drv_t *disp_drv, lv_area_t *area);
    void (*set_px_cb)(struct _lv_disp_drv_t *disp_drv, uint8_t *buf, lv_coord_t buf_w, lv_coord_t x,
                      lv_coord_t y, lv_color_t color, lv_opa_t opa);
    void (*clear_cb)(struct _lv_disp_drv_t *disp_drv, uint8_t *buf, uint32_t size);
    void (*monitor_cb)(struct _lv_disp_drv_t *disp_drv, uint32_t time, uint32_t px);
    /* Called while the refresh waits for lv_disp_flush_ready. */
    void (*wait_cb)(struct _lv_disp_drv_t *disp_drv);
    void (*clean_dcache_cb)(struct _lv_disp_drv_t *disp_drv);
    void (*drv_update_cb)(struct _lv_disp_drv_t *disp_drv);

    /* The renderer: sets up and tears down draw_ctx (draw_ctx_size bytes). */
    void (*draw_ctx_init)(struct _lv_disp_drv_t *disp_drv, struct _lv_draw_ctx_t *draw_ctx);
    void (*draw_ctx_deinit)(struct _lv_disp_drv_t *disp_drv, struct _lv_draw_ctx_t *draw_ctx);
    size_t draw_ctx_size;

    lv_color_t color_chroma_key;

    struct _lv_draw_ctx_t *draw_ctx;

    void *user_data;
} lv_disp_drv_t;

/* A registered display. */
typedef struct _lv_disp_t {
    struct _lv_disp_drv_t *driver;

    /* Runs the refresh (_lv_disp_refr_timer) every LV_DISP_DEF_REFR_PERIOD ms. */
    lv_timer_t *refr_timer;

    struct _lv_theme_t *theme;

    struct _lv_obj_t **screens;
    struct _lv_obj_t *act_scr;
    struct _lv_obj_t *prev_scr;
    struct _lv_obj_t *scr_to_load;
    struct _lv_obj_t *top_layer;
    struct _lv_obj_t *sys_layer;
    uint32_t screen_cnt;
    uint8_t draw_prev_over_act : 1;
    uint8_t del_prev : 1;
    uint8_t rendering_in_progress : 1;

    lv_opa_t bg_opa;
    lv_color_t bg_color;
    const void *bg_img;

    /* Areas waiting for the refresh */
    lv_area_t inv_areas[LV_INV_BUF_SIZE];
    uint8_t inv_area_joined[LV_INV_BUF_SIZE];
    uint16_t inv_p;

    uint32_t last_activity_time;
} lv_disp_t;

/* Defaults: 320 x 240, software renderer, anti-aliasing on, DPI LV_DPI_DEF. */
void lv_disp_drv_init(lv_disp_drv_t *driver);

/* size_in_px_cnt is the size of each buffer in pixels. buf2 may be NULL. */
void lv_disp_draw_buf_init(lv_disp_draw_buf_t *draw_buf, void *buf1, void *buf2, uint32_t size_in_px_cnt);

/* Registers the display: makes its first screen, its layers, its refresh timer and its theme. */
lv_disp_t *lv_disp_drv_register(lv_disp_drv_t *driver);
void lv_disp_drv_update(lv_disp_t *disp, lv_disp_drv_t *new_drv);
void lv_disp_remove(lv_disp_t *disp);
void lv_disp_set_default(lv_disp_t *disp);
lv_disp_t *lv_disp_get_default(void);
lv_coord_t lv_disp_get_hor_res(lv_disp_t *disp);
lv_coord_t lv_disp_get_ver_res(lv_disp_t *disp);
lv_coord_t lv_disp_get_physical_hor_res(lv_disp_t *disp);
lv_coord_t lv_disp_get_physical_ver_res(lv_disp_t *disp);
lv_coord_t lv_disp_get_offset_x(lv_disp_t *disp);
lv_coord_t lv_disp_get_offset_y(lv_disp_t *disp);
bool lv_disp_get_antialiasing(lv_disp_t *disp);
lv_coord_t lv_disp_get_dpi(const lv_disp_t *disp);
void lv_disp_set_rotation(lv_disp_t *disp, lv_disp_rot_t rotation);
lv_disp_rot_t lv_disp_get_rotation(lv_disp_t *disp);

/* Tells the library that flush_cb has finished with the buffer. */
void LV_ATTRIBUTE_FLUSH_READY lv_disp_flush_ready(lv_disp_drv_t *disp_drv);
/* Whether the area being flushed is the last one of this refresh. */
bool LV_ATTRIBUTE_FLUSH_READY lv_disp_flush_is_last(lv_disp_drv_t *disp_drv);

lv_disp_t *lv_disp_get_next(lv_disp_t *disp);
lv_disp_draw_buf_t *lv_disp_get_draw_buf(lv_disp_t *disp);

#ifdef __cplusplus
}
#endif

#endif /* LV_HAL_DISP_H */
