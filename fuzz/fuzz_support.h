// Shared set-up of the fuzz targets that run pages: a fake millisecond tick, an in-memory
// 320 x 172 display, a scratch folder of the run's own and a quiet graphics log.
#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include "lvgl/lvgl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_support
{

// What custom_tick_get returns; moved only by the target.
void advance_tick(std::uint32_t ms);

// A folder of this process under TMPDIR (or /tmp), created empty; removed at exit.
std::string scratch_dir(const char *name);

// lv_init once, with the library's log lines dropped (they would drown the fuzzer's own).
void start_lvgl(void);

// A registered in-memory display, the default one. Flushes are only acknowledged.
class MemDisplay
{
  public:
    static constexpr int kHor = 320;
    static constexpr int kVer = 172;

    MemDisplay();
    ~MemDisplay();
    MemDisplay(const MemDisplay &) = delete;
    MemDisplay &operator=(const MemDisplay &) = delete;

  private:
    std::vector<lv_color_t> buf_;
    lv_disp_draw_buf_t draw_buf_{};
    lv_disp_drv_t drv_{};
    lv_disp_t *disp_ = nullptr;
};

} // namespace fuzz_support

#endif
