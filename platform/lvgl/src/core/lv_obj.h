// The base object: tree, geometry, flags, states, events, styles and drawing.
#ifndef LV_OBJ_H
#define LV_OBJ_H

#include "../draw/lv_draw.h"
#include "../hal/lv_hal.h"
#include "../lv_conf_internal.h"
#include "../misc/lv_area.h"
#include "../misc/lv_assert.h"
#include "../misc/lv_color.h"
#include "../misc/lv_style.h"
#include "../misc/lv_types.h"
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct _lv_obj_t;
struct _lv_obj_class_t;
struct _lv_event_t;
struct _lv_event_dsc_t;
struct _lv_draw_ctx_t;
struct _lv_obj_spec_attr_t;

/*----------------------------------------------------------------------
 * States and parts
 *--------------------------------------------------------------------*/

enum {
    LV_STATE_DEFAULT = 0x0000,
    LV_STATE_CHECKED = 0x0001,
    LV_STATE_FOCUSED = 0x0002,
    LV_STATE_FOCUS_KEY = 0x0004,
    LV_STATE_EDITED = 0x0008,
    LV_STATE_HOVERED = 0x0010,
    LV_STATE_PRESSED = 0x0020,
    LV_STATE_SCROLLED = 0x0040,
    LV_STATE_DISABLED = 0x0080,

    LV_STATE_USER_1 = 0x1000,
    LV_STATE_USER_2 = 0x2000,
    LV_STATE_USER_3 = 0x4000,
    LV_STATE_USER_4 = 0x8000,

    LV_STATE_ANY = 0xFFFF, /* in selectors: any state */
};
typedef uint16_t lv_state_t;

/* Parts and states are separate unnamed enums, as in LVGL 8.3, so C++20 code that ORs a part with a
 * state gets the same warning it would get there (write such selectors through lv_style_selector_t). */
enum {
    LV_PART_MAIN = 0x000000,
    LV_PART_SCROLLBAR = 0x010000,
    LV_PART_INDICATOR = 0x020000,
    LV_PART_KNOB = 0x030000,
    LV_PART_SELECTED = 0x040000,
    LV_PART_ITEMS = 0x050000,
    LV_PART_TICKS = 0x060000,
    LV_PART_CURSOR = 0x070000,

    LV_PART_CUSTOM_FIRST = 0x080000,

    LV_PART_ANY = 0x0F0000, /* in selectors: any part */
};
typedef uint32_t lv_part_t;

/* A part ORed with a state, e.g. LV_PART_MAIN | LV_STATE_PRESSED. */
typedef uint32_t lv_style_selector_t;

/*----------------------------------------------------------------------
 * Flags
 *--------------------------------------------------------------------*/

enum {
    LV_OBJ_FLAG_HIDDEN = (1L << 0),
    LV_OBJ_FLAG_CLICKABLE = (1L << 1),
    LV_OBJ_FLAG_CLICK_FOCUSABLE = (1L << 2),
    LV_OBJ_FLAG_CHECKABLE = (1L << 3),
    LV_OBJ_FLAG_SCROLLABLE = (1L << 4),
    LV_OBJ_FLAG_SCROLL_ELASTIC = (1L << 5),
    LV_OBJ_FLAG_SCROLL_MOMENTUM = (1L << 6),
    LV_OBJ_FLAG_SCROLL_ONE = (1L << 7),
    LV_OBJ_FLAG_SCROLL_CHAIN_HOR = (1L << 8),
    LV_OBJ_FLAG_SCROLL_CHAIN_VER = (1L << 9),
    LV_OBJ_FLAG_SCROLL_CHAIN = (LV_OBJ_FLAG_SCROLL_CHAIN_HOR | LV_OBJ_FLAG_SCROLL_CHAIN_VER),
    LV_OBJ_FLAG_SCROLL_ON_FOCUS = (1L << 10),
    LV_OBJ_FLAG_SCROLL_WITH_ARROW = (1L << 11),
    LV_OBJ_FLAG_SNAPPABLE = (1L << 12),
    LV_OBJ_FLAG_PRESS_LOCK = (1L << 13),
    LV_OBJ_FLAG_EVENT_BUBBLE = (1L << 14),
    LV_OBJ_FLAG_GESTURE_BUBBLE = (1L << 15),
    LV_OBJ_FLAG_ADV_HITTEST = (1L << 16),
    LV_OBJ_FLAG_IGNORE_LAYOUT = (1L << 17),
    LV_OBJ_FLAG_FLOATING = (1L << 18),
    LV_OBJ_FLAG_OVERFLOW_VISIBLE = (1L << 19),

