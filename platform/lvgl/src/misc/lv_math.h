// Small integer helpers.
#ifndef LV_MATH_H
#define LV_MATH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The chosen argument is evaluated twice, so pass no expression with side effects such as i++.
#define LV_MIN(a, b)            ((a) < (b) ? (a) : (b))
#define LV_MIN3(a, b, c)        (LV_MIN(LV_MIN(a, b), c))
#define LV_MAX(a, b)            ((a) > (b) ? (a) : (b))
#define LV_MAX3(a, b, c)        (LV_MAX(LV_MAX(a, b), c))
// The lower bound is applied last and wins if the bounds cross: LV_CLAMP(10, 7, 5) gives 10.
#define LV_CLAMP(min, val, max) (LV_MAX(min, (LV_MIN(val, max))))
#define LV_ABS(x)               ((x) > 0 ? (x) : (-(x)))
/* x / 255 for 0 <= x <= 65535 * 255 without a division. */
#define LV_UDIV255(x)   (((x)*0x8081U) >> 0x17)
#define LV_IS_SIGNED(t) (((t)(-1)) < ((t)0))
// Joins all bits below the top one with the top four: for uint8_t, 0x7F | 0xF0 = 0xFF.
#define LV_UMAX_OF(t)                                                                                        \
    (((0x1ULL << ((sizeof(t) * 8ULL) - 1ULL)) - 1ULL) | (0xFULL << ((sizeof(t) * 8ULL) - 4ULL)))
// Leaves the sign bit clear: for int8_t, 0x7F | 0x70 = 0x7F.
#define LV_SMAX_OF(t)                                                                                        \
    (((0x1ULL << ((sizeof(t) * 8ULL) - 1ULL)) - 1ULL) | (0x7ULL << ((sizeof(t) * 8ULL) - 4ULL)))
#define LV_MAX_OF(t) ((unsigned long)(LV_IS_SIGNED(t) ? LV_SMAX_OF(t) : LV_UMAX_OF(t)))

#ifdef __cplusplus
}
#endif

#endif /* LV_MATH_H */
