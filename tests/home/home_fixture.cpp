// The home page fixture: graphics library start, in-memory display, record file and
// settings store of each test in its own folder, so the tests run in parallel.
#include "home_fixture.h"

#include "tav_settings.h"
#include "tav_settings_test.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace
{

std::atomic<std::uint32_t> s_fake_tick{1000};

class LvglEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        if (!lv_is_initialized()) {
            lv_init();
        }
        // Local time of the tests: the date label is checked in UTC.
        setenv("TZ", "UTC0", 1);
        tzset();
    }
};

const auto *const environment =
    ::testing::AddGlobalTestEnvironment(std::make_unique<LvglEnvironment>().release());

} // namespace

extern "C" std::uint32_t custom_tick_get(void)
{
    return s_fake_tick.load();
}

namespace home_test
{

void advance_tick(std::uint32_t ms)
{
    s_fake_tick.fetch_add(ms);
}

std::string picture_of(lv_obj_t *img)
{
    const void *src = lv_img_get_src(img);
    if (src == nullptr || lv_img_src_get_type(src) != LV_IMG_SRC_FILE) {
        return "";
    }
    return static_cast<const char *>(src);
}

bool is_hidden(lv_obj_t *obj)
{
    return lv_obj_has_flag(obj, LV_OBJ_FLAG_HIDDEN);
}

std::string label_text(lv_obj_t *label)
{
    return lv_label_get_text(label);
}

int timer_count(void)
{
    int n = 0;
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
        ++n;
    }
    return n;
}

lv_timer_t *find_timer(lv_timer_cb_t cb)
{
    for (lv_timer_t *t = lv_timer_get_next(nullptr); t != nullptr; t = lv_timer_get_next(t)) {
        if (t->timer_cb == cb) {
            return t;
        }
    }
    return nullptr;
}

Record::Record() : bytes_(TAV_SHAREINFO_SIZE, 0) {}

void Record::set_i32(std::size_t off, std::int32_t v)
{
    tav_rec_put_i32(bytes_.data(), off, v);
}

void Record::set_u8(std::size_t off, std::uint8_t v)
{
    bytes_[off] = v;
}

Record Record::recording()
{
    Record r;
    r.set_u8(TAV_OFF_SD_READY, 1);
    r.set_i32(TAV_OFF_REC_SWITCH, 1);
    return r;
}

void HomePage::SetUp()
{
    dir_ = std::filesystem::path(TEST_WORK_DIR) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);

    Tav_Settings_SetPathsForTest((dir_ / "settings").c_str(), TEST_SETTINGS_DEFAULTS);
    // The page only reads the record; the test writes it as its owner would.
    tav_shareinfo_set_path((dir_ / "tav_shareinfo").c_str());
    ASSERT_EQ(Tav_ShareInfo_Open(0), 0);
    std::memset(shareInfo, 0, sizeof shareInfo);
    tav_home_reset_state();

    buf_.resize(static_cast<std::size_t>(kHor * kVer));
    frame_.assign(static_cast<std::size_t>(kHor * kVer), 0);
    lv_disp_draw_buf_init(&draw_buf_, buf_.data(), nullptr, static_cast<std::uint32_t>(kHor * kVer));
    lv_disp_drv_init(&drv_);
    drv_.hor_res = kHor;
    drv_.ver_res = kVer;
    drv_.draw_buf = &draw_buf_;
    drv_.antialiasing = 0;
    drv_.flush_cb = flush_cb;
    drv_.user_data = this;
    disp_ = lv_disp_drv_register(&drv_);
    lv_disp_set_default(disp_);
}

void HomePage::TearDown()
{
    tav_ui_home_destroy();
    // Posted calls still waiting run now, before the display goes.
    lv_timer_handler();
    lv_disp_remove(disp_);
    tav_home_set_time_source(nullptr);
    Tav_ShareInfo_Close();
    tav_shareinfo_set_path(nullptr);
    Tav_Settings_SetPathsForTest(nullptr, nullptr);
    std::filesystem::remove_all(dir_);
}

void HomePage::publish(const Record &record)
{
    ASSERT_EQ(Tav_ShareInfo_Write(record.bytes()), 0);
}

void HomePage::set_language(const char *code)
{
    ASSERT_EQ(Tav_Settings_Set("Camera.Menu.VoiceLanguage", code), 0);
}

void HomePage::open_page(const Record &record)
{
    publish(record);
    tav_ui_home_init();
    tav_ui_home_show();
}

void HomePage::tick(int n)
{
    for (int i = 0; i < n; ++i) {
        update_icon(nullptr);
    }
}

void HomePage::edog_tick()
{
    read_edog_info(nullptr);
}

void HomePage::refresh()
{
    lv_refr_now(disp_);
}

void HomePage::flush_cb(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p)
{
    auto *self = static_cast<HomePage *>(drv->user_data);
    const lv_color_t *src = color_p;
    for (int y = area->y1; y <= area->y2; y++) {
        for (int x = area->x1; x <= area->x2; x++) {
            self->frame_[static_cast<std::size_t>(y * kHor + x)] = src->full;
            src++;
        }
    }
    lv_disp_flush_ready(drv);
}

} // namespace home_test