    LV_OBJ_FLAG_LAYOUT_1 = (1L << 23),
    LV_OBJ_FLAG_LAYOUT_2 = (1L << 24),

    LV_OBJ_FLAG_WIDGET_1 = (1L << 25),
    LV_OBJ_FLAG_WIDGET_2 = (1L << 26),
    LV_OBJ_FLAG_USER_1 = (1L << 27),
    LV_OBJ_FLAG_USER_2 = (1L << 28),
    LV_OBJ_FLAG_USER_3 = (1L << 29),
    LV_OBJ_FLAG_USER_4 = (1L << 30),
};
typedef uint32_t lv_obj_flag_t;

/*----------------------------------------------------------------------
 * Events
 *--------------------------------------------------------------------*/

typedef enum {
    LV_EVENT_ALL = 0,

    /* Input device events */
    LV_EVENT_PRESSED,
    LV_EVENT_PRESSING,
    LV_EVENT_PRESS_LOST,
    LV_EVENT_SHORT_CLICKED,
    LV_EVENT_LONG_PRESSED,
    LV_EVENT_LONG_PRESSED_REPEAT,
    LV_EVENT_CLICKED,
    LV_EVENT_RELEASED,
    LV_EVENT_SCROLL_BEGIN,
    LV_EVENT_SCROLL_END,
    LV_EVENT_SCROLL,
    LV_EVENT_GESTURE,
    LV_EVENT_KEY,
    LV_EVENT_FOCUSED,
    LV_EVENT_DEFOCUSED,
    LV_EVENT_LEAVE,
    LV_EVENT_HIT_TEST,

    /* Drawing events */
    LV_EVENT_COVER_CHECK,
    LV_EVENT_REFR_EXT_DRAW_SIZE,
    LV_EVENT_DRAW_MAIN_BEGIN,
    LV_EVENT_DRAW_MAIN,
    LV_EVENT_DRAW_MAIN_END,
    LV_EVENT_DRAW_POST_BEGIN,
    LV_EVENT_DRAW_POST,
    LV_EVENT_DRAW_POST_END,
    LV_EVENT_DRAW_PART_BEGIN,
    LV_EVENT_DRAW_PART_END,

    /* Special events */
    LV_EVENT_VALUE_CHANGED,
    LV_EVENT_INSERT,
    LV_EVENT_REFRESH,
    LV_EVENT_READY,
    LV_EVENT_CANCEL,

    /* Other events */
    LV_EVENT_DELETE,
    LV_EVENT_CHILD_CHANGED,
    LV_EVENT_CHILD_CREATED,
    LV_EVENT_CHILD_DELETED,
    LV_EVENT_SCREEN_UNLOAD_START,
    LV_EVENT_SCREEN_LOAD_START,
    LV_EVENT_SCREEN_LOADED,
    LV_EVENT_SCREEN_UNLOADED,
    LV_EVENT_SIZE_CHANGED,
    LV_EVENT_STYLE_CHANGED,
    LV_EVENT_LAYOUT_CHANGED,
    LV_EVENT_GET_SELF_SIZE,

    _LV_EVENT_LAST,

    /* ORed into a filter: the callback runs before the class handler */
    LV_EVENT_PREPROCESS = 0x80,
} lv_event_code_t;

typedef struct _lv_event_t {
    struct _lv_obj_t *target;
    struct _lv_obj_t *current_target;
    lv_event_code_t code;
    void *user_data;
    void *param;
    struct _lv_event_t *prev;
    uint8_t deleted : 1;
    uint8_t stop_processing : 1;
    uint8_t stop_bubbling : 1;
} lv_event_t;

typedef void (*lv_event_cb_t)(lv_event_t *e);

typedef enum {
    LV_COVER_RES_COVER = 0,
    LV_COVER_RES_NOT_COVER = 1,
    LV_COVER_RES_MASKED = 2,
} lv_cover_res_t;

