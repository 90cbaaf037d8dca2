// Shared support of the graphics tests (see lvgl_test_support.h).
#include "lvgl_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

namespace
{

// Guards log_lines between the capturing callback and take_log_lines().
std::mutex log_mutex;
std::vector<std::string> log_lines;

void capture_log(const char *line)
{
    std::lock_guard<std::mutex> lock(log_mutex);
    log_lines.emplace_back(line);
}

/* lv_init once for the whole test binary; log lines go to take_log_lines(). */
class LvglEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        if (!lv_is_initialized()) {
            lv_init();
        }
        lv_log_register_print_cb(capture_log);
    }
};

// Runs during static initialisation, so the environment is known before the tests start.
// GoogleTest takes ownership of the pointer, hence the release().
const auto *const environment =
    ::testing::AddGlobalTestEnvironment(std::make_unique<LvglEnvironment>().release());

} // namespace

namespace lvgl_test
{

void capture_log_lines()
{
    lv_log_register_print_cb(capture_log);
}

// The swap under the lock hands over the lines and leaves the store empty, so no line is returned
// twice.
std::vector<std::string> take_log_lines()
{
    std::lock_guard<std::mutex> lock(log_mutex);
    std::vector<std::string> out;
    out.swap(log_lines);
    return out;
}

// Sizes are in pixels: 10 lines make 320 * 10 = 3200 per buffer, while the frame always holds 320
// * 172 = 55040. The library keeps pointers to draw_buf_, drv_ and the buffers, so they are
// members and the object cannot be copied.
MemDisplay::MemDisplay(int buf_lines, bool two)
    : buf1_(static_cast<size_t>(hor * buf_lines)), buf2_(two ? static_cast<size_t>(hor * buf_lines) : 0),
      frame_(static_cast<size_t>(hor * ver), 0)
{
    lv_disp_draw_buf_init(&draw_buf_, buf1_.data(), two ? buf2_.data() : nullptr,
                          static_cast<uint32_t>(hor * buf_lines));
    lv_disp_drv_init(&drv_);
    drv_.hor_res = hor;
    drv_.ver_res = ver;
    drv_.draw_buf = &draw_buf_;
    drv_.antialiasing = 0;
    drv_.flush_cb = flush_cb;
    drv_.user_data = this;
    disp_ = lv_disp_drv_register(&drv_);
    lv_disp_set_default(disp_);
}

MemDisplay::~MemDisplay()
{
    lv_disp_remove(disp_);
}

void MemDisplay::refresh()
{
    lv_refr_now(disp_);
}

// Area bounds are inclusive: x1 = 318 and x2 = 321 mean four source pixels a row, of which 318 and
// 319 are stored.
void MemDisplay::flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p)
{
    auto *self = static_cast<MemDisplay *>(drv->user_data);
    self->flushed_.push_back(*area);
    const lv_color_t *src = color_p;
    for (int y = area->y1; y <= area->y2; y++) {
        for (int x = area->x1; x <= area->x2; x++) {
            if (x >= 0 && x < hor && y >= 0 && y < ver) {
                self->frame_[static_cast<size_t>(y * hor + x)] = src->full;
            }
            // Moves on for clipped pixels too, or the following ones would land in the wrong
            // place.
            src++;
        }
    }
    // Gives the draw buffer back; without it the library would keep waiting for the flush to end.
    lv_disp_flush_ready(drv);
}

// The library attaches the device to the default display at registration, so a MemDisplay must
// exist first.
FakePointer::FakePointer()
{
    lv_indev_drv_init(&drv_);
    drv_.type = LV_INDEV_TYPE_POINTER;
    drv_.read_cb = read_cb;
    drv_.user_data = this;
    indev_ = lv_indev_drv_register(&drv_);
}

FakePointer::~FakePointer()
{
    lv_indev_delete(indev_);
}

void FakePointer::press(lv_coord_t x, lv_coord_t y)
{
    point_ = {x, y};
    state_ = LV_INDEV_STATE_PRESSED;
}

// Keeps point_, so the release is reported where the last press was.
void FakePointer::release()
{
    state_ = LV_INDEV_STATE_RELEASED;
}

// Calls the timer's callback directly, so the tick need not advance.
void FakePointer::read()
{
    lv_indev_read_timer_cb(drv_.read_timer);
}

void FakePointer::click(lv_coord_t x, lv_coord_t y)
{
    press(x, y);
    // This read lets the library see the press; without it release() would overwrite the state
    // unseen.
    read();
    release();
    read();
}

void FakePointer::read_cb(lv_indev_drv_t *drv, lv_indev_data_t *data)
{
    auto *self = static_cast<FakePointer *>(drv->user_data);
    data->point = self->point_;
    data->state = self->state_;
}

} // namespace lvgl_test
