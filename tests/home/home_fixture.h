// The home page on an in-memory 320 x 172 display, with its own status record file and
// settings store, and helpers to play the recorder's side and one tick at a time.
#ifndef HOME_FIXTURE_H
#define HOME_FIXTURE_H

#include "home_page.h"
#include "tav_home.h"
#include "tav_shareinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace home_test
{

// Moves the fake millisecond clock behind custom_tick_get.
void advance_tick(std::uint32_t ms);

// The picture of an image object as a text ("" for none).
std::string picture_of(lv_obj_t *img);
bool is_hidden(lv_obj_t *obj);
std::string label_text(lv_obj_t *label);
// Number of graphics timers alive.
int timer_count(void);
// The timer with this callback, or null.
lv_timer_t *find_timer(lv_timer_cb_t cb);

// Names parameterised cases after the `name` member of their parameter.
struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T> &param_info) const
    {
        return param_info.param.name;
    }
};

// A status record written to the test's record file as the recorder would.
class Record
{
  public:
    Record();
    void set_i32(std::size_t off, std::int32_t v);
    void set_u8(std::size_t off, std::uint8_t v);
    // A usable card, recording, everything else zero.
    static Record recording();
    const std::uint8_t *bytes() const
    {
        return bytes_.data();
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

class HomePage : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the record file (the mirror follows at the page's next read).
    void publish(const Record &record);
    // Sets the voice language in the settings store.
    void set_language(const char *code);
    // init and first show, as the work manager runs them.
    void open_page(const Record &record);
    // One tick of the refresh timer (icons, indicator, notices).
    void tick(int n = 1);
    // One tick of the speed-camera timer.
    void edog_tick();
    // Renders what is pending into frame().
    void refresh();
    std::uint16_t pixel(int x, int y) const
    {
        return frame_[static_cast<std::size_t>(y * kHor + x)];
    }

    static constexpr int kHor = 320;
    static constexpr int kVer = 172;

    std::filesystem::path dir_;

  private:
    static void flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p);

    std::vector<lv_color_t> buf_;
    std::vector<std::uint16_t> frame_;
    lv_disp_draw_buf_t draw_buf_{};
    lv_disp_drv_t drv_{};
    lv_disp_t *disp_ = nullptr;
};

} // namespace home_test

#endif
