// Memory: the C library's heap (LV_MEM_CUSTOM).
#include "lv_mem.h"

#include <cstdlib>
#include <cstring>

extern "C" {

void lv_mem_init(void) {}

void lv_mem_deinit(void) {}

void *lv_mem_alloc(size_t size)
{
    /* malloc(0) may return NULL; callers treat NULL as out of memory. */
    return std::malloc(size == 0 ? 1 : size);
}

void lv_mem_free(void *data)
{
    std::free(data);
}

void *lv_mem_realloc(void *data_p, size_t new_size)
{
    return std::realloc(data_p, new_size == 0 ? 1 : new_size);
}

void *lv_mem_buf_get(uint32_t size)
{
    return lv_mem_alloc(size);
}

void lv_mem_buf_release(void *p)
{
    lv_mem_free(p);
}

void lv_mem_buf_free_all(void) {}

void lv_mem_monitor(lv_mem_monitor_t *mon_p)
{
    if (mon_p != nullptr) {
        memset(mon_p, 0, sizeof(*mon_p));
    }
}

} // extern "C"
