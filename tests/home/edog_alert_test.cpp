// The speed-camera alert: alert type to mode, the digits of a number, and the alert built
// from the record with its background, rows, positions and digit pictures.
#include "home_fixture.h"

#include <climits>
#include <string>
#include <vector>

namespace home_test
{
namespace
{

// One call of edog_alert_mode with the mode it must return; -1 is the answer for a type that calls
// for no alert.
struct ModeCase {
    std::int32_t type;
    std::int32_t limit;
    std::int32_t speed;
    int mode;
};

TEST(EdogAlertMode, TypeToMode)
{
    // Type 1 goes from 0 to 1 as soon as the speed reaches the limit, so 60 against 60 is already
    // 1, while types 8 and 42 give the same mode on both sides of it. The neighbours 40 and 44, 90
    // and 94, 100 and 101 fix where the groups of types end. Negative numbers are compared like
    // others: -10 is below -5 and gives 0.
    const ModeCase cases[] = {
        {1, 60, 59, 0},   {1, 60, 60, 1},    {1, 60, 200, 1},    {8, 60, 59, 2},      {8, 60, 60, 2},
        {150, 60, 59, 2}, {101, 0, 0, 2},    {INT_MAX, 0, 0, 2}, {42, 60, 59, 3},     {42, 60, 60, 3},
        {4, 60, 60, 4},   {0, 0, 0, -1},     {-1, 0, 0, -1},     {INT_MIN, 0, 0, -1}, {5, 0, 0, -1},
        {40, 0, 0, -1},   {44, 0, 0, -1},    {90, 0, 0, -1},     {94, 0, 0, -1},      {100, 0, 0, -1},
        {93, -5, -10, 0}, {93, -10, -10, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(edog_alert_mode(c.type, c.limit, c.speed), c.mode)
            << "type " << c.type << " limit " << c.limit << " speed " << c.speed;
    }
    // Every camera type compares the limit with the speed.
    for (const std::int32_t type : {1, 2, 3, 9, 21, 22, 28, 29, 39, 41, 43, 91, 92, 93}) {
        // One below the limit and exactly on it are the speeds that tell >= from >: with > the
        // second check would give 0.
        EXPECT_EQ(edog_alert_mode(type, 50, 49), 0) << "type " << type;
        EXPECT_EQ(edog_alert_mode(type, 50, 50), 1) << "type " << type;
    }
}

TEST(EdogDigits, MostSignificantFirstAtMostThree)
{
    // Above 999 the last three digits remain, with their zeros: 1500 gives 5, 0, 0 and 1000 gives
    // 0, 0, 0. Zero is one digit, and a negative number has none.
    const std::pair<std::int32_t, std::vector<int>> cases[] = {
        {0, {0}},         {7, {7}},          {9, {9}},          {10, {1, 0}},
        {45, {4, 5}},     {99, {9, 9}},      {100, {1, 0, 0}},  {120, {1, 2, 0}},
        {999, {9, 9, 9}}, {1000, {0, 0, 0}}, {1500, {5, 0, 0}}, {INT_MAX, {6, 4, 7}},
        {-1, {}},         {-45, {}},         {INT_MIN, {}},
    };
    for (const auto &[n, want] : cases) {
        // The -1 filling exposes a digit that is counted but not written, since no expected list
        // holds -1.
        int digits[3] = {-1, -1, -1};
        const int count = edog_digits(n, digits);
        // A negative count is read as an empty list, so the end of the range cannot lie before its
        // start.
        EXPECT_EQ(std::vector<int>(digits, digits + std::max(count, 0)), want) << "n " << n;
    }
}

// A row of the alert: its box on screen and its digit pictures.
struct Row {
    // Position relative to the alert, which covers the whole screen, and size, as LVGL reports
    // them after layout.
    lv_coord_t x, y, w, h;
    std::vector<std::string> digits;
};

struct Layout {
    // Becomes part of the test's name through CaseName, so it must be unique and made of letters,
    // digits and underscores. The fixture names its folder after the test, so it also keeps the
    // folders of the cases apart.
    const char *name;
    std::int32_t type, value, limit, speed;
    const char *background;
    // From the centred (91, 68), a value row at (141, 98) is moved by +50 and +30, and a limit row
    // at (131, 48) by +40 and -20. A value row standing alone is 20 higher, at y 78. The speed row
    // is 46 wide per digit, so 92 for two, and stays 46 without digits.
    std::vector<Row> rows; // value row, then limit row and speed row where drawn
};
// GoogleTest finds this by the type's namespace and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const Layout &c, std::ostream *os)
{
    *os << c.name;
}

// Pictures of the value and limit rows, in reading order: small({6, 0}) gives D:w_6.png,
// D:w_0.png.
std::vector<std::string> small(std::initializer_list<int> ds)
{
    std::vector<std::string> out;
    for (int d : ds) {
        out.push_back("D:w_" + std::to_string(d) + ".png");
    }
    return out;
}
// The same for the speed row, which has its own set of pictures.
std::vector<std::string> big(std::initializer_list<int> ds)
{
    std::vector<std::string> out;
    for (int d : ds) {
        out.push_back("D:b_" + std::to_string(d) + ".png");
    }
    return out;
}

// On 320 x 172 a 138 x 37 row centred sits at (91, 68); rows are placed from there.
const Layout kLayouts[] = {
    {"BelowTheLimit",
     1,
     300,
     60,
     59,
     "D:detect_photo.png",
     {{141, 98, 138, 37, small({3, 0, 0})},
      {131, 48, 138, 37, small({6, 0})},
      {43, 65, 92, 37, big({5, 9})}}},
    {"AtTheLimit",
     1,
     300,
     60,
     60,
     "D:detect_photo2.png",
     {{141, 98, 138, 37, small({3, 0, 0})},
      {131, 48, 138, 37, small({6, 0})},
      {43, 65, 92, 37, big({6, 0})}}},
    {"OneBigDigit",
     8,
     5,
     30,
     7,
     "D:detect_route.png",
     {{141, 98, 138, 37, small({5})}, {131, 48, 138, 37, small({3, 0})}, {43, 65, 46, 37, big({7})}}},
    {"ThreeBigDigits",
     150,
     1500,
     100,
     120,
     "D:detect_route.png",
     {{141, 98, 138, 37, small({5, 0, 0})},
      {131, 48, 138, 37, small({1, 0, 0})},
      {34, 65, 138, 37, big({1, 2, 0})}}},
    {"SectionValueOnly", 42, 80, 60, 90, "D:lawing.png", {{141, 78, 138, 37, small({8, 0})}}},
    {"ParkingValueOnly", 4, 3, 60, 90, "D:park_error.png", {{141, 78, 138, 37, small({3})}}},
    {"NegativeNumbersDrawNoDigits",
     1,
     -1,
     -20,
     -3,
     "D:detect_photo2.png",
     {{141, 98, 138, 37, {}}, {131, 48, 138, 37, {}}, {43, 65, 46, 37, {}}}},
};

class EdogLayout : public HomePage, public ::testing::WithParamInterface<Layout>
{
};

TEST_P(EdogLayout, BackgroundRowsAndDigits)
{
    const Layout &l = GetParam();
    Record record = Record::recording();
    record.set_i32(TAV_OFF_EDOG_TYPE, l.type);
    record.set_i32(TAV_OFF_EDOG_VALUE, l.value);
    record.set_i32(TAV_OFF_EDOG_LIMIT, l.limit);
    record.set_i32(TAV_OFF_EDOG_SPEED, l.speed);
    open_page(record);
    // Calls the timer's callback directly, so the test waits for no clock.
    edog_tick();

    lv_obj_t *alert = s_edog_slot.obj;
    ASSERT_NE(alert, nullptr);
    // LVGL works out positions and sizes lazily; without this the getters below would read values
    // from before the layout.
    lv_obj_update_layout(alert);
    // On the active screen beside the page, covering it, and transparent.
    EXPECT_EQ(lv_obj_get_parent(alert), lv_scr_act());
    EXPECT_EQ(lv_obj_get_width(alert), kHor);
    EXPECT_EQ(lv_obj_get_height(alert), kVer);
    EXPECT_EQ(lv_obj_get_style_bg_opa(alert, LV_PART_MAIN), LV_OPA_TRANSP);

    // Stops the test on a wrong count, because the loop below takes row i from child i + 1, after
    // the background at 0.
    ASSERT_EQ(lv_obj_get_child_cnt(alert), 1 + l.rows.size());
    lv_obj_t *background = lv_obj_get_child(alert, 0);
    EXPECT_EQ(picture_of(background), l.background);
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Row &want = l.rows[i];
        lv_obj_t *row = lv_obj_get_child(alert, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(lv_obj_get_x(row), want.x);
        EXPECT_EQ(lv_obj_get_y(row), want.y);
        EXPECT_EQ(lv_obj_get_width(row), want.w);
        EXPECT_EQ(lv_obj_get_height(row), want.h);
        std::vector<std::string> digits;
        for (std::uint32_t d = 0; d < lv_obj_get_child_cnt(row); ++d) {
            // Child order is compared too, so the digits must be created from left to right. For a
            // negative number the row itself exists but has no children.
            digits.push_back(picture_of(lv_obj_get_child(row, static_cast<std::int32_t>(d))));
        }
        EXPECT_EQ(digits, want.digits);
    }
}

INSTANTIATE_TEST_SUITE_P(Home, EdogLayout, ::testing::ValuesIn(kLayouts), CaseName());

TEST_F(HomePage, AlertFollowsTheRecordEachTickAndGivesWayToTheOverlay)
{
    Record record = Record::recording();
    record.set_i32(TAV_OFF_EDOG_TYPE, 1);
    record.set_i32(TAV_OFF_EDOG_LIMIT, 60);
    record.set_i32(TAV_OFF_EDOG_SPEED, 59);
    open_page(record);
    edog_tick();
    ASSERT_NE(s_edog_slot.obj, nullptr);
    EXPECT_EQ(picture_of(lv_obj_get_child(s_edog_slot.obj, 0)), "D:detect_photo.png");

    // The next tick draws what the record says now.
    record.set_i32(TAV_OFF_EDOG_SPEED, 61);
    // set_i32 changes the test's own copy; the page can see the new speed once it is written to
    // the record file.
    publish(record);
    edog_tick();
    ASSERT_NE(s_edog_slot.obj, nullptr);
    EXPECT_EQ(picture_of(lv_obj_get_child(s_edog_slot.obj, 0)), "D:detect_photo2.png");
    // Two children show that the first alert was deleted and not left under the new one.
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), 2u) << "the page and one alert";

