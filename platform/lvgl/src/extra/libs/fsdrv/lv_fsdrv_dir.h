// Directory listing shared by the host-file drives (not part of the public interface).
#ifndef LV_FSDRV_DIR_H
#define LV_FSDRV_DIR_H

#include "../../../misc/lv_fs.h"

#ifdef __cplusplus
#include <string>

namespace lv_fsdrv
{

/** root + path, as the drive's folder and the path on the drive. */
std::string host_path(const char *root, const char *path);

/** Maps an errno value to a file-system result. */
lv_fs_res_t res_from_errno(int err);

/** LV_FS_RES_OK when ok, else the result for the current errno. */
lv_fs_res_t ok_or_errno(bool ok);

void *dir_open(const char *root, const char *path);
lv_fs_res_t dir_read(void *dir_d, char *fn);
lv_fs_res_t dir_close(void *dir_d);

} // namespace lv_fsdrv
#endif

#endif /* LV_FSDRV_DIR_H */
