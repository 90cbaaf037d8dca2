// Build configuration of the graphics library for the dash camera's display:
// 320 x 172 RGB565 LCD, one pointer input, pictures from the asset tree.
// A real LVGL 8.3 accepts this file unchanged.

/* clang-format off */
#if 1 /* enables the content of this file */

#ifndef LV_CONF_H
#define LV_CONF_H

#include <stdint.h>
#include "velox_config.h"

/*====================
   COLOR SETTINGS
 *====================*/

#define LV_COLOR_DEPTH 16
// Pixels keep the processor's byte order. On a little endian machine red, 0xF800, is stored as 00
// F8, the order the file-backed screen in lv_drv_conf.h expects; 1 would store F8 00.
#define LV_COLOR_16_SWAP 0
// Needs 32-bit colour, since RGB565 has no room for alpha.
#define LV_COLOR_SCREEN_TRANSP 0
/* Rounding of colour mixing: 128 rounds half up. */
#define LV_COLOR_MIX_ROUND_OFS 128
// Pixels of exactly this colour are left out when a chroma-keyed picture is drawn.
#define LV_COLOR_CHROMA_KEY lv_color_hex(0x00ff00)

/*=========================
   MEMORY SETTINGS
 *=========================*/

#define LV_MEM_CUSTOM 1
#define LV_MEM_CUSTOM_INCLUDE <stdlib.h>
// These three must come from the same heap: a block from lv_mem_alloc, such as a label's text, is
// later passed to free or realloc.
#define LV_MEM_CUSTOM_ALLOC malloc
#define LV_MEM_CUSTOM_FREE free
#define LV_MEM_CUSTOM_REALLOC realloc
// Limits the temporary drawing buffers in use at the same time, not their size.
#define LV_MEM_BUF_MAX_NUM 16
#define LV_MEMCPY_MEMSET_STD 1

/*====================
   HAL SETTINGS
 *====================*/

#define LV_DISP_DEF_REFR_PERIOD 30
// Milliseconds, like the refresh period above: at most about 33 screen updates and input reads per
// second.
#define LV_INDEV_DEF_READ_PERIOD 30

/* The program supplies the millisecond tick. */
#define LV_TICK_CUSTOM 1
#if LV_TICK_CUSTOM
// The prototype of custom_tick_get stands below, so the included header has nothing to add.
#define LV_TICK_CUSTOM_INCLUDE <stdint.h>
#define LV_TICK_CUSTOM_SYS_TIME_EXPR (custom_tick_get())
#ifndef __ASSEMBLY__
#ifdef __cplusplus
extern "C" {
#endif
// Must count milliseconds. The 32-bit value wraps after about 49.7 days, which the library's
// elapsed-time arithmetic allows for. C linkage lets C and C++ sources share the function.
uint32_t custom_tick_get(void);
#ifdef __cplusplus
}
#endif
#endif
#endif

// Scales the theme's paddings and sizes: LV_DPX(16) gives (130 * 16 + 80) / 160 = 13 pixels.
#define LV_DPI_DEF 130

/*=======================
 * FEATURE CONFIGURATION
 *=======================*/

#define LV_DRAW_COMPLEX 1
// With 0, shadows are computed afresh at each drawing.
#define LV_SHADOW_CACHE_SIZE 0
#define LV_CIRCLE_CACHE_SIZE 4
// Layers are drawn in strips of this size. A 320-pixel row with alpha takes 3 bytes per pixel, 960
// in all, so 24576 bytes hold 25 rows; the fallback, used when that allocation fails, holds 3.
#define LV_LAYER_SIMPLE_BUF_SIZE (24 * 1024)
#define LV_LAYER_SIMPLE_FALLBACK_BUF_SIZE (3 * 1024)
/* Decoded pictures kept: the pages recreate the same icons every second. */
#define LV_IMG_CACHE_DEF_SIZE 32
#define LV_GRADIENT_MAX_STOPS 2
#define LV_GRAD_CACHE_DEF_SIZE 0
#define LV_DITHER_GRADIENT 0
#define LV_DISP_ROT_MAX_BUF (10 * 1024)

#define LV_USE_GPU_ARM2D 0
#define LV_USE_GPU_STM32_DMA2D 0
#define LV_USE_GPU_SWM341_DMA2D 0
#define LV_USE_GPU_NXP_PXP 0
#define LV_USE_GPU_NXP_VG_LITE 0
#define LV_USE_GPU_SDL 0

/*-------------
 * Logging
 *-----------*/

#define LV_USE_LOG 1
#if LV_USE_LOG
// Drops everything below a warning, so the trace switches that follow print nothing until the
// level is lowered to trace. Errors such as a label running out of memory still appear.
#define LV_LOG_LEVEL LV_LOG_LEVEL_WARN
#define LV_LOG_PRINTF 1
#define LV_LOG_TRACE_MEM 1
#define LV_LOG_TRACE_TIMER 1
#define LV_LOG_TRACE_INDEV 1
#define LV_LOG_TRACE_DISP_REFR 1
#define LV_LOG_TRACE_EVENT 1
#define LV_LOG_TRACE_OBJ_CREATE 1
#define LV_LOG_TRACE_LAYOUT 1
#define LV_LOG_TRACE_ANIM 1
#endif

