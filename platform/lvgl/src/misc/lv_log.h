// Log lines with a level, printed on standard output when the level passes LV_LOG_LEVEL.
#ifndef LV_LOG_H
#define LV_LOG_H

#include "../lv_conf_internal.h"
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// These are macros because the #if tests below compare them; the preprocessor would read enum
// names as 0. The values rise with severity and also index level_names in lv_log.cpp, so
// renumbering one means changing that table too.
#define LV_LOG_LEVEL_TRACE 0
#define LV_LOG_LEVEL_INFO  1
#define LV_LOG_LEVEL_WARN  2
#define LV_LOG_LEVEL_ERROR 3
#define LV_LOG_LEVEL_USER  4
// As LV_LOG_LEVEL, this turns every macro below into an empty statement. It is no level for a
// message: _lv_log_add drops lines that carry it.
#define LV_LOG_LEVEL_NONE  5
#define _LV_LOG_LEVEL_NUM  6

// Signed, so a negative level is possible; _lv_log_add rejects it before using the level as an
// index.
typedef int8_t lv_log_level_t;

#if LV_USE_LOG

/* Receives every finished log line instead of standard output. */
typedef void (*lv_log_print_g_cb_t)(const char *buf);

// There is one callback for the whole library: a new one replaces the last, and NULL goes back to
// standard output where LV_LOG_PRINTF is on. The text lives in a buffer on the logging function's
// stack, so a callback that keeps it must copy it.
void lv_log_register_print_cb(lv_log_print_g_cb_t print_cb);

/* Prints the text as it is, without level, time or place. */
void lv_log(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* Adds a log line; use the LV_LOG_* macros instead. */
void _lv_log_add(lv_log_level_t level, const char *file, int line, const char *func, const char *format, ...)
    __attribute__((format(printf, 5, 6)));

#if LV_LOG_LEVEL <= LV_LOG_LEVEL_TRACE
// A macro, so that __FILE__, __LINE__ and __func__ name the place of the call. The first argument
// must be the printf format.
#define LV_LOG_TRACE(...) _lv_log_add(LV_LOG_LEVEL_TRACE, __FILE__, __LINE__, __func__, __VA_ARGS__)
#else
// The arguments vanish unevaluated, so they must have no side effects the program needs. The
// do-while form still takes a semicolon and works as a single statement in an unbraced if/else.
#define LV_LOG_TRACE(...)                                                                                    \
    do {                                                                                                     \
    } while (0)
#endif

#if LV_LOG_LEVEL <= LV_LOG_LEVEL_INFO
// The choice is made at compile time: with LV_LOG_LEVEL at 2, trace and info calls produce no
// code, while warn, error and user calls remain.
#define LV_LOG_INFO(...) _lv_log_add(LV_LOG_LEVEL_INFO, __FILE__, __LINE__, __func__, __VA_ARGS__)
#else
#define LV_LOG_INFO(...)                                                                                     \
    do {                                                                                                     \
    } while (0)
#endif

#if LV_LOG_LEVEL <= LV_LOG_LEVEL_WARN
#define LV_LOG_WARN(...) _lv_log_add(LV_LOG_LEVEL_WARN, __FILE__, __LINE__, __func__, __VA_ARGS__)
#else
#define LV_LOG_WARN(...)                                                                                     \
    do {                                                                                                     \
    } while (0)
#endif

#if LV_LOG_LEVEL <= LV_LOG_LEVEL_ERROR
// lv_new_record and lv_grow report a memory shortage through this macro, so above
// LV_LOG_LEVEL_ERROR those failures show only in their return values.
#define LV_LOG_ERROR(...) _lv_log_add(LV_LOG_LEVEL_ERROR, __FILE__, __LINE__, __func__, __VA_ARGS__)
#else
#define LV_LOG_ERROR(...)                                                                                    \
    do {                                                                                                     \
    } while (0)
#endif

#if LV_LOG_LEVEL <= LV_LOG_LEVEL_USER
// The highest message level, so it outlasts the others: at LV_LOG_LEVEL 4 only this macro and
// LV_LOG still print.
#define LV_LOG_USER(...) _lv_log_add(LV_LOG_LEVEL_USER, __FILE__, __LINE__, __func__, __VA_ARGS__)
#else
#define LV_LOG_USER(...)                                                                                     \
    do {                                                                                                     \
    } while (0)
#endif

#if LV_LOG_LEVEL < LV_LOG_LEVEL_NONE
// Carries no level of its own, so any threshold below LV_LOG_LEVEL_NONE lets it through.
#define LV_LOG(...) lv_log(__VA_ARGS__)
#else
#define LV_LOG(...)                                                                                          \
    do {                                                                                                     \
    } while (0)
#endif

#else /* LV_USE_LOG */

// With logging switched off the macros still exist, so callers compile unchanged. lv_log,
// _lv_log_add and the callback registration are not declared, so direct calls to them need their
// own LV_USE_LOG guard.
#define LV_LOG_TRACE(...)                                                                                    \
    do {                                                                                                     \
    } while (0)
#define LV_LOG_INFO(...)                                                                                     \
    do {                                                                                                     \
    } while (0)
#define LV_LOG_WARN(...)                                                                                     \
    do {                                                                                                     \
    } while (0)
#define LV_LOG_ERROR(...)                                                                                    \
    do {                                                                                                     \
    } while (0)
#define LV_LOG_USER(...)                                                                                     \
    do {                                                                                                     \
    } while (0)
#define LV_LOG(...)                                                                                          \
    do {                                                                                                     \
    } while (0)

#endif /* LV_USE_LOG */

#ifdef __cplusplus
}
#endif

#endif /* LV_LOG_H */
