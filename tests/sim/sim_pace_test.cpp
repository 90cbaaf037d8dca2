// velox-sim pace: a scenario's sending lines over and over at a set rate. Every line due in
// the time is sent once, in the file's order, and the printed counts are what arrived.
#include "ipc_msg_to_ui.h"
#include "le_codec.h"
#include "sim_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace
{

std::mutex g_mutex;
std::vector<std::uint32_t> g_ids; // identifiers in the order they came

void id_handler(UiMsgRecord *r)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_ids.push_back(le_get_u32(r->bytes + IPC_MSGTOUI_OFF_MSGID));
}

std::size_t received()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_ids.size();
}

TEST(SimPace, SendsEveryLineDueInTheTimeInOrderAndCountsThem)
{
    const std::filesystem::path dir = std::filesystem::path(TEST_WORK_DIR) / "pace";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "mix.scn").string();
    // Six lines: four records to the interface and two writes of the status record.
    std::ofstream(file) << "event page-hud\n"
                           "key up press\n"
                           "set edog_type 1\n"
                           "event page-home\n"
                           "key up release\n"
                           "set edog_type 0\n";
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_ids.clear();
    }
    std::filesystem::create_directories(std::filesystem::path(VELOX_ROOT_DIR) / "tmp");
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(nullptr), 0); // the path velox-sim sends to
    ASSERT_EQ(IPC_MsgToUI_Init(), 0);
    ASSERT_EQ(IPC_MsgToUI_RegisterMsgHandler(id_handler), 0);
    ASSERT_EQ(IPC_MsgToUI_CreateThread(), 0);

    const auto start = std::chrono::steady_clock::now();
    SimProcess sim(dir.string(), {"pace", file, "300", "1s"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.wait(), 0) << sim.err();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int i = 0; i < 5000 && received() < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // nothing more may come
    IPC_MsgToUI_DestroyThread();
    IPC_MsgToUI_DeInit();

    // 300 lines in the second: 50 rounds of the six.
    const std::string out = sim.out();
    EXPECT_NE(out.find("pace: 300 steps in "), std::string::npos) << out;
    EXPECT_NE(out.find(" at 300 a second: 0 failed, 0 not run in the time, "), std::string::npos) << out;
    EXPECT_NE(out.find("pace: keys 100\npace: record writes 100\npace: raw records 0\n"
                       "pace: event 0x010f0005 50\npace: event 0x010f0006 50\n"),
              std::string::npos)
        << out;
    // Paced, not sent at once: the last line is due 299/300 s after the first.
    EXPECT_GE(took, 0.99);
    std::lock_guard<std::mutex> lock(g_mutex);
    ASSERT_EQ(g_ids.size(), 200u);
    const std::uint32_t round[] = {0x010F0005, 0x01010001, 0x010F0006, 0x01010001};
    for (std::size_t i = 0; i < g_ids.size(); ++i) {
        ASSERT_EQ(g_ids[i], round[i % 4]) << "record " << i;
    }
}

// A receiver that stops reading holds each send up to the library's 2 s timeout; the run
// still ends with its time and counts the lines it could not send.
TEST(SimPace, EndsWithItsTimeWhenTheReceiverStopsReading)
{
    const std::filesystem::path dir = std::filesystem::path(TEST_WORK_DIR) / "pace";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "events.scn").string();
    std::ofstream(file) << "event page-hud\nevent page-home\n";
    std::filesystem::create_directories(std::filesystem::path(VELOX_ROOT_DIR) / "tmp");
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(nullptr), 0);
    ASSERT_EQ(IPC_MsgToUI_Init(), 0); // bound, but no thread reads

    const auto start = std::chrono::steady_clock::now();
    SimProcess sim(dir.string(), {"pace", file, "1000", "1s"});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.wait(), 1);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    IPC_MsgToUI_DeInit();

    // The socket takes a few records; the run ends a second after its time plus one send's
    // timeout, not after a timeout for each of the 1000 lines.
    EXPECT_LT(took, 30.0);
    const std::string out = sim.out();
    const std::size_t counts = out.find("pace: ");
    ASSERT_NE(counts, std::string::npos) << out;
    long steps = -1;
    long failed = -1;
    long not_run = -1;
    ASSERT_EQ(sscanf(out.c_str() + counts,
                     "pace: %ld steps in %*f s at 1000 a second: %ld failed, %ld not run in the time", &steps,
                     &failed, &not_run),
              3)
        << out;
    EXPECT_GT(not_run, 0);
    EXPECT_EQ(steps + not_run, 1000);
    EXPECT_GE(failed, 1); // the send that timed out
    EXPECT_NE(sim.err().find("the event could not be sent"), std::string::npos) << sim.err();
}

TEST(SimPace, RefusesLinesThatWaitOrExpectAndBadArguments)
{
    const std::filesystem::path dir = std::filesystem::path(TEST_WORK_DIR) / "pace";
    std::filesystem::create_directories(dir);
    struct Case {
        const char *scenario; // nullptr: a good one
        std::vector<std::string> args;
        const char *error;
    };
    const Case cases[] = {
        {"event page-hud\nwait 1s\n", {"200", "1s"}, "bad.scn:2: a paced run only sends and writes"},
        {"expect-id 1s 0x03010001\n", {"200", "1s"}, "bad.scn:1: a paced run only sends and writes"},
        {"capture x.png\n", {"200", "1s"}, "bad.scn:1: a paced run only sends and writes"},
        {"# nothing\n", {"200", "1s"}, "bad.scn: no lines to send"},
        {nullptr, {"0", "1s"}, "usage: pace FILE RATE TIME"},
        {nullptr, {"10001", "1s"}, "usage: pace FILE RATE TIME"},
        {nullptr, {"200", "soon"}, "usage: pace FILE RATE TIME"},
        {nullptr, {"200"}, "usage: pace FILE RATE TIME"},
    };
    for (const Case &c : cases) {
        const std::string file = (dir / "bad.scn").string();
        std::ofstream(file) << (c.scenario != nullptr ? c.scenario : "event page-hud\n");
        std::vector<std::string> args{"pace", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SimProcess sim(dir.string(), args);
        ASSERT_TRUE(sim.started());
        EXPECT_EQ(sim.wait(), 2) << c.error;
        EXPECT_NE(sim.err().find(c.error), std::string::npos) << sim.err();
        EXPECT_EQ(sim.out(), "") << c.error;
    }
}

} // namespace
