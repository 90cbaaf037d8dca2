// The recorder's events and keys turned into calls on the pages and the work manager.
#include "fake_pages.h"
#include "lvgl_test_support.h"
#include "stdout_capture.h"
#include "tav_carimpl.h"
#include "tav_ui_work.h"
#include "velox_lvgl_lock.h"
#include "work_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Every test of this program watches the link's calls on the stand-ins.
class FakePagesEnvironment : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        fake_pages::install();
    }
    void TearDown() override
    {
        fake_pages::uninstall();
    }
};

const auto *const fake_pages_environment =
    ::testing::AddGlobalTestEnvironment(std::make_unique<FakePagesEnvironment>().release());

// One row of the event table: the identifier and the exact, ordered list of page calls it must
// cause. An empty list means that no page may be called.
struct EventCase {
    std::uint32_t id;
    std::vector<std::string> calls;
};

// googletest finds this by argument-dependent lookup, so a failing row is shown by its hexadecimal
// identifier.
void PrintTo(const EventCase &c, std::ostream *os)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", c.id);
    *os << buf;
}

class EventTable : public ::testing::TestWithParam<EventCase>
{
  protected:
    void SetUp() override
    {
        // Page 1 makes the app-status rows expect the home page rather than the HUD. The take that
        // follows throws away calls left by an earlier test.
        page.store(1);
        fake_pages::take();
    }
};

TEST_P(EventTable, LogsAndCalls)
{
    const EventCase &c = GetParam();
    StdoutCapture out;
    EXPECT_EQ(tav_carimpl_event_handler(static_cast<int>(c.id), nullptr, 0), 0);
    const std::string log = out.take();
    char line[64];
    // The identifier is logged without leading zeros, so 0x01030002 appears as 0x1030002.
    std::snprintf(line, sizeof line, "velox_ui_msg  iMsgID = 0x%x \r\n", c.id);
    // rfind with position 0 matches only at the very start, which makes this a prefix check: an
    // event may print more after its first line, as the app-status events do with their page.
    EXPECT_EQ(log.rfind(line, 0), 0u) << log;
    EXPECT_EQ(fake_pages::take(), c.calls);
}

using Calls = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Rows, EventTable,
    ::testing::Values(
        EventCase{0x01030002, Calls{"sdcard_status 1"}}, EventCase{0x01030004, Calls{"sdcard_status 1"}},
        EventCase{0x0103000A, Calls{"sdcard_status 1"}}, EventCase{0x01030003, Calls{"sdcard_status 0"}},
        EventCase{0x01030007, Calls{"sdcard_status 0"}}, EventCase{0x01030009, Calls{"sdcard_status 2"}},
        EventCase{0x0103000B, Calls{"sdcard_status 2"}}, EventCase{0x0103000D, Calls{"sdcard_status 4"}},
        EventCase{0x0103000E, Calls{"sdcard_status 3"}}, EventCase{0x0103000F, Calls{"sdcard_status 3"}},
        EventCase{0x01040003, Calls{"home_app_status 1"}}, EventCase{0x01040004, Calls{"home_app_status 0"}},
        EventCase{0x01070001, Calls{"start_recording 1"}}, EventCase{0x01070002, Calls{"end_emergency"}},
        EventCase{0x01070007, Calls{"start_recording 0"}}, EventCase{0x01070009, Calls{"start_recording 0"}},
        EventCase{0x01070008, Calls{"stop_recording"}}, EventCase{0x0107000C, Calls{"FatigueReminderStatus"}},
        EventCase{0x01090001, Calls{"update_mic 1"}}, EventCase{0x01090002, Calls{"update_mic 0"}},
        EventCase{0x0109000A, Calls{"RearCameraStatus"}}, EventCase{0x010C000C, Calls{"ParkModeStatus"}},
        // Registered identifiers without an action.
        EventCase{0x01030001, Calls{}}, EventCase{0x01110002, Calls{}}, EventCase{0x010C000B, Calls{}},
        EventCase{0x0107000B, Calls{}}, EventCase{0x01090005, Calls{}}),
    [](const ::testing::TestParamInfo<EventCase> &p) {
        // Test names may hold only letters, digits and underscores, and must be unique within the
        // suite, so two rows must not share an identifier.
        char buf[16];
        std::snprintf(buf, sizeof buf, "id_%08x", p.param.id);
        return std::string(buf);
    });

TEST(EventNoAction, PrintsOnlyItsLine)
{
    // The whole output is compared here, unlike the prefix check of the table, so one extra line
    // fails the test.
    StdoutCapture out;
    tav_carimpl_event_handler(0x01110002, nullptr, 0);
    EXPECT_EQ(out.take(), "velox_ui_msg  iMsgID = 0x1110002 \r\n");
}

// The page events and the routing of the app-status events by the current main page.
class PageEvents : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        page.store(1);
        fake_pages::take();
    }
    // The page is a global that outlives the fixture, so it is set back to 1 for the tests that
    // follow.
    void TearDown() override
    {
        page.store(1);
    }
    WorkRecorder works_;
};

