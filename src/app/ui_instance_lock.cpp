// The lock that keeps a second veloxui from starting: flock on a file in the temporary
// folder, held by the open descriptor until the process ends (also when it is killed).
#include "tav_ui_instance_lock.h"

#include "velox_config.h"
#include "velox_errno.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

int s_lock_fd = -1;

} // namespace

int tav_ui_instance_lock(const char *lock_path)
{
    const char *path = lock_path != nullptr ? lock_path : VELOX_PATH(TAV_UI_INSTANCE_LOCK_FILE);
    if (s_lock_fd >= 0) {
        return 0;
    }
    // O_NONBLOCK: a FIFO put at the path must not stop the start.
    const int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {
    };
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = fd < 0 ? errno : 0;
        printf("veloxui: lock %s unusable (%s); running without it\n", path,
               err == 0 ? "not a regular file" : velox_errno_text(err));
        if (fd >= 0) {
            close(fd);
        }
        return 0;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) {
            printf("veloxui: another veloxui is running (lock %s held); this one ends\n", path);
            return -1;
        }
        printf("veloxui: lock %s unusable (%s); running without it\n", path, velox_errno_text(err));
        return 0;
    }
    s_lock_fd = fd;
    return 0;
}

void tav_ui_instance_unlock(void)
{
    if (s_lock_fd >= 0) {
        close(s_lock_fd);
        s_lock_fd = -1;
    }
}
