// Styles: sets of property values that objects take in their parts and states.
#ifndef LV_STYLE_H
#define LV_STYLE_H

#include "../font/lv_font.h"
#include "../lv_conf_internal.h"
#include "lv_area.h"
#include "lv_bidi.h"
#include "lv_color.h"
#include "lv_txt.h"
#include "lv_types.h"
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef LV_GRADIENT_MAX_STOPS
// Defines the data model of styles: numbered property ids, a union that holds any property's
// value, and a style that owns a heap array of such pairs. Values enter through lv_style_set_prop,
// directly or by way of typed setters and the inline helpers that set several related properties
// at once. Reading goes through lv_style_get_prop, with lv_style_prop_get_default supplying the
// value when nothing is set. The union carries no tag, so writer and reader must agree on the
// member from the property id alone.
#define LV_GRADIENT_MAX_STOPS 2
#endif

/* Zoom of pictures: 256 is the original size. */
#ifndef LV_IMG_ZOOM_NONE
#define LV_IMG_ZOOM_NONE 256
#endif

/* Flags that tell what a change of a property affects. */
#define LV_STYLE_PROP_FLAG_NONE          (0)
// One bit per effect, so they can be combined with | and tested with &, and together fit the
// uint8_t that the lookup returns.
#define LV_STYLE_PROP_INHERIT            (1 << 0)
#define LV_STYLE_PROP_EXT_DRAW           (1 << 1)
#define LV_STYLE_PROP_LAYOUT_REFR        (1 << 2)
#define LV_STYLE_PROP_PARENT_LAYOUT_REFR (1 << 3)
#define LV_STYLE_PROP_LAYER_REFR         (1 << 4)
// Must cover each flag bit: 1 + 2 + 4 + 8 + 16 = 31 = 0x1F. Widen it when a flag is added.
#define LV_STYLE_PROP_FLAG_ALL           (0x1F)

// NORMAL has to stay 0, because the default for LV_STYLE_BLEND_MODE is the zeroed value.
enum {
    LV_BLEND_MODE_NORMAL,
    LV_BLEND_MODE_ADDITIVE,
    LV_BLEND_MODE_SUBTRACTIVE,
    LV_BLEND_MODE_MULTIPLY,
    LV_BLEND_MODE_REPLACE,
};
typedef uint8_t lv_blend_mode_t;

// Bits that can be combined: underline with strikethrough is 0x03.
enum {
    LV_TEXT_DECOR_NONE = 0x00,
    LV_TEXT_DECOR_UNDERLINE = 0x01,
    LV_TEXT_DECOR_STRIKETHROUGH = 0x02,
};
typedef uint8_t lv_text_decor_t;

// One bit per side; FULL is the four sides together, 1 + 2 + 4 + 8 = 0x0F. INTERNAL is a separate
// bit that FULL does not include, so test it on its own.
enum {
    LV_BORDER_SIDE_NONE = 0x00,
    LV_BORDER_SIDE_BOTTOM = 0x01,
    LV_BORDER_SIDE_TOP = 0x02,
    LV_BORDER_SIDE_LEFT = 0x04,
    LV_BORDER_SIDE_RIGHT = 0x08,
    LV_BORDER_SIDE_FULL = 0x0F,
    LV_BORDER_SIDE_INTERNAL = 0x10,
};
typedef uint8_t lv_border_side_t;

// NONE is 0 and thereby also the default of LV_STYLE_BG_GRAD_DIR: no gradient unless a style asks
// for one.
enum {
    LV_GRAD_DIR_NONE,
    LV_GRAD_DIR_VER,
    LV_GRAD_DIR_HOR,
};
typedef uint8_t lv_grad_dir_t;

// As with the gradient direction, the zero entry doubles as the property's default.
enum {
    LV_DITHER_NONE,
    LV_DITHER_ORDERED,
    LV_DITHER_ERR_DIFF,
};
typedef uint8_t lv_dither_mode_t;

typedef struct {
    lv_color_t color;
    uint8_t frac; /* 0..255 along the gradient */
} lv_gradient_stop_t;

typedef struct {
    // The array length is part of the struct's layout, so code that shares this type must be built
    // with the same LV_GRADIENT_MAX_STOPS.
    lv_gradient_stop_t stops[LV_GRADIENT_MAX_STOPS];
    uint8_t stops_count;
    // Three bits hold 0 to 7, enough for the directions and dither modes above; an enum value of 8
    // or more would be cut off.
    lv_grad_dir_t dir : 3;
    lv_dither_mode_t dither : 3;
} lv_grad_dsc_t;

/* The value of one property: a number, a pointer or a colour as the property needs. */
typedef union {
    // Also carries coordinates, opacities, enums and bools, widened to 32 bits.
    int32_t num;
    // Not owned: resetting a style frees the array of entries, not what they point to.
    const void *ptr;
    lv_color_t color;
} lv_style_value_t;

