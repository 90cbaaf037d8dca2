// The program's own key path (the screenshot on Home, the dialog manager, the shown work) with
// the program's work table and the real HUD, dialogs and screenshot.
//
// In one thread: what reaches whom. Keys and app-status events from the recorder's receive
// thread while the main loop redraws: under ThreadSanitizer this shows that the key path and
// the main loop never touch the graphics library at the same time.
#include "tav_app_works.h"
#include "tav_carimpl.h"
#include "tav_dialog_mgr.h"
#include "tav_screenshot.h"
#include "tav_settings_test.h"
#include "tav_ui_work.h"
#include "velox_lvgl_lock.h"

#include "folder_drive.h"
#include "lvgl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int KEY_EVENT = 0x01010001;
constexpr int KEY_HOME = 102;

// One key event record as the recorder sends it: 16 bytes, code at 10, value at 12.
std::vector<std::uint8_t> key_event(int code, int value)
{
    std::vector<std::uint8_t> e(256, 0);
    e[10] = static_cast<std::uint8_t>(code & 0xFF);
    e[11] = static_cast<std::uint8_t>(code >> 8);
    for (int i = 0; i < 4; i++) {
        e[static_cast<size_t>(12 + i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    return e;
}

// The program's own works, the real HUD among them, for every test of this file.
class ProgramWorks : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        tav_ui_work_set_table(tav_app_work_table());
    }
};

const auto *const program_works =
    ::testing::AddGlobalTestEnvironment(std::make_unique<ProgramWorks>().release());

std::mutex g_seen_lock;
std::vector<int> g_seen; // values of the keys the dialog received, in arrival order

int dialog_key(int, int value)
{
    std::lock_guard<std::mutex> lock(g_seen_lock);
    g_seen.push_back(value);
    return 0;
}

TEST(ThreadsHudKeys, KeysWhileTheMainLoopRedraws)
{
    const fs::path work = fs::path(TEST_WORK_DIR) / "threads_key_path";
    fs::remove_all(work);
    fs::create_directories(work / "usr/share/velox/pic");
    fs::create_directories(work / "mnt/mmc");
    ASSERT_EQ(Tav_Settings_SetPathsForTest((work / "settings").c_str(), VELOX_TEST_SETTINGS_DEFAULTS), 0);
    test_drive::install('D', work / "usr/share/velox/pic", work);
    tav_screenshot_set_folders((work / "usr/share/velox/pic/").c_str(), (work / "mnt/mmc/").c_str());
    lvgl_test::MemDisplay display;

    page = 0;
    tav_ui_open(WORK_ID_HUD);
    velox_lvgl_timer_handler();
    ASSERT_EQ(tav_ui_get_current_work_id(), WORK_ID_HUD);
    tav_mgr_dialog_start();

    constexpr int keys = 150;
    constexpr int home_every = 30;
    std::atomic<bool> done{false};
    std::thread receiver([&done] {
        const int codes[] = {28, 103, 108, 105, 106, 139};
        for (int i = 1; i <= keys; i++) {
            const int code = i % home_every == 0 ? KEY_HOME : codes[i % 6];
            auto event = key_event(code, i);
            tav_carimpl_key_handler(KEY_EVENT, event.data(), 0);
            if (i % 10 == 0) {
                tav_carimpl_event_handler(i % 20 == 0 ? 0x01040003 : 0x01040004, nullptr, 0);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(700));
        }
        done.store(true);
    });

    // The main loop: a dialog that takes keys comes and goes, the whole screen is redrawn at
    // every run, and the clock, dialog and display timers run as time goes by.
    int loop = 0;
    while (!done.load()) {
        velox_lvgl_lock();
        if (loop % 40 == 0) {
            tav_mgr_dialog_node_create(2, 34, DLG_STYLE_CUSTOM, "Bar", 0, 255, 0, 0, 0, 0, nullptr,
                                       dialog_key);
        } else if (loop % 40 == 20) {
            tav_mgr_dialog_delete(34);
        }
        lv_obj_invalidate(lv_scr_act());
        velox_lvgl_unlock();
        lvgl_test::advance_tick(5);
        velox_lvgl_timer_handler();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        loop++;
    }
    receiver.join();

    velox_lvgl_lock();
    tav_mgr_dialog_stop();
    tav_mgr_dialog_delete(34);
    velox_lvgl_unlock();

    // Keys reached the dialog in the order they were sent.
    {
        std::lock_guard<std::mutex> lock(g_seen_lock);
        EXPECT_FALSE(g_seen.empty());
        for (size_t i = 1; i < g_seen.size(); i++) {
            EXPECT_LT(g_seen[i - 1], g_seen[i]);
        }
    }
    // Every Home key saved its screenshot, numbered one after the other.
    std::vector<std::string> shots;
    for (const auto &entry : fs::directory_iterator(work / "mnt/mmc")) {
        shots.push_back(entry.path().filename().string());
    }
    std::sort(shots.begin(), shots.end());
    std::vector<std::string> expected;
    for (int n = 1; n <= keys / home_every; n++) {
        expected.push_back("screenshot" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png");
    }
    EXPECT_EQ(shots, expected);

    tav_ui_close(WORK_ID_HUD);
    velox_lvgl_timer_handler();
    tav_screenshot_set_folders(nullptr, nullptr);
    test_drive::uninstall();
    Tav_Settings_SetPathsForTest(nullptr, nullptr);
}

std::vector<std::vector<int>> g_work_keys;

int record_work_key(int code, int value)
{
    g_work_keys.push_back({code, value});
    return 0;
}

// The key path in one thread, with the HUD as the shown work and its key callback watched:
// keys reach the work while no dialog is current; a dialog that never times out and has no
// key callback swallows them, and the Home key still saves its screenshot first.
TEST(KeyPath, ADialogSwallowsKeysAndHomeStillSavesTheScreen)
{
    const fs::path work = fs::path(TEST_WORK_DIR) / "key_path";
    fs::remove_all(work);
    fs::create_directories(work / "usr/share/velox/pic");
    fs::create_directories(work / "mnt/mmc");
    ASSERT_EQ(Tav_Settings_SetPathsForTest((work / "settings").c_str(), VELOX_TEST_SETTINGS_DEFAULTS), 0);
    test_drive::install('D', work / "usr/share/velox/pic", work);
    tav_screenshot_set_folders((work / "usr/share/velox/pic/").c_str(), (work / "mnt/mmc/").c_str());
    lvgl_test::MemDisplay display;
    UiWork &hud_row = tav_ui_work_table()[6];
    ASSERT_EQ(hud_row.state_id, WORK_ID_HUD);
    const UiWorkKeyFn hud_key = hud_row.key;
    hud_row.key = record_work_key;
    tav_ui_open(WORK_ID_HUD);
    velox_lvgl_timer_handler();

    auto send = [](int code, int value) {
        auto event = key_event(code, value);
        tav_carimpl_key_handler(KEY_EVENT, event.data(), 0);
    };
    send(28, 1);
    send(KEY_HOME, 1);
    EXPECT_EQ(g_work_keys, (std::vector<std::vector<int>>{{28, 1}, {KEY_HOME, 1}}));
    EXPECT_TRUE(fs::exists(work / "mnt/mmc/screenshot01.png"));

    g_work_keys.clear();
    tav_mgr_dialog_node_create(3, 20, 4, "Swallows", 0, 255, 0, 0, 0, 0, nullptr, nullptr);
    send(28, 1);
    send(KEY_HOME, 1);
    send(108, 2);
    EXPECT_TRUE(g_work_keys.empty());
    EXPECT_TRUE(fs::exists(work / "mnt/mmc/screenshot02.png"));

    // The dialog goes: keys reach the work again at once.
    tav_mgr_dialog_delete(20);
    send(103, 1);
    EXPECT_EQ(g_work_keys, (std::vector<std::vector<int>>{{103, 1}}));

    hud_row.key = hud_key;
    tav_ui_close(WORK_ID_HUD);
    velox_lvgl_timer_handler();
    tav_screenshot_set_folders(nullptr, nullptr);
    test_drive::uninstall();
    Tav_Settings_SetPathsForTest(nullptr, nullptr);
}

} // namespace
