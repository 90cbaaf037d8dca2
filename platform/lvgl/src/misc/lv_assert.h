// Checks that stop the program on a broken invariant.
#ifndef LV_ASSERT_H
#define LV_ASSERT_H

#include "../lv_conf_internal.h"
#include "lv_log.h"
#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

// Ends the program with abort() when a checked condition is false, after passing the text of the
// condition to LV_LOG_ERROR. The null and out-of-memory checks build on LV_ASSERT_MSG and can be
// switched off separately in the configuration. The do/while (0) makes a check one statement, so
// it can stand in an if/else without braces.
#define LV_ASSERT(expr)                                                                                      \
    do {                                                                                                     \
        if (!(expr)) {                                                                                       \
            LV_LOG_ERROR("Asserted at expression: %s", #expr);                                               \
            abort();                                                                                         \
        }                                                                                                    \
    } while (0)

#define LV_ASSERT_MSG(expr, msg)                                                                             \
    do {                                                                                                     \
        if (!(expr)) {                                                                                       \
            LV_LOG_ERROR("Asserted at expression: %s (%s)", #expr, msg);                                     \
            abort();                                                                                         \
        }                                                                                                    \
    } while (0)

#if LV_USE_ASSERT_NULL
#define LV_ASSERT_NULL(p) LV_ASSERT_MSG((p) != NULL, "NULL pointer")
#else
// The argument is not evaluated here, so it must not have side effects the program needs.
#define LV_ASSERT_NULL(p)
#endif

#if LV_USE_ASSERT_MALLOC
#define LV_ASSERT_MALLOC(p) LV_ASSERT_MSG((p) != NULL, "Out of memory")
#else
// A failed allocation passes through in this setting, and the code after it meets the null
// pointer.
#define LV_ASSERT_MALLOC(p)
#endif

#define LV_ASSERT_MEM_INTEGRITY()
// obj_class is dropped: this is a null check and does not look at the object's class.
#define LV_ASSERT_OBJ(obj_p, obj_class) LV_ASSERT_NULL(obj_p)

#ifdef __cplusplus
}
#endif

#endif /* LV_ASSERT_H */
