// Input device drivers.
#ifndef LV_HAL_INDEV_H
#define LV_HAL_INDEV_H

#include "../lv_conf_internal.h"
#include "../misc/lv_area.h"
#include "../misc/lv_timer.h"
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_disp_t;
struct _lv_group_t;
struct _lv_indev_t;
struct _lv_indev_drv_t;

typedef enum {
    LV_INDEV_TYPE_NONE,
    LV_INDEV_TYPE_POINTER,
    LV_INDEV_TYPE_KEYPAD,
    LV_INDEV_TYPE_BUTTON,
    LV_INDEV_TYPE_ENCODER,
} lv_indev_type_t;

typedef enum {
    LV_INDEV_STATE_RELEASED = 0,
    LV_INDEV_STATE_PRESSED,
} lv_indev_state_t;

/* What read_cb reports. */
typedef struct {
    lv_point_t point;
    uint32_t key;
    uint32_t btn_id;
    int16_t enc_diff;
    lv_indev_state_t state;
    bool continue_reading; /* read_cb wants to be called again at once */
} lv_indev_data_t;

typedef struct _lv_indev_drv_t {
    lv_indev_type_t type;

    void (*read_cb)(struct _lv_indev_drv_t *indev_drv, lv_indev_data_t *data);
    void (*feedback_cb)(struct _lv_indev_drv_t *indev_drv, uint8_t event_code);

    void *user_data;

    struct _lv_disp_t *disp; /* display the device belongs to (the default one if NULL) */
    lv_timer_t *read_timer;  /* reads the device every LV_INDEV_DEF_READ_PERIOD ms */

    uint8_t scroll_limit;
    uint8_t scroll_throw;
    uint8_t gesture_min_velocity;
    uint8_t gesture_limit;
    uint16_t long_press_time;
    uint16_t long_press_repeat_time;
} lv_indev_drv_t;

/* State of a pointer between two reads. */
typedef struct _lv_indev_proc_t {
    lv_indev_state_t state;
    uint8_t long_pr_sent : 1;
    uint8_t reset_query : 1;
    uint8_t disabled : 1;
    uint8_t wait_until_release : 1;

    struct {
        lv_point_t act_point;
        lv_point_t last_point;
        lv_point_t vect;
        struct _lv_obj_t *act_obj;  /* object being pressed */
        struct _lv_obj_t *last_obj; /* object pressed last */
        struct _lv_obj_t *last_pressed;
        uint8_t press_moved : 1;
    } pointer;

    uint32_t pr_timestamp;
    uint32_t longpr_rep_timestamp;
} _lv_indev_proc_t;

typedef struct _lv_indev_t {
    struct _lv_indev_drv_t *driver;
    _lv_indev_proc_t proc;
    struct _lv_obj_t *cursor;
    struct _lv_group_t *group;
    const lv_point_t *btn_points;
} lv_indev_t;

void lv_indev_drv_init(struct _lv_indev_drv_t *driver);
lv_indev_t *lv_indev_drv_register(struct _lv_indev_drv_t *driver);
void lv_indev_drv_update(lv_indev_t *indev, struct _lv_indev_drv_t *new_drv);
void lv_indev_delete(lv_indev_t *indev);
lv_indev_t *lv_indev_get_next(lv_indev_t *indev);
/* Calls read_cb of the driver; used by the input processing. */
void _lv_indev_read(lv_indev_t *indev, lv_indev_data_t *data);

#ifdef __cplusplus
}
#endif

#endif /* LV_HAL_INDEV_H */
