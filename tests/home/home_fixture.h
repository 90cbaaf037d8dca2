// The home page on the in-memory 320 x 172 display of the test support, with its own status
// record file and settings store, and helpers to play the recorder's side and one tick at a time.
#ifndef HOME_FIXTURE_H
#define HOME_FIXTURE_H

#include "home_page.h"
#include "lvgl_test_support.h"
#include "tav_home.h"
#include "tav_shareinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace home_test
{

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
        return display_->pixel(x, y);
    }

    static constexpr int kHor = lvgl_test::MemDisplay::hor;
    static constexpr int kVer = lvgl_test::MemDisplay::ver;

    std::filesystem::path dir_;

  private:
    std::optional<lvgl_test::MemDisplay> display_;
};

} // namespace home_test

#endif