TEST_F(PageEvents, AppStatusFollowsThePage)
{
    StdoutCapture out;
    // The same identifier takes both routes: on page 0 the two events give hud_app_status 1 and
    // then 0, and on page 1 the first of them gives home_app_status 1.
    page.store(0);
    tav_carimpl_event_handler(0x01040003, nullptr, 0);
    tav_carimpl_event_handler(0x01040004, nullptr, 0);
    page.store(1);
    tav_carimpl_event_handler(0x01040003, nullptr, 0);
    const std::string log = out.take();
    EXPECT_EQ(fake_pages::take(), (Calls{"hud_app_status 1", "hud_app_status 0", "home_app_status 1"}));
    EXPECT_NE(log.find("velox_ui_msg  iMsgID = 0x1040003 \r\npage=0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("velox_ui_msg  iMsgID = 0x1040003 \r\npage=1\n"), std::string::npos) << log;
}

TEST_F(PageEvents, HudEventSetsThePageBeforeTheHudOpens)
{
    // The page changes inside the handler, but the opening waits for the main loop. The app-status
    // event must therefore follow the page and not the shown work, which is still WORK_ID_NONE at
    // that moment.
    tav_carimpl_event_handler(0x010F0005, nullptr, 0);
    EXPECT_EQ(page.load(), 0);
    // An app-status event right after, before the main loop ran the opening.
    tav_carimpl_event_handler(0x01040003, nullptr, 0);
    EXPECT_EQ(fake_pages::take(), (Calls{"hud_app_status 1"}));
    EXPECT_EQ(tav_ui_get_current_work_id(), WORK_ID_NONE);
    lv_timer_handler();
    EXPECT_EQ(tav_ui_get_current_work_id(), WORK_ID_HUD);

    // Going home hides the HUD before home is initialised. The HUD is hidden but not destroyed,
    // because opening another work keeps the earlier one created.
    tav_carimpl_event_handler(0x010F0006, nullptr, 0);
    EXPECT_EQ(page.load(), 1);
    lv_timer_handler();
    EXPECT_EQ(tav_ui_get_current_work_id(), WORK_ID_HOME);
    EXPECT_EQ(WorkRecorder::take(), (Calls{"hud.init", "hud.show", "hud.update_language", "hud.hide",
                                           "home.init", "home.show", "home.update_language"}));
}

// A key event as the recorder sends it: a 32-bit input event record, with the time and type
// fields filled so that a decoder reading the wrong offsets shows.
std::array<std::uint8_t, 256> key_event(std::uint16_t code, std::int32_t value)
{
    std::array<std::uint8_t, 256> p{};
    const std::uint8_t head[10] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x08, 0x01, 0x00};
    for (std::size_t i = 0; i < sizeof head; ++i) {
        p[i] = head[i];
    }
    // The code is stored low byte first at offsets 10 and 11: 418 is 0x01A2, so it becomes 0xA2,
    // 0x01.
    p[10] = static_cast<std::uint8_t>(code);
    p[11] = static_cast<std::uint8_t>(code >> 8);
    // The value is shifted as an unsigned number so that negative ones split cleanly: -2 becomes
    // 0xFFFFFFFE and is stored as FE FF FF FF from offset 12.
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        p[12 + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    p[16] = 0xEE; // whatever follows the record is not read
    return p;
}

// A key and the name its log line must carry. Codes without a name of their own are logged with
// the literal text "pevent->code".
struct KeyCase {
    std::uint16_t code;
    std::int32_t value;
    const char *logged;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.code << "/" << c.value;
}

class KeyPath : public ::testing::TestWithParam<KeyCase>
{
  protected:
    void SetUp() override
    {
        fake_pages::set_dialog_takes_keys(false);
        // Opening only posts a request, so one timer run is needed before the browser work is
        // shown. The log is then emptied, otherwise the calls of the opening would mix with those
        // of the key.
        tav_ui_open(2);
        lv_timer_handler();
        WorkRecorder::take();
        fake_pages::take();
    }
    WorkRecorder works_;
};

// Every key is logged, offered to the dialog manager and, when no dialog takes it, to the
// shown work; the Home key first saves a screenshot.
TEST_P(KeyPath, LoggedAndOfferedToTheDialogsAndTheShownWork)
{
    const KeyCase &c = GetParam();
    auto event = key_event(c.code, c.value);
    StdoutCapture out;
    EXPECT_EQ(tav_carimpl_key_handler(0x01010001, event.data(), 0), 0);
    EXPECT_EQ(out.take(), std::string("tav_carimpl_key_handler KEY_EVENT:") + c.logged + " " +
                              std::to_string(c.value) + " \n");
    const std::string args = std::to_string(c.code) + " " + std::to_string(c.value);
    Calls expected;
    // Only code 102 adds the screenshot, and it must come before the dialog manager is offered the
    // key.
    if (c.code == 102) {
        expected.push_back("tav_screenshot_capture");
    }
    expected.push_back("tav_mgr_dialog_key_handle " + args);
    EXPECT_EQ(fake_pages::take(), expected);
    EXPECT_EQ(WorkRecorder::take(), (Calls{"browser.key " + args}));
}

// Codes 107 and 0xFFFF cover the unnamed case. The last row also checks that the code is read as
// unsigned (65535) and the value as signed (-2).
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPath,
    ::testing::Values(KeyCase{28, 1, "Enter"}, KeyCase{102, 0, "home"}, KeyCase{103, 2, "Up"},
                      KeyCase{105, 1, "Left"}, KeyCase{106, 1, "Right"}, KeyCase{108, 1, "Down"},
                      KeyCase{112, 1, "macro"}, KeyCase{116, 1, "Power"}, KeyCase{139, 1, "Menu"},
                      KeyCase{418, 1, "zoomin"}, KeyCase{419, 0, "zoomout"}, KeyCase{107, 1, "pevent->code"},
                      KeyCase{0xFFFF, -2, "pevent->code"}),
    [](const ::testing::TestParamInfo<KeyCase> &p) {
        // Adding 2 keeps the smallest value, -2, from putting a minus sign into the test name,
        // where it is not allowed; value 1 therefore reads as value_3.
        return "code_" + std::to_string(p.param.code) + "_value_" + std::to_string(p.param.value + 2);
    });

class KeyEvents : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fake_pages::set_dialog_takes_keys(false);
        fake_pages::take();
    }
    void TearDown() override
    {
        fake_pages::set_dialog_takes_keys(false);
    }
    // Not part of SetUp, because one test needs the state in which no work is shown.
    void show_browser()
    {
        tav_ui_open(2);
        lv_timer_handler();
        WorkRecorder::take();
    }
    WorkRecorder works_;
};