/* Parameter of LV_EVENT_COVER_CHECK. */
typedef struct {
    lv_cover_res_t res;
    const lv_area_t *area;
} lv_cover_check_info_t;

/* Parameter of LV_EVENT_HIT_TEST. */
typedef struct {
    const lv_point_t *point;
    bool res;
} lv_hit_test_info_t;

/*----------------------------------------------------------------------
 * Classes and the object
 *--------------------------------------------------------------------*/

typedef enum {
    LV_OBJ_CLASS_EDITABLE_INHERIT,
    LV_OBJ_CLASS_EDITABLE_TRUE,
    LV_OBJ_CLASS_EDITABLE_FALSE,
} lv_obj_class_editable_t;

typedef enum {
    LV_OBJ_CLASS_GROUP_DEF_INHERIT,
    LV_OBJ_CLASS_GROUP_DEF_TRUE,
    LV_OBJ_CLASS_GROUP_DEF_FALSE,
} lv_obj_class_group_def_t;

/* What an object type adds to its base type. */
typedef struct _lv_obj_class_t {
    const struct _lv_obj_class_t *base_class;
    void (*constructor_cb)(const struct _lv_obj_class_t *class_p, struct _lv_obj_t *obj);
    void (*destructor_cb)(const struct _lv_obj_class_t *class_p, struct _lv_obj_t *obj);
    void *user_data;
    void (*event_cb)(const struct _lv_obj_class_t *class_p, struct _lv_event_t *e);
    lv_coord_t width_def;
    lv_coord_t height_def;
    uint32_t editable : 2;
    uint32_t group_def : 2;
    uint32_t instance_size : 16;
} lv_obj_class_t;

typedef struct _lv_obj_t {
    const lv_obj_class_t *class_p;
    struct _lv_obj_t *parent;
    struct _lv_obj_spec_attr_t *spec_attr; /* children, event callbacks and styles */
    void *user_data;
    lv_area_t coords;
    lv_obj_flag_t flags;
    lv_state_t state;
    uint16_t layout_inv : 1;
    uint16_t scr_layout_inv : 1;
    uint16_t skip_trans : 1;
    uint16_t h_layout : 1;
    uint16_t w_layout : 1;
    uint16_t being_deleted : 1;
    lv_coord_t ext_draw_size;
} lv_obj_t;

extern const lv_obj_class_t lv_obj_class;

/* Sets up the library; call once before anything else. */
void lv_init(void);
void lv_deinit(void);
bool lv_is_initialized(void);

/* A plain object under parent; a NULL parent makes a screen of the default display. */
lv_obj_t *lv_obj_create(lv_obj_t *parent);

/* Objects of a class: create, then initialise. */
lv_obj_t *lv_obj_class_create_obj(const lv_obj_class_t *class_p, lv_obj_t *parent);
void lv_obj_class_init_obj(lv_obj_t *obj);
bool lv_obj_is_editable(lv_obj_t *obj);
bool lv_obj_is_group_def(lv_obj_t *obj);

/*----------------------------------------------------------------------
 * Tree
 *--------------------------------------------------------------------*/

/* Deletes the object and its children (LV_EVENT_DELETE is sent to each). */
void lv_obj_del(lv_obj_t *obj);
/* Deletes the children only. */
void lv_obj_clean(lv_obj_t *obj);
/* Deletes the object on the next lv_timer_handler. */
void lv_obj_del_async(lv_obj_t *obj);
void lv_obj_del_delayed(lv_obj_t *obj, uint32_t delay_ms);
void lv_obj_set_parent(lv_obj_t *obj, lv_obj_t *parent);
void lv_obj_swap(lv_obj_t *obj1, lv_obj_t *obj2);
void lv_obj_move_to_index(lv_obj_t *obj, int32_t index);
lv_obj_t *lv_obj_get_screen(const lv_obj_t *obj);
lv_disp_t *lv_obj_get_disp(const lv_obj_t *obj);
lv_obj_t *lv_obj_get_parent(const lv_obj_t *obj);
/* The id-th child; a negative id counts from the end (-1 is the last). */
lv_obj_t *lv_obj_get_child(const lv_obj_t *obj, int32_t id);
uint32_t lv_obj_get_child_cnt(const lv_obj_t *obj);
uint32_t lv_obj_get_index(const lv_obj_t *obj);
bool lv_obj_is_valid(const lv_obj_t *obj);

