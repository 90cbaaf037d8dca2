// The home page fixture: the display, record file and settings store of each test, each test in
// its own folder, so the tests run in parallel.
#include "home_fixture.h"

#include "tav_settings.h"
#include "tav_settings_test.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace
{

// Local time of the tests: the date label is checked in UTC.
class UtcEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        setenv("TZ", "UTC0", 1);
        tzset();
    }
};

const auto *const environment =
    ::testing::AddGlobalTestEnvironment(std::make_unique<UtcEnvironment>().release());

} // namespace

namespace home_test
{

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

    Tav_Settings_SetPathsForTest((dir_ / "settings").c_str(), VELOX_TEST_SETTINGS_DEFAULTS);
    // The page only reads the record; the test writes it as its owner would.
    tav_shareinfo_set_path((dir_ / "tav_shareinfo").c_str());
    ASSERT_EQ(Tav_ShareInfo_Open(0), 0);
    std::memset(shareInfo, 0, sizeof shareInfo);
    tav_home_reset_state();

    display_.emplace();
}

void HomePage::TearDown()
{
    tav_ui_home_destroy();
    // Posted calls still waiting run now, before the display goes.
    lv_timer_handler();
    display_.reset();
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
    display_->refresh();
}

} // namespace home_test