TEST_F(KeyEvents, OtherIdentifierIsIgnored)
{
    show_browser();
    // The record is a valid Enter key, so the identifier alone decides that nothing is logged or
    // passed on.
    auto event = key_event(28, 1);
    StdoutCapture out;
    EXPECT_EQ(tav_carimpl_key_handler(0x01030002, event.data(), 0), 0);
    EXPECT_EQ(out.take(), "");
    EXPECT_TRUE(fake_pages::take().empty());
    EXPECT_TRUE(WorkRecorder::take().empty());
}

TEST_F(KeyEvents, DialogTakesTheKeyAfterTheScreenshot)
{
    show_browser();
    // The screenshot is still expected, since it is taken before the dialog manager gets its say.
    fake_pages::set_dialog_takes_keys(true);
    auto event = key_event(102, 1);
    tav_carimpl_key_handler(0x01010001, event.data(), 0);
    EXPECT_EQ(fake_pages::take(), (Calls{"tav_screenshot_capture", "tav_mgr_dialog_key_handle 102 1"}));
    EXPECT_TRUE(WorkRecorder::take().empty()) << "a key a dialog took goes no further";
}

TEST_F(KeyEvents, DroppedWhenNoDialogAndNoWorkTakeIt)
{
    // No work has been opened, so once the dialog manager declines the key nobody is left to take
    // it. The handler still logs it and returns 0.
    auto event = key_event(28, 1);
    StdoutCapture out;
    EXPECT_EQ(tav_carimpl_key_handler(0x01010001, event.data(), 0), 0);
    EXPECT_EQ(out.take(), "tav_carimpl_key_handler KEY_EVENT:Enter 1 \n");
    EXPECT_EQ(fake_pages::take(), (Calls{"tav_mgr_dialog_key_handle 28 1"}));
    EXPECT_TRUE(WorkRecorder::take().empty());
}

// A key never reaches the page while the main loop runs the graphics library's timers.
TEST(ThreadsKeyPath, WaitsForTheMainLoop)
{
    WorkRecorder works;
    fake_pages::set_dialog_takes_keys(false);
    tav_ui_open(2);
    lv_timer_handler();
    WorkRecorder::take();

    // This thread plays the main loop by holding the graphics lock, which the receiver's key has
    // to wait for.
    velox_lvgl_lock(); // the main loop inside a timer run
    std::atomic<bool> done{false};
    std::thread receiver([&done] {
        auto event = key_event(139, 1);
        tav_carimpl_key_handler(0x01010001, event.data(), 0);
        done.store(true);
    });
    // The pause gives the receiver time to reach the lock. The checks below are EXPECT and not
    // ASSERT for a reason: returning early would destroy a joinable thread, which ends the
    // program, and would leave the lock held.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(WorkRecorder::take().empty()) << "the key went to the page during the timer run";
    EXPECT_TRUE(fake_pages::take().empty()) << "the key went to the dialogs during the timer run";
    EXPECT_FALSE(done.load());
    // The lock must be released before the join, or both threads would wait for each other. After
    // the join the key has been fully handled, so no polling is needed.
    velox_lvgl_unlock();
    receiver.join();
    EXPECT_EQ(WorkRecorder::take(), (Calls{"browser.key 139 1"}));
}

} // namespace