static inline void lv_obj_move_foreground(lv_obj_t *obj)
{
    lv_obj_move_to_index(obj, -1);
}

static inline void lv_obj_move_background(lv_obj_t *obj)
{
    lv_obj_move_to_index(obj, 0);
}

/*----------------------------------------------------------------------
 * Flags, states, user data
 *--------------------------------------------------------------------*/

void lv_obj_add_flag(lv_obj_t *obj, lv_obj_flag_t f);
void lv_obj_clear_flag(lv_obj_t *obj, lv_obj_flag_t f);
/* Whether every flag of f is set. */
bool lv_obj_has_flag(const lv_obj_t *obj, lv_obj_flag_t f);
/* Whether any flag of f is set. */
bool lv_obj_has_flag_any(const lv_obj_t *obj, lv_obj_flag_t f);
void lv_obj_add_state(lv_obj_t *obj, lv_state_t state);
void lv_obj_clear_state(lv_obj_t *obj, lv_state_t state);
lv_state_t lv_obj_get_state(const lv_obj_t *obj);
bool lv_obj_has_state(const lv_obj_t *obj, lv_state_t state);
bool lv_obj_check_type(const lv_obj_t *obj, const lv_obj_class_t *class_p);
bool lv_obj_has_class(const lv_obj_t *obj, const lv_obj_class_t *class_p);
const lv_obj_class_t *lv_obj_get_class(const lv_obj_t *obj);

static inline void lv_obj_set_user_data(lv_obj_t *obj, void *user_data)
{
    obj->user_data = user_data;
}

static inline void *lv_obj_get_user_data(lv_obj_t *obj)
{
    return obj->user_data;
}

/*----------------------------------------------------------------------
 * Events
 *--------------------------------------------------------------------*/

/* Sends an event to obj; LV_RES_INV when obj was deleted meanwhile. */
lv_res_t lv_event_send(lv_obj_t *obj, lv_event_code_t event_code, void *param);
/* Runs the handler of the class above class_p (the object's own class for NULL). */
lv_res_t lv_obj_event_base(const lv_obj_class_t *class_p, lv_event_t *e);
struct _lv_event_dsc_t *lv_obj_add_event_cb(lv_obj_t *obj, lv_event_cb_t event_cb, lv_event_code_t filter,
                                            void *user_data);
bool lv_obj_remove_event_cb(lv_obj_t *obj, lv_event_cb_t event_cb);
bool lv_obj_remove_event_cb_with_user_data(lv_obj_t *obj, lv_event_cb_t event_cb, const void *user_data);
bool lv_obj_remove_event_dsc(lv_obj_t *obj, struct _lv_event_dsc_t *event_dsc);
void *lv_obj_get_event_user_data(lv_obj_t *obj, lv_event_cb_t event_cb);
lv_obj_t *lv_event_get_target(lv_event_t *e);
lv_obj_t *lv_event_get_current_target(lv_event_t *e);
lv_event_code_t lv_event_get_code(lv_event_t *e);
void *lv_event_get_param(lv_event_t *e);
void *lv_event_get_user_data(lv_event_t *e);
void lv_event_stop_bubbling(lv_event_t *e);
void lv_event_stop_processing(lv_event_t *e);
uint32_t lv_event_register_id(void);
lv_indev_t *lv_event_get_indev(lv_event_t *e);
struct _lv_draw_ctx_t *lv_event_get_draw_ctx(lv_event_t *e);
const lv_area_t *lv_event_get_old_size(lv_event_t *e);
void lv_event_set_ext_draw_size(lv_event_t *e, lv_coord_t size);
lv_point_t *lv_event_get_self_size_info(lv_event_t *e);
lv_hit_test_info_t *lv_event_get_hit_test_info(lv_event_t *e);
const lv_area_t *lv_event_get_cover_area(lv_event_t *e);
void lv_event_set_cover_res(lv_event_t *e, lv_cover_res_t res);

/*----------------------------------------------------------------------
 * Position and size
 *--------------------------------------------------------------------*/