/*-------------
 * Asserts
 *-----------*/

#define LV_USE_ASSERT_NULL 1
// A failed allocation that the library asserts on ends the program through LV_ASSERT_HANDLER.
// Labels test their text buffers themselves and carry on with the old text.
#define LV_USE_ASSERT_MALLOC 1
#define LV_USE_ASSERT_STYLE 0
#define LV_USE_ASSERT_MEM_INTEGRITY 0
#define LV_USE_ASSERT_OBJ 0
#define LV_ASSERT_HANDLER_INCLUDE <stdlib.h>
// The semicolon belongs here, because the assert macro places the handler without one.
#define LV_ASSERT_HANDLER abort();

/*-------------
 * Others
 *-----------*/

#define LV_USE_PERF_MONITOR 0
#define LV_USE_MEM_MONITOR 0
#define LV_USE_REFR_DEBUG 0
#define LV_SPRINTF_CUSTOM 0
// Affects only the library's own lv_snprintf. lv_label_set_text_fmt uses std::vsnprintf, so %f
// still works there.
#define LV_SPRINTF_USE_FLOAT 0
#define LV_USE_USER_DATA 1
#define LV_ENABLE_GC 0

/*=====================
 *  COMPILER SETTINGS
 *====================*/

#define LV_BIG_ENDIAN_SYSTEM 0
#define LV_ATTRIBUTE_TICK_INC
#define LV_ATTRIBUTE_TIMER_HANDLER
#define LV_ATTRIBUTE_FLUSH_READY
#define LV_ATTRIBUTE_MEM_ALIGN_SIZE 1
#define LV_ATTRIBUTE_MEM_ALIGN
#define LV_ATTRIBUTE_LARGE_CONST
#define LV_ATTRIBUTE_LARGE_RAM_ARRAY
#define LV_ATTRIBUTE_FAST_MEM
#define LV_ATTRIBUTE_DMA
// Expands to a harmless declaration that takes up the semicolon written after each use.
#define LV_EXPORT_CONST_INT(int_value) struct _silence_gcc_warning
// Coordinates are 16-bit, with LV_COORD_MAX at 8191, far beyond the 320 x 172 screen.
#define LV_USE_LARGE_COORD 0

/*==================
 *   FONT USAGE
 *===================*/

#define LV_FONT_MONTSERRAT_8 0
#define LV_FONT_MONTSERRAT_10 0
#define LV_FONT_MONTSERRAT_12 0
// Must stay enabled while LV_FONT_DEFAULT below points to it.
#define LV_FONT_MONTSERRAT_14 1
#define LV_FONT_MONTSERRAT_16 1
#define LV_FONT_MONTSERRAT_18 0
#define LV_FONT_MONTSERRAT_20 0
#define LV_FONT_MONTSERRAT_22 0
#define LV_FONT_MONTSERRAT_24 0
#define LV_FONT_MONTSERRAT_26 0
#define LV_FONT_MONTSERRAT_28 0
#define LV_FONT_MONTSERRAT_30 0
#define LV_FONT_MONTSERRAT_32 0
#define LV_FONT_MONTSERRAT_34 0
#define LV_FONT_MONTSERRAT_36 0
#define LV_FONT_MONTSERRAT_38 0
#define LV_FONT_MONTSERRAT_40 0
#define LV_FONT_MONTSERRAT_42 0
#define LV_FONT_MONTSERRAT_44 0
#define LV_FONT_MONTSERRAT_46 0
#define LV_FONT_MONTSERRAT_48 0
#define LV_FONT_MONTSERRAT_12_SUBPX 0
#define LV_FONT_MONTSERRAT_28_COMPRESSED 0
#define LV_FONT_DEJAVU_16_PERSIAN_HEBREW 0
#define LV_FONT_SIMSUN_16_CJK 0
#define LV_FONT_UNSCII_8 0
#define LV_FONT_UNSCII_16 0
#define LV_FONT_CUSTOM_DECLARE
#define LV_FONT_DEFAULT &lv_font_montserrat_14
#define LV_FONT_FMT_TXT_LARGE 0
#define LV_USE_FONT_COMPRESSED 0
#define LV_USE_FONT_SUBPX 0
// A character without a glyph shows as a box instead of vanishing.
#define LV_USE_FONT_PLACEHOLDER 1

/*=================
 *  TEXT SETTINGS
 *=================*/