    // The app overlay: the alert goes at the next tick and stays away while it is up.
    home_app_status(1);
    // The handler acts on the overlay request first, so the alert tick that follows runs with the
    // overlay up.
    TavLvglNoticeHandler();
    edog_tick();
    EXPECT_EQ(s_edog_slot.obj, nullptr);
    // A second tick, now with no alert left to remove, must not build one again.
    edog_tick();
    EXPECT_EQ(s_edog_slot.obj, nullptr);
    home_app_status(0);
    TavLvglNoticeHandler();
    edog_tick();
    // The record was not written again: the alert returns from the same type, limit and speed.
    EXPECT_NE(s_edog_slot.obj, nullptr);

    // A type that calls for no alert removes it.
    record.set_i32(TAV_OFF_EDOG_TYPE, 94);
    publish(record);
    edog_tick();
    EXPECT_EQ(s_edog_slot.obj, nullptr);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), 1u);
}

TEST_F(HomePage, DestroyRemovesTheAlertFromTheScreen)
{
    Record record = Record::recording();
    // Limit and speed stay zero; type 8 alerts whatever the speed.
    record.set_i32(TAV_OFF_EDOG_TYPE, 8);
    open_page(record);
    edog_tick();
    ASSERT_NE(s_edog_slot.obj, nullptr);
    // The alert is a child of the screen and not of the page's root, so deleting the root alone
    // would leave it behind.
    tav_ui_home_destroy();
    EXPECT_EQ(s_edog_slot.obj, nullptr);
    EXPECT_EQ(lv_obj_get_child_cnt(lv_scr_act()), 0u);
}

} // namespace
} // namespace home_test
