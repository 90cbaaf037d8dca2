// Shared set-up of the fuzz targets that run pages.
#include "fuzz_support.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace
{

// Gives fuzz targets a clock that stands still until advance_tick moves it, scratch folders
// deleted at normal exit, and a display that discards its pixels. start_lvgl must run before a
// MemDisplay is built, because registering a display needs the initialised library.
std::atomic<std::uint32_t> s_tick{1000};
std::vector<std::string> s_scratch; // removed at exit

void quiet_log(const char *) {}

void flush_cb(lv_disp_drv_t *drv, const lv_area_t *, lv_color_t *)
{
    // Without this the library would keep waiting for the buffer to become free.
    lv_disp_flush_ready(drv);
}

void remove_scratch()
{
    for (const std::string &dir : s_scratch) {
        // With an error code a failed removal does not throw out of the exit handler.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

} // namespace

extern "C" std::uint32_t custom_tick_get(void)
{
    return s_tick.load();
}

namespace fuzz_support
{

void advance_tick(std::uint32_t ms)
{
    s_tick.fetch_add(ms);
}

std::string scratch_dir(const char *name)
{
    // Memory-backed where there is one: the settings store syncs every change.
    const char *tmp = std::getenv("TMPDIR");
    std::filesystem::path base = "/tmp";
    if (tmp != nullptr && *tmp != '\0') {
        base = tmp;
    } else if (std::filesystem::is_directory("/dev/shm")) {
        base = "/dev/shm";
    }
    const std::filesystem::path dir = base / (std::string(name) + "." + std::to_string(getpid()));
    // Process numbers are reused, so a folder left by an earlier run may have this name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (s_scratch.empty()) {
        std::atexit(remove_scratch);
    }
    s_scratch.push_back(dir.string());
    return dir.string();
}

void start_lvgl(void)
{
    if (!lv_is_initialized()) {
        lv_init();
    }
    lv_log_register_print_cb(quiet_log);
}

MemDisplay::MemDisplay() : buf_(static_cast<std::size_t>(kHor * kVer))
{
    lv_disp_draw_buf_init(&draw_buf_, buf_.data(), nullptr, static_cast<std::uint32_t>(kHor * kVer));
    lv_disp_drv_init(&drv_);
    drv_.hor_res = kHor;
    drv_.ver_res = kVer;
    drv_.draw_buf = &draw_buf_;
    drv_.antialiasing = 0;
    drv_.flush_cb = flush_cb;
    // The library keeps pointers to the driver and draw buffer, so both are members that outlive
    // the registration.
    disp_ = lv_disp_drv_register(&drv_);
    lv_disp_set_default(disp_);
}

MemDisplay::~MemDisplay()
{
    lv_disp_remove(disp_);
}

} // namespace fuzz_support