#define LV_TXT_ENC LV_TXT_ENC_UTF8
// Wrapping may break a line after any of these: "dash-cam" can split behind the hyphen.
#define LV_TXT_BREAK_CHARS " ,.;:-_"
// 0 turns off the special breaking of long words, so the two minimum lengths that follow have no
// effect.
#define LV_TXT_LINE_BREAK_LONG_LEN 0
#define LV_TXT_LINE_BREAK_LONG_PRE_MIN_LEN 3
#define LV_TXT_LINE_BREAK_LONG_POST_MIN_LEN 3
#define LV_TXT_COLOR_CMD "#"
#define LV_USE_BIDI 0
#define LV_USE_ARABIC_PERSIAN_CHARS 0

/*==================
 *  WIDGET USAGE
 *================*/

#define LV_USE_ARC 0
#define LV_USE_BAR 0
#define LV_USE_BTN 0
#define LV_USE_BTNMATRIX 0
#define LV_USE_CANVAS 0
#define LV_USE_CHECKBOX 0
#define LV_USE_DROPDOWN 0
#define LV_USE_IMG 1
#define LV_USE_LABEL 1
#if LV_USE_LABEL
#define LV_LABEL_TEXT_SELECTION 0
// Labels accordingly pass nullptr as the hint to lv_draw_label.
#define LV_LABEL_LONG_TXT_HINT 0
#endif
#define LV_USE_LINE 0
#define LV_USE_ROLLER 0
#define LV_USE_SLIDER 0
#define LV_USE_SWITCH 0
#define LV_USE_TEXTAREA 0
#define LV_USE_TABLE 0

/*==================
 * EXTRA COMPONENTS
 *==================*/

#define LV_USE_ANIMIMG 0
#define LV_USE_CALENDAR 0
#define LV_USE_CHART 0
#define LV_USE_COLORWHEEL 0
#define LV_USE_IMGBTN 0
#define LV_USE_KEYBOARD 0
#define LV_USE_LED 0
#define LV_USE_LIST 0
#define LV_USE_MENU 0
#define LV_USE_METER 0
#define LV_USE_MSGBOX 0
#define LV_USE_SPAN 0
#define LV_USE_SPINBOX 0
#define LV_USE_SPINNER 0
#define LV_USE_TABVIEW 0
#define LV_USE_TILEVIEW 0
#define LV_USE_WIN 0

/*-----------
 * Themes
 *----------*/

#define LV_USE_THEME_DEFAULT 1
#if LV_USE_THEME_DEFAULT
#define LV_THEME_DEFAULT_DARK 0
#define LV_THEME_DEFAULT_GROW 1
#define LV_THEME_DEFAULT_TRANSITION_TIME 80
#endif
#define LV_USE_THEME_BASIC 0
#define LV_USE_THEME_MONO 0

/*-----------
 * Layouts
 *----------*/

#define LV_USE_FLEX 1
#define LV_USE_GRID 0

/*---------------------
 * 3rd party libraries
 *--------------------*/

/* Drive F: the second picture folder. */
#define LV_USE_FS_STDIO 1
#if LV_USE_FS_STDIO
#define LV_FS_STDIO_LETTER 'F'
// Joined by string literal concatenation, so VELOX_ASSET_DIR must be a literal. "F:a.png" opens
// a.png in pic_f.
#define LV_FS_STDIO_PATH VELOX_ASSET_DIR "/pic_f/"
#define LV_FS_STDIO_CACHE_SIZE 0
#endif

/* Drive D: the picture folder; the trailing slash lets "D:../lang/x.json" reach lang/. */
#define LV_USE_FS_POSIX 1
#if LV_USE_FS_POSIX
// Must differ from the other drive's letter, since the letter selects the driver.
#define LV_FS_POSIX_LETTER 'D'
#define LV_FS_POSIX_PATH VELOX_ASSET_DIR "/pic/"
#define LV_FS_POSIX_CACHE_SIZE 0
#endif

#define LV_USE_FS_WIN32 0
#define LV_USE_FS_FATFS 0
// Needed for paths such as "D:name.png"; the other picture decoders are off.
#define LV_USE_PNG 1
#define LV_USE_BMP 0
#define LV_USE_SJPG 0
#define LV_USE_GIF 0
#define LV_USE_QRCODE 0
#define LV_USE_FREETYPE 0
#define LV_USE_RLOTTIE 0
#define LV_USE_FFMPEG 0

/*-----------
 * Others
 *----------*/

#define LV_USE_SNAPSHOT 1
#define LV_USE_MONKEY 0
#define LV_USE_GRIDNAV 0
#define LV_USE_FRAGMENT 0
#define LV_USE_IMGFONT 0
#define LV_USE_MSG 0
#define LV_USE_IME_PINYIN 0

/*==================
 * EXAMPLES / DEMOS
 *==================*/

#define LV_BUILD_EXAMPLES 0
#define LV_USE_DEMO_WIDGETS 0
#define LV_USE_DEMO_KEYPAD_AND_ENCODER 0
#define LV_USE_DEMO_BENCHMARK 0
#define LV_USE_DEMO_STRESS 0
#define LV_USE_DEMO_MUSIC 0

#endif /* LV_CONF_H */

#endif /* end of content */
