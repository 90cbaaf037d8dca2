// The relocated /tmp of the substitute recorder.
#include "sim_paths.h"

#include "velox_config.h"

#include <filesystem>
#include <system_error>

void sim_make_tmp_dir()
{
    std::error_code ec;
    std::filesystem::create_directories(VELOX_PATH("/tmp"), ec); // failures show at the open that follows
}
