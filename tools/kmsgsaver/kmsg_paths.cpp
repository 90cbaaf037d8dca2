// Where the saver's files live: the build's fixed paths, or a test's own.
#include "kmsg_paths.h"

#include "velox_config.h"

namespace
{

const KmsgPaths kCameraPaths = {
    VELOX_PATH("/tmp/kmsg_fifo"),
    VELOX_PATH("/proc/kmsg"),
    VELOX_PATH("/mnt/mmc/.kmsg_new.txt"),
    VELOX_PATH("/mnt/mmc/.kmsg_old.txt"),
};

KmsgPaths s_Paths = kCameraPaths;

} // namespace

const KmsgPaths &TavKmsgPaths(void)
{
    return s_Paths;
}

void TavKmsgSetPaths(const KmsgPaths *paths)
{
    s_Paths = paths != nullptr ? *paths : kCameraPaths;
}