/* Property identifiers, with the names the library has always used. */
typedef enum {
    // Reserved as "no property"; lv_style_set_prop ignores it.
    LV_STYLE_PROP_INV = 0,

    LV_STYLE_WIDTH = 1,
    LV_STYLE_MIN_WIDTH = 2,
    LV_STYLE_MAX_WIDTH = 3,
    LV_STYLE_HEIGHT = 4,
    LV_STYLE_MIN_HEIGHT = 5,
    LV_STYLE_MAX_HEIGHT = 6,
    LV_STYLE_X = 7,
    LV_STYLE_Y = 8,
    LV_STYLE_ALIGN = 9,
    LV_STYLE_TRANSFORM_WIDTH = 10,
    LV_STYLE_TRANSFORM_HEIGHT = 11,
    LV_STYLE_TRANSLATE_X = 12,
    LV_STYLE_TRANSLATE_Y = 13,
    LV_STYLE_TRANSFORM_ZOOM = 14,
    LV_STYLE_TRANSFORM_ANGLE = 15,
    LV_STYLE_TRANSFORM_PIVOT_X = 16,
    LV_STYLE_TRANSFORM_PIVOT_Y = 17,

    LV_STYLE_PAD_TOP = 18,
    LV_STYLE_PAD_BOTTOM = 19,
    LV_STYLE_PAD_LEFT = 20,
    LV_STYLE_PAD_RIGHT = 21,
    LV_STYLE_PAD_ROW = 22,
    LV_STYLE_PAD_COLUMN = 23,

    // The numbering has gaps, here from 23 to 32, so do not assume that each number up to the last
    // one is a property. Storage searches by id and is not affected by gaps.
    LV_STYLE_BG_COLOR = 32,
    LV_STYLE_BG_OPA = 33,
    LV_STYLE_BG_GRAD_COLOR = 34,
    LV_STYLE_BG_GRAD_DIR = 35,
    LV_STYLE_BG_MAIN_STOP = 36,
    LV_STYLE_BG_GRAD_STOP = 37,
    LV_STYLE_BG_GRAD = 38,
    LV_STYLE_BG_DITHER_MODE = 39,
    LV_STYLE_BG_IMG_SRC = 40,
    LV_STYLE_BG_IMG_OPA = 41,
    LV_STYLE_BG_IMG_RECOLOR = 42,
    LV_STYLE_BG_IMG_RECOLOR_OPA = 43,
    LV_STYLE_BG_IMG_TILED = 44,

    LV_STYLE_BORDER_COLOR = 48,
    LV_STYLE_BORDER_OPA = 49,
    LV_STYLE_BORDER_WIDTH = 50,
    LV_STYLE_BORDER_SIDE = 51,
    LV_STYLE_BORDER_POST = 52,
    LV_STYLE_OUTLINE_WIDTH = 53,
    LV_STYLE_OUTLINE_COLOR = 54,
    LV_STYLE_OUTLINE_OPA = 55,
    LV_STYLE_OUTLINE_PAD = 56,

    LV_STYLE_SHADOW_WIDTH = 64,
    LV_STYLE_SHADOW_OFS_X = 65,
    LV_STYLE_SHADOW_OFS_Y = 66,
    LV_STYLE_SHADOW_SPREAD = 67,
    LV_STYLE_SHADOW_COLOR = 68,
    LV_STYLE_SHADOW_OPA = 69,
    LV_STYLE_IMG_OPA = 70,
    LV_STYLE_IMG_RECOLOR = 71,
    LV_STYLE_IMG_RECOLOR_OPA = 72,
    LV_STYLE_LINE_WIDTH = 73,
    LV_STYLE_LINE_DASH_WIDTH = 74,
    LV_STYLE_LINE_DASH_GAP = 75,
    LV_STYLE_LINE_ROUNDED = 76,
    LV_STYLE_LINE_COLOR = 77,
    LV_STYLE_LINE_OPA = 78,

    LV_STYLE_ARC_WIDTH = 80,
    LV_STYLE_ARC_ROUNDED = 81,
    LV_STYLE_ARC_COLOR = 82,
    LV_STYLE_ARC_OPA = 83,
    LV_STYLE_ARC_IMG_SRC = 84,
    LV_STYLE_TEXT_COLOR = 85,
    LV_STYLE_TEXT_OPA = 86,
    LV_STYLE_TEXT_FONT = 87,
    LV_STYLE_TEXT_LETTER_SPACE = 88,
    LV_STYLE_TEXT_LINE_SPACE = 89,
    LV_STYLE_TEXT_DECOR = 90,
    LV_STYLE_TEXT_ALIGN = 91,

    LV_STYLE_RADIUS = 96,
    LV_STYLE_CLIP_CORNER = 97,
    LV_STYLE_OPA = 98,
    LV_STYLE_COLOR_FILTER_DSC = 99,
    LV_STYLE_COLOR_FILTER_OPA = 100,
    LV_STYLE_ANIM = 101,
    LV_STYLE_ANIM_TIME = 102,
    LV_STYLE_ANIM_SPEED = 103,
    LV_STYLE_TRANSITION = 104,
    LV_STYLE_BLEND_MODE = 105,
    LV_STYLE_LAYOUT = 106,
    LV_STYLE_BASE_DIR = 107,

    LV_STYLE_FLEX_FLOW = 112,
    LV_STYLE_FLEX_MAIN_PLACE = 113,
    LV_STYLE_FLEX_CROSS_PLACE = 114,
    LV_STYLE_FLEX_TRACK_PLACE = 115,
    LV_STYLE_FLEX_GROW = 116,

    _LV_STYLE_LAST_BUILT_IN_PROP = 127,
    // A count, not a property: 127 + 1 = 128, enough for a table indexed by any built-in id.
    _LV_STYLE_NUM_BUILT_IN_PROPS = _LV_STYLE_LAST_BUILT_IN_PROP + 1,

    // Wildcard for flag lookups, far outside the built-in range; it cannot be stored in a style.
    LV_STYLE_PROP_ANY = 0xFFFF,
} lv_style_prop_t;

