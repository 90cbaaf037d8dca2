// Symbols as UTF-8 strings. The built-in fonts carry only the bullet; the
// others need a font with the symbol glyphs.
#ifndef LV_SYMBOL_DEF_H
#define LV_SYMBOL_DEF_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#define LV_SYMBOL_OK       "\xEF\x80\x8C" /* U+F00C */
#define LV_SYMBOL_CLOSE    "\xEF\x80\x8D" /* U+F00D */
#define LV_SYMBOL_POWER    "\xEF\x80\x91" /* U+F011 */
#define LV_SYMBOL_SETTINGS "\xEF\x80\x93" /* U+F013 */
#define LV_SYMBOL_HOME     "\xEF\x80\x95" /* U+F015 */
#define LV_SYMBOL_LEFT     "\xEF\x81\x93" /* U+F053 */
#define LV_SYMBOL_RIGHT    "\xEF\x81\x94" /* U+F054 */
#define LV_SYMBOL_PLUS     "\xEF\x81\xA7" /* U+F067 */
#define LV_SYMBOL_MINUS    "\xEF\x81\xA8" /* U+F068 */
#define LV_SYMBOL_WARNING  "\xEF\x81\xB1" /* U+F071 */
#define LV_SYMBOL_UP       "\xEF\x81\xB7" /* U+F077 */
#define LV_SYMBOL_DOWN     "\xEF\x81\xB8" /* U+F078 */
#define LV_SYMBOL_BULLET   "\xE2\x80\xA2" /* U+2022 */

/** Invisible and zero-width; marks a string as a symbol for image sources. */
#define LV_SYMBOL_DUMMY "\xEF\xA3\xBF" /* U+F8FF */

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_SYMBOL_DEF_H */
