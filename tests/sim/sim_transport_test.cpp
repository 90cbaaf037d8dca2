// Through the real transport: velox-sim sends 10 000 records of mixed identifiers, with
// malformed ones among them, to a receiver in this process. Every well-formed record must
// arrive once and in order; every malformed one must be dropped with its log line.
#include "ipc_msg_to_ui.h"
#include "sim_process.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

namespace
{

std::mutex g_mutex;
std::vector<std::pair<std::uint32_t, std::uint32_t>> g_received; // (iMsgID, third word)

void count_handler(UiMsgRecord *r)
{
    auto u32 = [r](std::size_t off) {
        return static_cast<std::uint32_t>(r->bytes[off]) |
               static_cast<std::uint32_t>(r->bytes[off + 1]) << 8 |
               static_cast<std::uint32_t>(r->bytes[off + 2]) << 16 |
               static_cast<std::uint32_t>(r->bytes[off + 3]) << 24;
    };
    std::lock_guard<std::mutex> lock(g_mutex);
    g_received.emplace_back(u32(IPC_MSGTOUI_OFF_MSGID), u32(IPC_MSGTOUI_OFF_WORD2));
}

std::string hex_of(const std::vector<std::uint8_t> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (const auto b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

TEST(SimTransport, TenThousandMixedRecordsArriveOnceInOrder)
{
    const std::filesystem::path dir = std::filesystem::path(TEST_WORK_DIR) / "transport";
    std::filesystem::create_directories(dir);

    const std::uint32_t ids[] = {0x01070007, 0x01070008, 0x01030002, 0x01040003, 0x010F0005,
                                 0x010F0006, 0x01090001, 0x01110002, 0x0109000A, 0x7FFFFFFF};
    std::mt19937 rng(12345);
    std::string scenario;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
    std::size_t malformed = 0;
    std::string expected_drops;
    for (std::uint32_t i = 0; i < 10000; ++i) {
        const unsigned pick = rng() % 20;
        if (pick == 0) {
            // Too short: a header cut off.
            const std::size_t len = rng() % 12;
            scenario += "raw " + hex_of(std::vector<std::uint8_t>(len, 0x11)) + "\n";
            expected_drops += "uimsg: dropped record of " + std::to_string(len) +
                              " bytes: shorter than the 12-byte header\n";
            ++malformed;
        } else if (pick == 1) {
            // Too long: 269 to 400 bytes.
            const std::size_t len = 269 + rng() % 132;
            scenario += "raw " + hex_of(std::vector<std::uint8_t>(len, 0x22)) + "\n";
            expected_drops +=
                "uimsg: dropped record of " + std::to_string(len) + " bytes: longer than 268 bytes\n";
            ++malformed;
        } else if (pick == 2) {
            // A well-formed record written out by hand: 13 bytes, length word 13.
            scenario += "raw 0d000000070007010000000000\n";
            expected.emplace_back(0x01070007, 0);
        } else if (pick == 3) {
            // Length word (16) that disagrees with the datagram (13 bytes).
            scenario += "raw 10000000070007010000000000\n";
            expected_drops += "uimsg: dropped record of 13 bytes: length word says 16\n";
            ++malformed;
        } else if (pick == 4) {
            scenario += "key home " + std::string(rng() % 2 != 0 ? "press" : "release") + "\n";
            expected.emplace_back(0x01010001, 0);
        } else {
            const std::uint32_t id = ids[rng() % (sizeof ids / sizeof ids[0])];
            char line[64];
            snprintf(line, sizeof line, "event 0x%08x %u\n", static_cast<unsigned>(id),
                     static_cast<unsigned>(i));
            scenario += line;
            expected.emplace_back(id, i);
        }
    }
    const std::string scenario_path = (dir / "flood.scn").string();
    std::ofstream(scenario_path) << scenario;

    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_received.clear();
    }
    std::filesystem::create_directories(std::filesystem::path(VELOX_ROOT_DIR) / "tmp");
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(nullptr), 0); // the path velox-sim sends to
    ASSERT_EQ(IPC_MsgToUI_Init(), 0);
    ASSERT_EQ(IPC_MsgToUI_RegisterMsgHandler(count_handler), 0);
    ASSERT_EQ(IPC_MsgToUI_CreateThread(), 0);

    StdoutCapture log;
    SimProcess sim(dir.string(), {"run", scenario_path});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.wait(), 0) << sim.err();

    // Everything is sent once the sim has exited; wait for the receiver to catch up.
    for (int i = 0; i < 10000; ++i) {
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            if (g_received.size() >= expected.size()) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // nothing more may come
    IPC_MsgToUI_DestroyThread();
    IPC_MsgToUI_DeInit();
    const std::string text = log.take();

    EXPECT_GT(malformed, 500u);
    std::lock_guard<std::mutex> lock(g_mutex);
    ASSERT_EQ(g_received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(g_received[i], expected[i]) << "record " << i;
    }
    EXPECT_EQ(text, expected_drops);
    EXPECT_NE(sim.out().find("scenario: " + scenario_path + " passed\n"), std::string::npos);
}

} // namespace