/* One property and its value. */
typedef struct {
    lv_style_prop_t prop;
    lv_style_value_t value;
} lv_style_const_prop_t;

/* A style. Set it up with lv_style_init before use; lv_style_reset frees its values. */
typedef struct {
    // Owned by the style and null until the first property is set. A plain struct copy shares this
    // array, so resetting both copies would free it twice.
    lv_style_const_prop_t *props;
    // Entries in use, at the front of the array; those beyond it hold no meaningful data.
    uint16_t prop_cnt;
    // Entries allocated; prop_cnt never exceeds it.
    uint16_t capacity;
} lv_style_t;

void lv_style_init(lv_style_t *style);
/* Frees the values and empties the style. */
void lv_style_reset(lv_style_t *style);
// Replaces the value if the property is already set. Nothing is returned, so a caller that must
// know whether memory ran out has to read the property back.
void lv_style_set_prop(lv_style_t *style, lv_style_prop_t prop, lv_style_value_t value);
/* Returns LV_RES_OK and the value when the style sets the property. */
lv_res_t lv_style_get_prop(const lv_style_t *style, lv_style_prop_t prop, lv_style_value_t *value);
/* Returns true when the property was set and is now removed. */
bool lv_style_remove_prop(lv_style_t *style, lv_style_prop_t prop);
bool lv_style_is_empty(const lv_style_t *style);
/* What a change of prop affects (LV_STYLE_PROP_INHERIT, ..._EXT_DRAW, ..._LAYOUT_REFR, ...). */
uint8_t _lv_style_prop_lookup_flags(lv_style_prop_t prop);
/* The value an object has for prop when no style sets it. */
lv_style_value_t lv_style_prop_get_default(lv_style_prop_t prop);

// Forwards to the ordinary lookup, so results and the untouched value on a miss are the same.
static inline lv_res_t lv_style_get_prop_inlined(const lv_style_t *style, lv_style_prop_t prop,
                                                 lv_style_value_t *value)
{
    return lv_style_get_prop(style, prop, value);
}

// Writes one value to both width and height: 40 gives a 40 by 40 square. The two are separate
// properties afterwards, and either can be changed or removed alone.
static inline void lv_style_set_size(lv_style_t *style, lv_coord_t value)
{
    lv_style_value_t v;
    v.num = value;
    lv_style_set_prop(style, LV_STYLE_WIDTH, v);
    lv_style_set_prop(style, LV_STYLE_HEIGHT, v);
}

// Covers the four edges only; the gaps between rows and columns are left to lv_style_set_pad_gap.
static inline void lv_style_set_pad_all(lv_style_t *style, lv_coord_t value)
{
    lv_style_value_t v;
    v.num = value;
    lv_style_set_prop(style, LV_STYLE_PAD_LEFT, v);
    lv_style_set_prop(style, LV_STYLE_PAD_RIGHT, v);
    lv_style_set_prop(style, LV_STYLE_PAD_TOP, v);
    lv_style_set_prop(style, LV_STYLE_PAD_BOTTOM, v);
}

// Top and bottom keep what they had, so this can follow lv_style_set_pad_all to override just the
// sides.
static inline void lv_style_set_pad_hor(lv_style_t *style, lv_coord_t value)
{
    lv_style_value_t v;
    v.num = value;
    lv_style_set_prop(style, LV_STYLE_PAD_LEFT, v);
    lv_style_set_prop(style, LV_STYLE_PAD_RIGHT, v);
}

// The counterpart for top and bottom; left and right are not touched.
static inline void lv_style_set_pad_ver(lv_style_t *style, lv_coord_t value)
{
    lv_style_value_t v;
    v.num = value;
    lv_style_set_prop(style, LV_STYLE_PAD_TOP, v);
    lv_style_set_prop(style, LV_STYLE_PAD_BOTTOM, v);
}

// Sets the spacing between rows and between columns, independent of the edge padding.
static inline void lv_style_set_pad_gap(lv_style_t *style, lv_coord_t value)
{
    lv_style_value_t v;
    v.num = value;
    lv_style_set_prop(style, LV_STYLE_PAD_ROW, v);
    lv_style_set_prop(style, LV_STYLE_PAD_COLUMN, v);
}

#include "lv_style_gen.h"

#ifdef __cplusplus
}
#endif

#endif /* LV_STYLE_H */
