// Basic types shared by the whole library.
#ifndef LV_TYPES_H
#define LV_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result of a call that may invalidate the object it was given. */
enum {
    LV_RES_INV = 0, /* the object was deleted or the action failed */
    LV_RES_OK,      /* the object is still valid */
};
typedef uint8_t lv_res_t;

typedef uintptr_t lv_uintptr_t;

#define LV_UNUSED(x)         ((void)(x))

#define _LV_CONCAT(x, y)     x##y
#define LV_CONCAT(x, y)      _LV_CONCAT(x, y)

#define _LV_CONCAT3(x, y, z) x##y##z
#define LV_CONCAT3(x, y, z)  _LV_CONCAT3(x, y, z)

#define LV_PRId32            "d"
#define LV_PRIu32            "u"
#define LV_PRIx32            "x"
#define LV_PRIX32            "X"

#ifdef __cplusplus
}
#endif

#endif /* LV_TYPES_H */
