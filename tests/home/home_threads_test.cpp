// The home page where the recorder's thread meets the main loop: its events are drawn by the loop,
// dropped or kept across a destroy, and sent while the loop refreshes. A program of its own, also
// run under ThreadSanitizer.
#include "home_fixture.h"

#include <atomic>
#include <thread>

namespace home_test
{
namespace
{

using Threads = HomePage;

TEST_F(Threads, MicrophoneEventIsDrawnByTheMainLoop)
{
    Record record = Record::recording();
    record.set_i32(TAV_OFF_MIC_ON, 1);
    open_page(record);
    ASSERT_EQ(picture_of(icon_mic), "D:icon_mic.png");

    std::thread recorder_thread([] { update_mic(0); });
    recorder_thread.join();
    EXPECT_EQ(picture_of(icon_mic), "D:icon_mic.png") << "not touched on the recorder's thread";
    lv_timer_handler();
    EXPECT_EQ(picture_of(icon_mic), "D:icon_nomic.png");

    // The next refresh takes the record's word again.
    tick();
    EXPECT_EQ(picture_of(icon_mic), "D:icon_mic.png");
}

TEST_F(Threads, MicrophoneEventAfterDestroyIsDropped)
{
    open_page(Record::recording());
    update_mic(1);
    tav_ui_home_destroy();
    lv_timer_handler(); // the posted change finds no icon
    EXPECT_EQ(icon_mic, nullptr);
}

TEST_F(Threads, RequestWhileThePageIsDestroyedIsKeptForTheNextPage)
{
    open_page(Record::recording());
    tav_ui_home_destroy();
    // The recorder's thread may report at any time; the slot's lock outlives the page.
    std::thread recorder_thread([] { FatigueReminderStatus(); });
    recorder_thread.join();
    tav_ui_home_init();
    tav_ui_home_show();
    tick();
    EXPECT_NE(s_fatigue_slot.obj, nullptr);
}

TEST_F(Threads, EventsFromTheRecorderThreadDuringRefreshes)
{
    Record record = Record::recording();
    record.set_i32(TAV_OFF_REAR_CAM, 2);
    open_page(record);
    std::atomic<bool> stop{false};
    std::thread recorder_thread([&stop] {
        for (int i = 0; !stop.load(); ++i) {
            sdcard_status(i % 5);
            home_app_status(i % 2);
            RearCameraStatus();
            ParkModeStatus();
            FatigueReminderStatus();
            start_recording(i % 3);
            if (i % 7 == 0) {
                stop_recording();
            }
            end_emergency();
        }
    });
    for (int i = 0; i < 300; ++i) {
        tick();
        edog_tick();
    }
    stop.store(true);
    recorder_thread.join();
    // Whatever the order, the page ends consistent with the last requests at the next tick.
    sdcard_status(0);
    home_app_status(0);
    tick(10);
    EXPECT_EQ(sd_overlay.obj, nullptr);
    EXPECT_EQ(s_app_slot.obj, nullptr);
    EXPECT_EQ(s_rear_slot.obj, nullptr);
    EXPECT_EQ(s_park_slot.obj, nullptr);
    EXPECT_EQ(s_fatigue_slot.obj, nullptr);
}

} // namespace
} // namespace home_test
