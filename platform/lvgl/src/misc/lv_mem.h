// Memory helpers; with LV_MEM_CUSTOM they go straight to the C library.
#ifndef LV_MEM_H
#define LV_MEM_H

#include "../lv_conf_internal.h"
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Heap figures. With LV_MEM_CUSTOM the C library owns the heap and every field reads 0. */
typedef struct {
    uint32_t total_size;
    uint32_t free_cnt;
    uint32_t free_size;
    uint32_t free_biggest_size;
    uint32_t used_cnt;
    uint32_t max_used;
    uint8_t used_pct;
    uint8_t frag_pct;
} lv_mem_monitor_t;

void lv_mem_init(void);
void lv_mem_deinit(void);
void *lv_mem_alloc(size_t size);
void lv_mem_free(void *data);
void *lv_mem_realloc(void *data_p, size_t new_size);

/* A temporary buffer; give it back with lv_mem_buf_release. */
void *lv_mem_buf_get(uint32_t size);
void lv_mem_buf_release(void *p);
void lv_mem_buf_free_all(void);

/* Fills mon_p with the heap figures (all 0 here, see lv_mem_monitor_t). */
void lv_mem_monitor(lv_mem_monitor_t *mon_p);

static inline void lv_memcpy(void *dst, const void *src, size_t len)
{
    memcpy(dst, src, len);
}

static inline void lv_memcpy_small(void *dst, const void *src, size_t len)
{
    memcpy(dst, src, len);
}

static inline void lv_memset(void *dst, uint8_t v, size_t len)
{
    memset(dst, v, len);
}

static inline void lv_memset_00(void *dst, size_t len)
{
    memset(dst, 0x00, len);
}

static inline void lv_memset_ff(void *dst, size_t len)
{
    memset(dst, 0xFF, len);
}

#ifdef __cplusplus
}
#endif

#endif /* LV_MEM_H */
