// File access through drives: "D:path" goes to the driver registered with the
// letter 'D'.
#ifndef LV_FS_H
#define LV_FS_H

#ifdef __cplusplus
extern "C" {
#endif

#include "../lv_conf_internal.h"

#include <stdbool.h>
#include <stdint.h>

#define LV_FS_MAX_FN_LENGTH   64
#define LV_FS_MAX_PATH_LENGTH 256

/** Results of the file functions. */
enum {
    LV_FS_RES_OK = 0,
    LV_FS_RES_HW_ERR,     /**< Low-level hardware error */
    LV_FS_RES_FS_ERR,     /**< Error in the file system's structure */
    LV_FS_RES_NOT_EX,     /**< The drive, file or directory does not exist */
    LV_FS_RES_FULL,       /**< Disk full */
    LV_FS_RES_LOCKED,     /**< The file is already open */
    LV_FS_RES_DENIED,     /**< Access denied */
    LV_FS_RES_BUSY,       /**< The file system cannot do it now */
    LV_FS_RES_TOUT,       /**< Timed out */
    LV_FS_RES_NOT_IMP,    /**< The driver does not implement it */
    LV_FS_RES_OUT_OF_MEM, /**< Not enough memory */
    LV_FS_RES_INV_PARAM,  /**< Invalid argument */
    LV_FS_RES_UNKNOWN,    /**< Any other error */
};
typedef uint8_t lv_fs_res_t;

/** Open modes (may be or-ed). */
enum {
    LV_FS_MODE_WR = 0x01,
    LV_FS_MODE_RD = 0x02,
};
typedef uint8_t lv_fs_mode_t;

/** Origin of lv_fs_seek. */
typedef enum {
    LV_FS_SEEK_SET = 0x00,
    LV_FS_SEEK_CUR = 0x01,
    LV_FS_SEEK_END = 0x02,
} lv_fs_whence_t;

/** A drive: its letter and the callbacks that do the work. */
typedef struct _lv_fs_drv_t {
    char letter;
    uint16_t cache_size;
    bool (*ready_cb)(struct _lv_fs_drv_t *drv);

    void *(*open_cb)(struct _lv_fs_drv_t *drv, const char *path, lv_fs_mode_t mode);
    lv_fs_res_t (*close_cb)(struct _lv_fs_drv_t *drv, void *file_p);
    lv_fs_res_t (*read_cb)(struct _lv_fs_drv_t *drv, void *file_p, void *buf, uint32_t btr, uint32_t *br);
    lv_fs_res_t (*write_cb)(struct _lv_fs_drv_t *drv, void *file_p, const void *buf, uint32_t btw,
                            uint32_t *bw);
    lv_fs_res_t (*seek_cb)(struct _lv_fs_drv_t *drv, void *file_p, uint32_t pos, lv_fs_whence_t whence);
    lv_fs_res_t (*tell_cb)(struct _lv_fs_drv_t *drv, void *file_p, uint32_t *pos_p);

    void *(*dir_open_cb)(struct _lv_fs_drv_t *drv, const char *path);
    lv_fs_res_t (*dir_read_cb)(struct _lv_fs_drv_t *drv, void *rddir_p, char *fn);
    lv_fs_res_t (*dir_close_cb)(struct _lv_fs_drv_t *drv, void *rddir_p);

#if LV_USE_USER_DATA
    void *user_data;
#endif
} lv_fs_drv_t;

/** Read cache of a file (unused here: drives are registered without a cache). */
typedef struct {
    uint32_t start;
    uint32_t end;
    uint32_t file_position;
    void *buffer;
} lv_fs_file_cache_t;

/** An open file. */
typedef struct {
    void *file_d;
    lv_fs_drv_t *drv;
    lv_fs_file_cache_t *cache;
} lv_fs_file_t;

/** An open directory. */
typedef struct {
    void *dir_d;
    lv_fs_drv_t *drv;
} lv_fs_dir_t;

/** Empties the drive table (called by lv_init). */
void _lv_fs_init(void);

/** Zeroes a driver descriptor before its fields are set. */
void lv_fs_drv_init(lv_fs_drv_t *drv);

/** Registers a drive; the descriptor must stay valid. A later drive with the same letter wins. */
void lv_fs_drv_register(lv_fs_drv_t *drv);

/** The driver of a letter, or NULL. */
lv_fs_drv_t *lv_fs_get_drv(char letter);

/** Whether the drive exists and is ready. */
bool lv_fs_is_ready(char letter);

/** Opens "X:path" on drive X. */
lv_fs_res_t lv_fs_open(lv_fs_file_t *file_p, const char *path, lv_fs_mode_t mode);
lv_fs_res_t lv_fs_close(lv_fs_file_t *file_p);
lv_fs_res_t lv_fs_read(lv_fs_file_t *file_p, void *buf, uint32_t btr, uint32_t *br);
lv_fs_res_t lv_fs_write(lv_fs_file_t *file_p, const void *buf, uint32_t btw, uint32_t *bw);
lv_fs_res_t lv_fs_seek(lv_fs_file_t *file_p, uint32_t pos, lv_fs_whence_t whence);
lv_fs_res_t lv_fs_tell(lv_fs_file_t *file_p, uint32_t *pos);

/** Directory listing: each read gives one name (folders start with '/'), "" at the end. */
lv_fs_res_t lv_fs_dir_open(lv_fs_dir_t *rddir_p, const char *path);
lv_fs_res_t lv_fs_dir_read(lv_fs_dir_t *rddir_p, char *fn);
lv_fs_res_t lv_fs_dir_close(lv_fs_dir_t *rddir_p);

/** Writes the registered letters into buf (zero-terminated) and returns buf. */
char *lv_fs_get_letters(char *buf);

/** The extension of a file name (after the last '.'), or "". */
const char *lv_fs_get_ext(const char *fn);

/** Cuts the last component off a path, in place; returns path. */
char *lv_fs_up(char *path);

/** The last component of a path. */
const char *lv_fs_get_last(const char *path);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* LV_FS_H */