void lv_obj_set_pos(lv_obj_t *obj, lv_coord_t x, lv_coord_t y);
void lv_obj_set_x(lv_obj_t *obj, lv_coord_t x);
void lv_obj_set_y(lv_obj_t *obj, lv_coord_t y);
void lv_obj_set_size(lv_obj_t *obj, lv_coord_t w, lv_coord_t h);
bool lv_obj_refr_size(lv_obj_t *obj);
void lv_obj_set_width(lv_obj_t *obj, lv_coord_t w);
void lv_obj_set_height(lv_obj_t *obj, lv_coord_t h);
void lv_obj_set_content_width(lv_obj_t *obj, lv_coord_t w);
void lv_obj_set_content_height(lv_obj_t *obj, lv_coord_t h);
void lv_obj_set_layout(lv_obj_t *obj, uint32_t layout);
bool lv_obj_is_layout_positioned(const lv_obj_t *obj);
void lv_obj_mark_layout_as_dirty(lv_obj_t *obj);
/* Computes every pending size and position of the object's screen now. */
void lv_obj_update_layout(const lv_obj_t *obj);
void lv_obj_set_align(lv_obj_t *obj, lv_align_t align);
/* Aligns to the parent: sets the align, x and y styles. */
void lv_obj_align(lv_obj_t *obj, lv_align_t align, lv_coord_t x_ofs, lv_coord_t y_ofs);
/* Places the object next to or inside base (the parent for NULL) once, now. */
void lv_obj_align_to(lv_obj_t *obj, const lv_obj_t *base, lv_align_t align, lv_coord_t x_ofs,
                     lv_coord_t y_ofs);

static inline void lv_obj_center(lv_obj_t *obj)
{
    lv_obj_align(obj, LV_ALIGN_CENTER, 0, 0);
}

void lv_obj_get_coords(const lv_obj_t *obj, lv_area_t *coords);
lv_coord_t lv_obj_get_x(const lv_obj_t *obj);
lv_coord_t lv_obj_get_x2(const lv_obj_t *obj);
lv_coord_t lv_obj_get_y(const lv_obj_t *obj);
lv_coord_t lv_obj_get_y2(const lv_obj_t *obj);
lv_coord_t lv_obj_get_x_aligned(const lv_obj_t *obj);
lv_coord_t lv_obj_get_y_aligned(const lv_obj_t *obj);
lv_coord_t lv_obj_get_width(const lv_obj_t *obj);
lv_coord_t lv_obj_get_height(const lv_obj_t *obj);
lv_coord_t lv_obj_get_content_width(const lv_obj_t *obj);
lv_coord_t lv_obj_get_content_height(const lv_obj_t *obj);
void lv_obj_get_content_coords(const lv_obj_t *obj, lv_area_t *area);
lv_coord_t lv_obj_get_self_width(const lv_obj_t *obj);
lv_coord_t lv_obj_get_self_height(const lv_obj_t *obj);
/* Asks the object for its content size again; true when it changed. */
bool lv_obj_refresh_self_size(lv_obj_t *obj);
void lv_obj_refr_pos(lv_obj_t *obj);
void lv_obj_move_to(lv_obj_t *obj, lv_coord_t x, lv_coord_t y);
void lv_obj_move_children_by(lv_obj_t *obj, lv_coord_t x_diff, lv_coord_t y_diff, bool ignore_floating);
void lv_obj_invalidate_area(const lv_obj_t *obj, const lv_area_t *area);
void lv_obj_invalidate(const lv_obj_t *obj);
/* Clips area to the object and its ancestors; false when nothing is left on screen. */
bool lv_obj_area_is_visible(const lv_obj_t *obj, lv_area_t *area);
bool lv_obj_is_visible(const lv_obj_t *obj);
void lv_obj_set_ext_click_area(lv_obj_t *obj, lv_coord_t size);
void lv_obj_get_click_area(const lv_obj_t *obj, lv_area_t *area);
bool lv_obj_hit_test(lv_obj_t *obj, const lv_point_t *point);
lv_coord_t lv_clamp_width(lv_coord_t width, lv_coord_t min_width, lv_coord_t max_width, lv_coord_t ref_width);
lv_coord_t lv_clamp_height(lv_coord_t height, lv_coord_t min_height, lv_coord_t max_height,
                           lv_coord_t ref_height);

/*----------------------------------------------------------------------
 * Scrolling (objects never scroll in this build; the calls keep the API)
 *--------------------------------------------------------------------*/

