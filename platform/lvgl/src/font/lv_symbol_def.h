// Symbols as UTF-8 strings: the bullet comes from Montserrat, the others from the symbol
// typeface of the built-in fonts. A symbol defined before this header keeps its definition.
#ifndef LV_SYMBOL_DEF_H
#define LV_SYMBOL_DEF_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#ifndef LV_SYMBOL_BULLET
#define LV_SYMBOL_BULLET "\xE2\x80\xA2" /* U+2022 */
#endif
#ifndef LV_SYMBOL_AUDIO
#define LV_SYMBOL_AUDIO "\xEF\x80\x81" /* U+F001 */
#endif
#ifndef LV_SYMBOL_VIDEO
#define LV_SYMBOL_VIDEO "\xEF\x80\x88" /* U+F008 */
#endif
#ifndef LV_SYMBOL_LIST
#define LV_SYMBOL_LIST "\xEF\x80\x8B" /* U+F00B */
#endif
#ifndef LV_SYMBOL_OK
#define LV_SYMBOL_OK "\xEF\x80\x8C" /* U+F00C */
#endif
#ifndef LV_SYMBOL_CLOSE
#define LV_SYMBOL_CLOSE "\xEF\x80\x8D" /* U+F00D */
#endif
#ifndef LV_SYMBOL_POWER
#define LV_SYMBOL_POWER "\xEF\x80\x91" /* U+F011 */
#endif
#ifndef LV_SYMBOL_SETTINGS
#define LV_SYMBOL_SETTINGS "\xEF\x80\x93" /* U+F013 */
#endif
#ifndef LV_SYMBOL_HOME
#define LV_SYMBOL_HOME "\xEF\x80\x95" /* U+F015 */
#endif
#ifndef LV_SYMBOL_DOWNLOAD
#define LV_SYMBOL_DOWNLOAD "\xEF\x80\x99" /* U+F019 */
#endif
#ifndef LV_SYMBOL_DRIVE
#define LV_SYMBOL_DRIVE "\xEF\x80\x9C" /* U+F01C */
#endif
#ifndef LV_SYMBOL_REFRESH
#define LV_SYMBOL_REFRESH "\xEF\x80\xA1" /* U+F021 */
#endif
#ifndef LV_SYMBOL_MUTE
#define LV_SYMBOL_MUTE "\xEF\x80\xA6" /* U+F026 */
#endif
#ifndef LV_SYMBOL_VOLUME_MID
#define LV_SYMBOL_VOLUME_MID "\xEF\x80\xA7" /* U+F027 */
#endif
#ifndef LV_SYMBOL_VOLUME_MAX
#define LV_SYMBOL_VOLUME_MAX "\xEF\x80\xA8" /* U+F028 */
#endif
#ifndef LV_SYMBOL_IMAGE
#define LV_SYMBOL_IMAGE "\xEF\x80\xBE" /* U+F03E */
#endif
#ifndef LV_SYMBOL_TINT
#define LV_SYMBOL_TINT "\xEF\x81\x83" /* U+F043 */
#endif
#ifndef LV_SYMBOL_PREV
#define LV_SYMBOL_PREV "\xEF\x81\x88" /* U+F048 */
#endif
#ifndef LV_SYMBOL_PLAY
#define LV_SYMBOL_PLAY "\xEF\x81\x8B" /* U+F04B */
#endif
#ifndef LV_SYMBOL_PAUSE
#define LV_SYMBOL_PAUSE "\xEF\x81\x8C" /* U+F04C */
#endif
#ifndef LV_SYMBOL_STOP
#define LV_SYMBOL_STOP "\xEF\x81\x8D" /* U+F04D */
#endif
#ifndef LV_SYMBOL_NEXT
#define LV_SYMBOL_NEXT "\xEF\x81\x91" /* U+F051 */
#endif
#ifndef LV_SYMBOL_EJECT
#define LV_SYMBOL_EJECT "\xEF\x81\x92" /* U+F052 */
#endif
#ifndef LV_SYMBOL_LEFT
#define LV_SYMBOL_LEFT "\xEF\x81\x93" /* U+F053 */
#endif
#ifndef LV_SYMBOL_RIGHT
#define LV_SYMBOL_RIGHT "\xEF\x81\x94" /* U+F054 */
#endif
#ifndef LV_SYMBOL_PLUS
#define LV_SYMBOL_PLUS "\xEF\x81\xA7" /* U+F067 */
#endif
#ifndef LV_SYMBOL_MINUS
#define LV_SYMBOL_MINUS "\xEF\x81\xA8" /* U+F068 */
#endif
#ifndef LV_SYMBOL_EYE_OPEN
#define LV_SYMBOL_EYE_OPEN "\xEF\x81\xAE" /* U+F06E */
#endif
#ifndef LV_SYMBOL_EYE_CLOSE
#define LV_SYMBOL_EYE_CLOSE "\xEF\x81\xB0" /* U+F070 */
#endif
#ifndef LV_SYMBOL_WARNING
#define LV_SYMBOL_WARNING "\xEF\x81\xB1" /* U+F071 */
#endif
#ifndef LV_SYMBOL_SHUFFLE
#define LV_SYMBOL_SHUFFLE "\xEF\x81\xB4" /* U+F074 */
#endif
#ifndef LV_SYMBOL_UP
#define LV_SYMBOL_UP "\xEF\x81\xB7" /* U+F077 */
#endif
#ifndef LV_SYMBOL_DOWN
#define LV_SYMBOL_DOWN "\xEF\x81\xB8" /* U+F078 */
#endif
#ifndef LV_SYMBOL_LOOP
#define LV_SYMBOL_LOOP "\xEF\x81\xB9" /* U+F079 */
#endif
#ifndef LV_SYMBOL_DIRECTORY
#define LV_SYMBOL_DIRECTORY "\xEF\x81\xBB" /* U+F07B */
#endif
#ifndef LV_SYMBOL_UPLOAD
#define LV_SYMBOL_UPLOAD "\xEF\x82\x93" /* U+F093 */
#endif
#ifndef LV_SYMBOL_CALL
#define LV_SYMBOL_CALL "\xEF\x82\x95" /* U+F095 */
#endif
#ifndef LV_SYMBOL_CUT
#define LV_SYMBOL_CUT "\xEF\x83\x84" /* U+F0C4 */
#endif
#ifndef LV_SYMBOL_COPY
#define LV_SYMBOL_COPY "\xEF\x83\x85" /* U+F0C5 */
#endif
#ifndef LV_SYMBOL_SAVE
#define LV_SYMBOL_SAVE "\xEF\x83\x87" /* U+F0C7 */
#endif
#ifndef LV_SYMBOL_BARS
#define LV_SYMBOL_BARS "\xEF\x83\x89" /* U+F0C9 */
#endif
#ifndef LV_SYMBOL_ENVELOPE
#define LV_SYMBOL_ENVELOPE "\xEF\x83\xA0" /* U+F0E0 */
#endif
#ifndef LV_SYMBOL_CHARGE
#define LV_SYMBOL_CHARGE "\xEF\x83\xA7" /* U+F0E7 */
#endif
#ifndef LV_SYMBOL_PASTE
#define LV_SYMBOL_PASTE "\xEF\x83\xAA" /* U+F0EA */
#endif
#ifndef LV_SYMBOL_BELL
#define LV_SYMBOL_BELL "\xEF\x83\xB3" /* U+F0F3 */
#endif
#ifndef LV_SYMBOL_KEYBOARD
#define LV_SYMBOL_KEYBOARD "\xEF\x84\x9C" /* U+F11C */
#endif
#ifndef LV_SYMBOL_GPS
#define LV_SYMBOL_GPS "\xEF\x84\xA4" /* U+F124 */
#endif
#ifndef LV_SYMBOL_FILE
#define LV_SYMBOL_FILE "\xEF\x85\x9B" /* U+F15B */
#endif
#ifndef LV_SYMBOL_WIFI
#define LV_SYMBOL_WIFI "\xEF\x87\xAB" /* U+F1EB */
#endif
#ifndef LV_SYMBOL_BATTERY_FULL
#define LV_SYMBOL_BATTERY_FULL "\xEF\x89\x80" /* U+F240 */
#endif
#ifndef LV_SYMBOL_BATTERY_3
#define LV_SYMBOL_BATTERY_3 "\xEF\x89\x81" /* U+F241 */
#endif
#ifndef LV_SYMBOL_BATTERY_2
#define LV_SYMBOL_BATTERY_2 "\xEF\x89\x82" /* U+F242 */
#endif
#ifndef LV_SYMBOL_BATTERY_1
#define LV_SYMBOL_BATTERY_1 "\xEF\x89\x83" /* U+F243 */
#endif
#ifndef LV_SYMBOL_BATTERY_EMPTY
#define LV_SYMBOL_BATTERY_EMPTY "\xEF\x89\x84" /* U+F244 */
#endif
#ifndef LV_SYMBOL_USB
#define LV_SYMBOL_USB "\xEF\x8A\x87" /* U+F287 */
#endif
#ifndef LV_SYMBOL_BLUETOOTH
#define LV_SYMBOL_BLUETOOTH "\xEF\x8A\x93" /* U+F293 */
#endif
#ifndef LV_SYMBOL_TRASH
#define LV_SYMBOL_TRASH "\xEF\x8B\xAD" /* U+F2ED */
#endif
#ifndef LV_SYMBOL_EDIT
#define LV_SYMBOL_EDIT "\xEF\x8C\x84" /* U+F304 */
#endif
#ifndef LV_SYMBOL_BACKSPACE
#define LV_SYMBOL_BACKSPACE "\xEF\x95\x9A" /* U+F55A */
#endif
#ifndef LV_SYMBOL_SD_CARD
#define LV_SYMBOL_SD_CARD "\xEF\x9F\x82" /* U+F7C2 */
#endif
#ifndef LV_SYMBOL_NEW_LINE
#define LV_SYMBOL_NEW_LINE "\xEF\xA2\xA2" /* U+F8A2 */
#endif

/** Invisible and zero-width; marks a string as a symbol for image sources. */
#ifndef LV_SYMBOL_DUMMY
#define LV_SYMBOL_DUMMY "\xEF\xA3\xBF" /* U+F8FF */
#endif

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_SYMBOL_DEF_H */
