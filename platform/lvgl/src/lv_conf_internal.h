// Pulls in the build configuration and fills in a default for every setting
// the library reads that the configuration leaves out.
#ifndef LV_CONF_INTERNAL_H
#define LV_CONF_INTERNAL_H

#include <stdint.h>

#if defined(LV_CONF_INCLUDE_SIMPLE)
#include "lv_conf.h"
#else
#include "../../lv_conf.h"
#endif

#ifndef LV_COLOR_DEPTH
// Gives a setting its default when the build configuration has not defined it. The configuration
// is included first, as lv_conf.h from the include path when LV_CONF_INCLUDE_SIMPLE is defined and
// by relative path otherwise, so its values win. The guards test whether a name is defined, not
// what it holds, so a setting configured as 0 stays 0.
#define LV_COLOR_DEPTH 16
#endif
#ifndef LV_COLOR_16_SWAP
// lv_color.h stops the build with #error unless the depth is 16 and the swap is 0, so these two
// defaults are also the values that compile.
#define LV_COLOR_16_SWAP 0
#endif
#ifndef LV_COLOR_MIX_ROUND_OFS
// Added to a channel sum before it is divided by 255; 128 is about half of that, so mixes round to
// nearest. A sum of 200 gives 328 / 255 = 1 instead of 0.
#define LV_COLOR_MIX_ROUND_OFS 128
#endif
#ifndef LV_DISP_DEF_REFR_PERIOD
#define LV_DISP_DEF_REFR_PERIOD 30
#endif
#ifndef LV_INDEV_DEF_READ_PERIOD
#define LV_INDEV_DEF_READ_PERIOD 30
#endif
#ifndef LV_DPI_DEF
#define LV_DPI_DEF 130
#endif
#ifndef LV_TICK_CUSTOM
#define LV_TICK_CUSTOM 0
#endif
#ifndef LV_USE_LOG
#define LV_USE_LOG 0
#endif
#ifndef LV_LOG_LEVEL
#define LV_LOG_LEVEL 2
#endif
#ifndef LV_LOG_PRINTF
#define LV_LOG_PRINTF 0
#endif
#ifndef LV_USE_ASSERT_NULL
// With 0, LV_ASSERT_NULL expands to nothing and a null pointer goes on into the code after it.
#define LV_USE_ASSERT_NULL 1
#endif
#ifndef LV_USE_ASSERT_MALLOC
#define LV_USE_ASSERT_MALLOC 1
#endif
#ifndef LV_USE_USER_DATA
#define LV_USE_USER_DATA 1
#endif
#ifndef LV_USE_LARGE_COORD
// 0 makes lv_coord_t an int16_t with its type bits at 13 and 14, which limits pixels to
// -8191..8191; 1 makes it an int32_t with those bits at 29 and 30.
#define LV_USE_LARGE_COORD 0
#endif
#ifndef LV_ATTRIBUTE_TICK_INC
#define LV_ATTRIBUTE_TICK_INC
#endif
#ifndef LV_ATTRIBUTE_TIMER_HANDLER
#define LV_ATTRIBUTE_TIMER_HANDLER
#endif
#ifndef LV_ATTRIBUTE_FLUSH_READY
#define LV_ATTRIBUTE_FLUSH_READY
#endif
#ifndef LV_ATTRIBUTE_MEM_ALIGN
#define LV_ATTRIBUTE_MEM_ALIGN
#endif
#ifndef LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_CONST
#endif
#ifndef LV_ATTRIBUTE_FAST_MEM
#define LV_ATTRIBUTE_FAST_MEM
#endif
#ifndef LV_ATTRIBUTE_EXTERN_DATA
#define LV_ATTRIBUTE_EXTERN_DATA
#endif
#ifndef LV_EXPORT_CONST_INT
// Drops int_value and leaves a bare struct declaration that uses up the semicolon after the macro;
// repeating such a declaration is legal.
#define LV_EXPORT_CONST_INT(int_value) struct _silence_gcc_warning
#endif
#ifndef LV_USE_THEME_DEFAULT
#define LV_USE_THEME_DEFAULT 1
#endif
#ifndef LV_THEME_DEFAULT_DARK
#define LV_THEME_DEFAULT_DARK 0
#endif
#ifndef LV_USE_FLEX
#define LV_USE_FLEX 1
#endif
#ifndef LV_USE_GRID
#define LV_USE_GRID 0
#endif
#ifndef LV_USE_LABEL
#define LV_USE_LABEL 1
#endif
#ifndef LV_USE_IMG
#define LV_USE_IMG 1
#endif
#ifndef LV_LABEL_TEXT_SELECTION
#define LV_LABEL_TEXT_SELECTION 0
#endif
#ifndef LV_LABEL_LONG_TXT_HINT
#define LV_LABEL_LONG_TXT_HINT 0
#endif
#ifndef LV_USE_BIDI
#define LV_USE_BIDI 0
#endif
#ifndef LV_TXT_ENC
// Expanded where it is used, so LV_TXT_ENC_UTF8 must be defined there; an #if would take an
// unknown name as 0.
#define LV_TXT_ENC LV_TXT_ENC_UTF8
#endif
#ifndef LV_TXT_BREAK_CHARS
#define LV_TXT_BREAK_CHARS " ,.;:-_"
#endif
#ifndef LV_TXT_LINE_BREAK_LONG_LEN
#define LV_TXT_LINE_BREAK_LONG_LEN 0
#endif
#ifndef LV_TXT_LINE_BREAK_LONG_PRE_MIN_LEN
#define LV_TXT_LINE_BREAK_LONG_PRE_MIN_LEN 3
#endif
#ifndef LV_TXT_LINE_BREAK_LONG_POST_MIN_LEN
#define LV_TXT_LINE_BREAK_LONG_POST_MIN_LEN 3
#endif
#ifndef LV_TXT_COLOR_CMD
#define LV_TXT_COLOR_CMD "#"
#endif
#ifndef LV_IMG_CACHE_DEF_SIZE
#define LV_IMG_CACHE_DEF_SIZE 0
#endif
#ifndef LV_USE_PNG
#define LV_USE_PNG 0
#endif
#ifndef LV_USE_SNAPSHOT
#define LV_USE_SNAPSHOT 0
#endif
#ifndef LV_USE_FS_POSIX
#define LV_USE_FS_POSIX 0
#endif
#ifndef LV_USE_FS_STDIO
#define LV_USE_FS_STDIO 0
#endif
#ifndef LV_FONT_MONTSERRAT_14
#define LV_FONT_MONTSERRAT_14 1
#endif
#ifndef LV_FONT_MONTSERRAT_16
#define LV_FONT_MONTSERRAT_16 0
#endif
#ifndef LV_FONT_DEFAULT
// Goes with LV_FONT_MONTSERRAT_14 being on by default; a configuration that turns that font off
// has to name another one here.
#define LV_FONT_DEFAULT &lv_font_montserrat_14
#endif
#ifndef LV_USE_FONT_PLACEHOLDER
#define LV_USE_FONT_PLACEHOLDER 1
#endif
#ifndef LV_FONT_FMT_TXT_LARGE
#define LV_FONT_FMT_TXT_LARGE 0
#endif
#ifndef LV_USE_FONT_COMPRESSED
#define LV_USE_FONT_COMPRESSED 0
#endif
#ifndef LV_USE_FONT_SUBPX
#define LV_USE_FONT_SUBPX 0
#endif
#ifndef LV_DRAW_COMPLEX
#define LV_DRAW_COMPLEX 1
#endif
/* Rounded-corner shapes kept for reuse. */
#ifndef LV_CIRCLE_CACHE_SIZE
#define LV_CIRCLE_CACHE_SIZE 4
#endif
#ifndef LV_USE_REFR_DEBUG
#define LV_USE_REFR_DEBUG 0
#endif
#ifndef LV_USE_PERF_MONITOR
#define LV_USE_PERF_MONITOR 0
#endif
#ifndef LV_BIG_ENDIAN_SYSTEM
#define LV_BIG_ENDIAN_SYSTEM 0
#endif

/* Invalidated areas remembered per display before the whole screen is redrawn. */
#ifndef LV_INV_BUF_SIZE
#define LV_INV_BUF_SIZE 32
#endif

#endif /* LV_CONF_INTERNAL_H */
