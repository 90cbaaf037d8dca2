// Processing of input devices: pointer presses become events on the object under them.
#ifndef LV_INDEV_H
#define LV_INDEV_H

#include "../hal/lv_hal_indev.h"
#include "lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Timer callback that reads one device and processes what it reports. */
void lv_indev_read_timer_cb(lv_timer_t *timer);
void lv_indev_enable(lv_indev_t *indev, bool en);
/* The device being processed now (NULL outside processing). */
lv_indev_t *lv_indev_get_act(void);
lv_indev_type_t lv_indev_get_type(const lv_indev_t *indev);
/* Forgets the pressed object (of every device for NULL); obj limits it to devices pressing obj. */
void lv_indev_reset(lv_indev_t *indev, lv_obj_t *obj);
void lv_indev_reset_long_press(lv_indev_t *indev);
void lv_indev_get_point(const lv_indev_t *indev, lv_point_t *point);
void lv_indev_get_vect(const lv_indev_t *indev, lv_point_t *point);
void lv_indev_wait_release(lv_indev_t *indev);
lv_obj_t *lv_indev_get_obj_act(void);
lv_timer_t *lv_indev_get_read_timer(lv_disp_t *indev);
/* The topmost clickable object under point in obj's tree, or NULL. */
lv_obj_t *lv_indev_search_obj(lv_obj_t *obj, lv_point_t *point);

#ifdef __cplusplus
}
#endif

#endif /* LV_INDEV_H */
