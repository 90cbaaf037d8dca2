// Flex layout: children in rows or columns with gaps and alignment.
#ifndef LV_FLEX_H
#define LV_FLEX_H

#include "../../core/lv_obj.h"

#ifdef __cplusplus
extern "C" {
#endif

// Declares the values, the start-up call and the style accessors of the flex layout. A flow is a
// bit mask: the column, wrap and reverse bits combine into the eight flows, and a row is simply
// the column bit left clear. The flow, the three placements and the grow factor can each be
// written into a style or set on an object for a selector, and are read back per object and part.
#define LV_FLEX_COLUMN  (1 << 0)
#define LV_FLEX_WRAP    (1 << 2)
#define LV_FLEX_REVERSE (1 << 3)

/* On an item: start a new track with it (wrapping flows only). */
#define LV_OBJ_FLAG_FLEX_IN_NEW_TRACK LV_OBJ_FLAG_LAYOUT_1

typedef enum {
    LV_FLEX_ALIGN_START,
    LV_FLEX_ALIGN_END,
    LV_FLEX_ALIGN_CENTER,
    LV_FLEX_ALIGN_SPACE_EVENLY,
    LV_FLEX_ALIGN_SPACE_AROUND,
    LV_FLEX_ALIGN_SPACE_BETWEEN,
} lv_flex_align_t;

// Row has no bit of its own, so test for it by checking that LV_FLEX_COLUMN is clear; masking with
// LV_FLEX_FLOW_ROW gives 0 for every flow.
typedef enum {
    LV_FLEX_FLOW_ROW = 0x00,
    LV_FLEX_FLOW_COLUMN = LV_FLEX_COLUMN,
    LV_FLEX_FLOW_ROW_WRAP = LV_FLEX_FLOW_ROW | LV_FLEX_WRAP,
    LV_FLEX_FLOW_ROW_REVERSE = LV_FLEX_FLOW_ROW | LV_FLEX_REVERSE,
    LV_FLEX_FLOW_ROW_WRAP_REVERSE = LV_FLEX_FLOW_ROW | LV_FLEX_WRAP | LV_FLEX_REVERSE,
    LV_FLEX_FLOW_COLUMN_WRAP = LV_FLEX_FLOW_COLUMN | LV_FLEX_WRAP,
    LV_FLEX_FLOW_COLUMN_REVERSE = LV_FLEX_FLOW_COLUMN | LV_FLEX_REVERSE,
    // 1 | 4 | 8, so 13.
    LV_FLEX_FLOW_COLUMN_WRAP_REVERSE = LV_FLEX_FLOW_COLUMN | LV_FLEX_WRAP | LV_FLEX_REVERSE,
} lv_flex_flow_t;

/* Layout id of flex, for lv_obj_set_layout. */
extern uint16_t LV_LAYOUT_FLEX;

void lv_flex_init(void);
void lv_obj_set_flex_flow(lv_obj_t *obj, lv_flex_flow_t flow);
/* main_place along the flow, cross_place of items inside their track, track_cross_place of the tracks. */
void lv_obj_set_flex_align(lv_obj_t *obj, lv_flex_align_t main_place, lv_flex_align_t cross_place,
                           lv_flex_align_t track_cross_place);
// grow is 8 bits wide, so a larger number is cut on the way in: 256 arrives as 0.
void lv_obj_set_flex_grow(lv_obj_t *obj, uint8_t grow);

void lv_style_set_flex_flow(lv_style_t *style, lv_flex_flow_t value);
void lv_style_set_flex_main_place(lv_style_t *style, lv_flex_align_t value);
void lv_style_set_flex_cross_place(lv_style_t *style, lv_flex_align_t value);
void lv_style_set_flex_track_place(lv_style_t *style, lv_flex_align_t value);
void lv_style_set_flex_grow(lv_style_t *style, uint8_t value);
// These take the value for one object and selector, while the lv_style_set_ functions above write
// into a style the caller supplies.
void lv_obj_set_style_flex_flow(lv_obj_t *obj, lv_flex_flow_t value, lv_style_selector_t selector);
void lv_obj_set_style_flex_main_place(lv_obj_t *obj, lv_flex_align_t value, lv_style_selector_t selector);
void lv_obj_set_style_flex_cross_place(lv_obj_t *obj, lv_flex_align_t value, lv_style_selector_t selector);
void lv_obj_set_style_flex_track_place(lv_obj_t *obj, lv_flex_align_t value, lv_style_selector_t selector);
void lv_obj_set_style_flex_grow(lv_obj_t *obj, uint8_t value, lv_style_selector_t selector);
lv_flex_flow_t lv_obj_get_style_flex_flow(const lv_obj_t *obj, uint32_t part);
lv_flex_align_t lv_obj_get_style_flex_main_place(const lv_obj_t *obj, uint32_t part);
lv_flex_align_t lv_obj_get_style_flex_cross_place(const lv_obj_t *obj, uint32_t part);
lv_flex_align_t lv_obj_get_style_flex_track_place(const lv_obj_t *obj, uint32_t part);
uint8_t lv_obj_get_style_flex_grow(const lv_obj_t *obj, uint32_t part);

#ifdef __cplusplus
}
#endif

#endif /* LV_FLEX_H */