enum {
    LV_SCROLLBAR_MODE_OFF,
    LV_SCROLLBAR_MODE_ON,
    LV_SCROLLBAR_MODE_ACTIVE,
    LV_SCROLLBAR_MODE_AUTO,
};
typedef uint8_t lv_scrollbar_mode_t;

void lv_obj_set_scrollbar_mode(lv_obj_t *obj, lv_scrollbar_mode_t mode);
void lv_obj_set_scroll_dir(lv_obj_t *obj, lv_dir_t dir);
lv_coord_t lv_obj_get_scroll_x(const lv_obj_t *obj);
lv_coord_t lv_obj_get_scroll_y(const lv_obj_t *obj);
lv_coord_t lv_obj_get_scroll_top(lv_obj_t *obj);
lv_coord_t lv_obj_get_scroll_left(lv_obj_t *obj);

/*----------------------------------------------------------------------
 * Styles of objects
 *--------------------------------------------------------------------*/

/* Adds style for the parts and states of selector; styles added later win. */
void lv_obj_add_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector);
/* Removes style (every style for NULL) added with a matching selector;
 * LV_PART_ANY and LV_STATE_ANY match any part and state. Local styles go too. */
void lv_obj_remove_style(lv_obj_t *obj, lv_style_t *style, lv_style_selector_t selector);

static inline void lv_obj_remove_style_all(lv_obj_t *obj)
{
    lv_obj_remove_style(obj, NULL, (lv_style_selector_t)LV_PART_ANY | (lv_style_selector_t)LV_STATE_ANY);
}

void lv_obj_report_style_change(lv_style_t *style);
void lv_obj_refresh_style(lv_obj_t *obj, lv_style_selector_t selector, lv_style_prop_t prop);
void lv_obj_enable_style_refresh(bool en);
/* The value of prop for part of obj after the cascade (local, added, theme, inherited, default). */
lv_style_value_t lv_obj_get_style_prop(const lv_obj_t *obj, lv_part_t part, lv_style_prop_t prop);
void lv_obj_set_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_value_t value,
                                 lv_style_selector_t selector);
lv_res_t lv_obj_get_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_value_t *value,
                                     lv_style_selector_t selector);
bool lv_obj_remove_local_style_prop(lv_obj_t *obj, lv_style_prop_t prop, lv_style_selector_t selector);
lv_opa_t lv_obj_get_style_opa_recursive(const lv_obj_t *obj, lv_part_t part);

static inline lv_state_t lv_obj_style_get_selector_state(lv_style_selector_t selector)
{
    return (lv_state_t)(selector & 0xFFFF);
}

static inline lv_part_t lv_obj_style_get_selector_part(lv_style_selector_t selector)
{
    return selector & 0xFF0000;
}

void lv_obj_set_style_pad_all(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector);
void lv_obj_set_style_pad_hor(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector);
void lv_obj_set_style_pad_ver(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector);
void lv_obj_set_style_pad_gap(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector);
void lv_obj_set_style_size(lv_obj_t *obj, lv_coord_t value, lv_style_selector_t selector);

lv_text_align_t lv_obj_calculate_style_text_align(const lv_obj_t *obj, lv_part_t part, const char *txt);

#include "lv_obj_style_gen.h"

/*----------------------------------------------------------------------
 * Drawing
 *--------------------------------------------------------------------*/

/* Fill draw descriptors from the object's styles of part. */
void lv_obj_init_draw_rect_dsc(lv_obj_t *obj, uint32_t part, lv_draw_rect_dsc_t *draw_dsc);
void lv_obj_init_draw_label_dsc(lv_obj_t *obj, uint32_t part, lv_draw_label_dsc_t *draw_dsc);
void lv_obj_init_draw_img_dsc(lv_obj_t *obj, uint32_t part, lv_draw_img_dsc_t *draw_dsc);
lv_coord_t lv_obj_calculate_ext_draw_size(lv_obj_t *obj, uint32_t part);
void lv_obj_refresh_ext_draw_size(lv_obj_t *obj);
lv_coord_t _lv_obj_get_ext_draw_size(const lv_obj_t *obj);

#ifdef __cplusplus
}
#endif

#include "lv_disp.h"
#include "lv_indev.h"
#include "lv_theme.h"

#endif /* LV_OBJ_H */
