// Start and stop of the recorder link and of the UI core: the order of the start, the
// handler list, the misc thread, the record read at start and the first page posted.
#include "fake_pages.h"
#include "ipc_msg_to_ui.h"
#include "lvgl_test_support.h"
#include "private_queue.h"
#include "stdout_capture.h"
#include "tav_carimpl.h"
#include "tav_carimpl_cmd.h"
#include "tav_settings_test.h"
#include "tav_shareinfo.h"
#include "tav_ui_launch.h"
#include "tav_ui_msg_recv_velox.h"
#include "tav_ui_work.h"
#include "work_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{

const std::vector<int> kRegistrationOrder = {
    0x01030001, 0x01030003, 0x01030004, 0x01030002, 0x01030006, 0x01030007, 0x01030008, 0x01030009,
    0x0103000A, 0x0103000B, 0x0103000C, 0x0103000D, 0x0103000E, 0x0103000F, 0x010C0007, 0x01060002,
    0x010E0001, 0x010E0002, 0x0109000C, 0x01080002, 0x01080003, 0x01090003, 0x01070001, 0x01070002,
    0x01070009, 0x0107000B, 0x010F0001, 0x010F0002, 0x010F0003, 0x010F0004, 0x010F0005, 0x010F0006,
    0x010F0007, 0x0109000A, 0x01090005, 0x01040003, 0x01040004, 0x01040005, 0x01040006, 0x01040007,
    0x01040008, 0x01040009, 0x0104000A, 0x0109000F, 0x0104000B, 0x0104000C, 0x0104000D, 0x0104000E,
    0x0104000F, 0x01060004, 0x01030010, 0x01090001, 0x01090002, 0x01050003, 0x01050005, 0x01050004,
    0x01070008, 0x01070007, 0x0107000C, 0x01110001, 0x01110002, 0x01110003, 0x010C000B, 0x010C000C,
    0x01010001, // the key event, last
};

std::vector<int> registered()
{
    std::vector<int> ids(128);
    ids.resize(tav_ui_msg_recv_velox_list(ids.data(), ids.size()));
    return ids;
}

// Names of this process's threads.
std::vector<std::string> thread_names()
{
    std::vector<std::string> names;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

bool has_thread(const char *name)
{
    for (const std::string &n : thread_names()) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

void short_pass(unsigned)
{
    usleep(1000);
}

// The receive thread, the misc thread and the main loop meet here, so the case also runs
// under ThreadSanitizer. Everything the link opens lives in the test's folder: queue key, UI
// socket, status record, watchdog attribute and settings store.
class ThreadsLink : public PrivateQueue
{
  protected:
    void SetUp() override
    {
        PrivateQueue::SetUp();
        socket_ = (dir_ / "ui.sock").string();
        record_ = (dir_ / "shareinfo").string();
        wdog_ = (dir_ / "SWWDOG").string();
        ASSERT_EQ(IPC_MsgToUI_SetSocketPath(socket_.c_str()), 0);
        tav_shareinfo_set_path(record_.c_str());
        tav_carimpl_misc_set_wdog_path(wdog_.c_str());
        tav_carimpl_misc_set_sleep(short_pass);
        Tav_Settings_SetPathsForTest((dir_ / "settings").string().c_str(), VELOX_TEST_SETTINGS_DEFAULTS);

        // A recorder's record: card in, 2K.
        std::uint8_t rec[TAV_SHAREINFO_SIZE] = {};
        rec[TAV_OFF_SD_READY] = 1;
        tav_rec_put_i32(rec, TAV_OFF_RES_2K, 1);
        std::ofstream(record_, std::ios::binary).write(reinterpret_cast<const char *>(rec), sizeof rec);
        std::memset(shareInfo, 0, sizeof shareInfo);
        fake_pages::take();
    }
    void TearDown() override
    {
        IPC_MsgToUI_SenderClose();
        IPC_MsgToUI_SetSocketPath(nullptr);
        Tav_ShareInfo_Close();
        tav_shareinfo_set_path(nullptr);
        tav_carimpl_misc_set_wdog_path(nullptr);
        tav_carimpl_misc_set_sleep(nullptr);
        Tav_Settings_SetPathsForTest(nullptr, nullptr);
        PrivateQueue::TearDown();
    }

    // Waits (at most 5 s) until the fake pages logged something.
    std::vector<std::string> wait_for_calls()
    {
        for (int i = 0; i < 500; ++i) {
            std::vector<std::string> calls = fake_pages::take();
            if (!calls.empty()) {
                return calls;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    WorkRecorder works_;
    std::string socket_;
    std::string record_;
    std::string wdog_;
};

TEST_F(ThreadsLink, LaunchStartsTheLinkAndPostsHome)
{
    StdoutCapture out;
    EXPECT_EQ(tav_ui_launch(), LV_RES_OK);
    const std::string log = out.take();
    EXPECT_EQ(
        log.rfind("tav_ui_launch \nstart storage detect thread\nUI_RegisterHandler iMsgID:1030001 \r\n", 0),
        0u)
        << log;

    EXPECT_EQ(registered(), kRegistrationOrder);
    EXPECT_TRUE(has_thread("tav_misc_thread"));
    EXPECT_NE(tav_ui_msg_to_velox_qid(), -1);
    // The whole record was read once into the mirror.
    EXPECT_EQ(tav_shareinfo_i32(TAV_OFF_RES_2K), 1);
    EXPECT_EQ(CheckSdCardStatus(), 0);

    // Nothing is on screen until the main loop runs; then home opens and the recorder is told.
    EXPECT_EQ(tav_ui_get_current_work_id(), WORK_ID_NONE);
    EXPECT_TRUE(WorkRecorder::take().empty());
    lv_timer_handler();
    EXPECT_EQ(WorkRecorder::take(),
              (std::vector<std::string>{"home.init", "home.show", "home.update_language"}));
    ReceivedQueueMsg m;
    ASSERT_TRUE(take(m, 3));
    EXPECT_STREQ(reinterpret_cast<const char *>(m.body.data() + TAV_QMSG_OFF_PARAM), "ui_mode 1");

    // An event sent by the recorder reaches its handler on the receive thread.
    StdoutCapture during;
    ASSERT_EQ(IPC_MsgToUI_Send(0x01030002, 0, nullptr, 0), 0);
    EXPECT_EQ(wait_for_calls(), (std::vector<std::string>{"sdcard_status 1"}));
    // The receive thread is done with the message only once it said so: its last lines come
    // after the handler's call, and must not fall into the stop's output below.
    for (int i = 0; i < 500 && during.peek().find("Msg handled\n") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(during.take().find("Msg handled\n"), std::string::npos);

    StdoutCapture out2;
    EXPECT_EQ(tav_ui_exit(), 0);
    EXPECT_EQ(out2.take(), "tav_ui_exit \n");
    EXPECT_TRUE(registered().empty());
    EXPECT_FALSE(has_thread("tav_misc_thread"));
    EXPECT_EQ(tav_ui_msg_to_velox_qid(), -1);
}

} // namespace
