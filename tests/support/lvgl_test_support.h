// Shared support of the graphics tests: lv_init once per binary with its log lines captured, an
// in-memory 320 x 172 display whose flushes are recorded into a frame as the framebuffer holds them,
// a pointer the test moves, and the fake tick (fake_tick.h).
#ifndef LVGL_TEST_SUPPORT_H
#define LVGL_TEST_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "fake_tick.h"
#include "lvgl.h"

namespace lvgl_test
{

/* Every library log line since the last call (lines end in '\n'); lines are captured from the
 * start, and again after capture_log_lines() when a test has unregistered the capture. */
std::vector<std::string> take_log_lines();
void capture_log_lines();

/* A registered in-memory display, the default one while it lives. */
class MemDisplay
{
  public:
    static constexpr int hor = 320;
    static constexpr int ver = 172;

    /* buf_lines: height of each draw buffer in lines; two: two buffers. */
    explicit MemDisplay(int buf_lines = ver, bool two = false);
    ~MemDisplay();
    MemDisplay(const MemDisplay &) = delete;
    MemDisplay &operator=(const MemDisplay &) = delete;

    lv_disp_t *disp() const
    {
        return disp_;
    }
    lv_obj_t *screen() const
    {
        return lv_disp_get_scr_act(disp_);
    }

    /* Renders what is invalid now. */
    void refresh();

    uint16_t pixel(int x, int y) const
    {
        return frame_[static_cast<size_t>(y * hor + x)];
    }
    const std::vector<lv_area_t> &flushed() const
    {
        return flushed_;
    }
    void clear_flushed()
    {
        flushed_.clear();
    }

  private:
    static void flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p);

    std::vector<lv_color_t> buf1_;
    std::vector<lv_color_t> buf2_;
    std::vector<uint16_t> frame_;
    std::vector<lv_area_t> flushed_;
    lv_disp_draw_buf_t draw_buf_{};
    lv_disp_drv_t drv_{};
    lv_disp_t *disp_ = nullptr;
};

/* A pointer input device whose state the test sets. */
class FakePointer
{
  public:
    FakePointer();
    ~FakePointer();
    FakePointer(const FakePointer &) = delete;
    FakePointer &operator=(const FakePointer &) = delete;

    void press(lv_coord_t x, lv_coord_t y);
    void release();
    /* One read and processing of the device now (its read timer made ready and run). */
    void read();
    /* Press at (x, y), read, release, read. */
    void click(lv_coord_t x, lv_coord_t y);

    lv_indev_t *indev() const
    {
        return indev_;
    }

  private:
    static void read_cb(lv_indev_drv_t *drv, lv_indev_data_t *data);

    lv_indev_drv_t drv_{};
    lv_indev_t *indev_ = nullptr;
    lv_point_t point_{0, 0};
    lv_indev_state_t state_ = LV_INDEV_STATE_RELEASED;
};

} // namespace lvgl_test

#endif
