// velox-sim as the recorder: it owns the status record, reads the command queue (and
// answers acknowledgements), sends keys as input events, captures the framebuffer, and
// ends a scenario at the first unmet expectation.
#include "command_queue.h"
#include "event_names.h"
#include "ipc_msg_to_ui.h"
#include "scratch_dir.h"
#include "sim_process.h"
#include "tav_carimpl_cmd.h"
#include "tav_shareinfo.h"
#include "tav_ui_msg_to_velox.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <png.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <thread>

namespace
{

const std::filesystem::path kRoot = VELOX_ROOT_DIR;
// The file from which ftok() makes the key of the command queue. It is built from kRoot, which
// therefore has to be defined before it.
const std::filesystem::path kKeyPath = kRoot / "tmp" / "velox_recv_msg";

// Gives a test a directory named after it, emptied before and removed after. The files under kRoot
// / "tmp" and the command queue are not per test, so two of these tests must not run at the same
// time.
class SimScenarioRun : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir_ = std::filesystem::path(TEST_WORK_DIR) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::create_directories(kRoot / "tmp");
        ASSERT_EQ(fresh_command_queue(kKeyPath.string()), "");
    }
    void TearDown() override
    {
        tav_ui_msg_to_velox_deinit();
        std::filesystem::remove_all(dir_);
    }
    std::string write_scenario(const std::string &text)
    {
        const std::string path = (dir_ / "test.scn").string();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a sim is told to read the file.
        std::ofstream(path) << text;
        return path;
    }
    // Waits until the sim has opened its queue, then opens the user interface's end.
    void open_ui_queue()
    {
        // Checks up to 5000 times with 1 ms between, so a sim that never opens its queue can't
        // hang the test.
        for (int i = 0; i < 5000 && !std::filesystem::exists(kKeyPath); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        tav_ui_msg_to_velox_deinit();
        ASSERT_EQ(tav_ui_msg_to_velox_init(), 0);
    }
    std::filesystem::path dir_;
};

// The sim has to be started before the user interface's end is opened, since the sim makes the
// queue. The test then plays the user interface and sends the three messages in the order the
// scenario expects them.
TEST_F(SimScenarioRun, ExpectationsAreMetByTheCommandsOnTheQueue)
{
    const std::string scn =
        write_scenario("# the user interface sets its layer and opens the HUD\n"
                       "expect-cmd 5s \"SetAlphaEn 0 187\"\n"
                       "expect-cmd 5s ui_mode 8\n"
                       "expect-id 5s 0x01020304\n"
                       "# the queue goes with the sim: leave the sender time to read its ack\n"
                       "wait 500ms\n");
    SimProcess sim(dir_.string(), {"run", scn});
    ASSERT_TRUE(sim.started());
    open_ui_queue();
    EXPECT_EQ(tav_carimpl_SetAlphaEn(0, 187), 0);
    EXPECT_EQ(tav_carimpl_SendUiInfo(8), 0);
    // The last argument asks for an acknowledgement, which the sim's output shows as wait_ack 1.
    // The two commands before it go without one.
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x01020304, 0, 0, nullptr, 0, 1), 0)
        << "the sim answers the acknowledgement";
    EXPECT_EQ(sim.wait(), 0) << sim.err();
    const std::string out = sim.out();
    EXPECT_NE(out.find("queue: class 3 id 0x03010001 wait_ack 0 uptime "), std::string::npos) << out;
    // The length includes the closing zero: 9 characters of "ui_mode 8" make 10, and the 16 of
    // "SetAlphaEn 0 187" make 17.
    EXPECT_NE(out.find(" len 10 text \"ui_mode 8\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" len 17 text \"SetAlphaEn 0 187\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("queue: class 1 id 0x01020304 wait_ack 1 "), std::string::npos) << out;
    EXPECT_NE(out.find("queue: ack 0x01020304 ret 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("scenario: " + scn + " passed\n"), std::string::npos) << out;
}

TEST_F(SimScenarioRun, FirstUnmetExpectationEndsTheRun)
{
    const std::string scn = write_scenario("wait 10ms\n"
                                           "expect-cmd 300ms ui_mode 1\n"
                                           "set sd_ready 1\n");
    SimProcess sim(dir_.string(), {"run", scn});
    ASSERT_TRUE(sim.started());
    // Status 1 means the run started and failed; a scenario refused before it starts ends with 2,
    // as the next test shows.
    EXPECT_EQ(sim.wait(), 1);
    EXPECT_EQ(sim.err(),
              "velox-sim: " + scn +
                  ":2: expectation not met: no command \"ui_mode 1\" on the queue within 300 ms\n");
    EXPECT_EQ(sim.out().find("scenario: 3:"), std::string::npos) << "nothing runs after the failure";
}

TEST_F(SimScenarioRun, BadScenarioIsRefusedBeforeAnythingRuns)
{
    // The first line is good and the second is not. Empty output and status 2 show that the whole
    // file is parsed before its first step is run.
    const std::string scn = write_scenario("set sd_ready 1\nset gps 2\n");
    SimProcess sim(dir_.string(), {"run", scn});
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.wait(), 2);
    EXPECT_EQ(sim.err(),
              "velox-sim: " + scn + ":2: unknown field 'gps' (velox-sim --help lists the fields)\n");
    EXPECT_EQ(sim.out(), "");
}

TEST_F(SimScenarioRun, FieldsAndResetReachTheRecordAtTheirOffsets)
{
    {
        // Starts from a cleared record, so the values read below can only come from the "set" that
        // follows.
        SimProcess sim(dir_.string(), {"reset"});
        ASSERT_EQ(sim.wait(), 0) << sim.err();
    }
    {
        // One call takes several pairs of field and value. The values exercise different
        // encodings: a single byte, a negative 32-bit number, a list of bytes and a hex number,
        // where 0x7B is 123.
        SimProcess sim(dir_.string(), {"set", "sd_ready", "1", "sd_value", "-1", "sd_fault_b", "0,0,0,9",
                                       "eRearCam", "2", "res_2k", "1", "edog_speed", "0x7B"});
        ASSERT_EQ(sim.wait(), 0) << sim.err();
    }
    tav_shareinfo_set_path((kRoot / "tmp" / "tav_shareinfo").c_str());
    ASSERT_EQ(Tav_ShareInfo_Open(1), 0);
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> rec{};
    ASSERT_EQ(Tav_ShareInfo_Read(rec.data()), 0);
    EXPECT_EQ(rec[TAV_OFF_SD_READY], 1);
    EXPECT_EQ(tav_rec_i32(rec.data(), TAV_OFF_SD_VALUE), -1);
    EXPECT_EQ(rec[TAV_OFF_SD_FAULT_B + 3], 9);
    EXPECT_EQ(tav_rec_i32(rec.data(), TAV_OFF_REAR_CAM), 2);
    EXPECT_EQ(tav_rec_resolution_code(rec.data()), 2);
    EXPECT_EQ(tav_rec_i32(rec.data(), TAV_OFF_EDOG_SPEED), 123);
    // The 9 stored in the last byte of sd_fault_b comes back as 1: the result is a flag, not the
    // byte itself.
    EXPECT_EQ(tav_rec_sd_fault(rec.data()), 1);

    {
        SimProcess sim(dir_.string(), {"reset"});
        ASSERT_EQ(sim.wait(), 0) << sim.err();
    }
    // The test has kept the record open since before the second reset, so this read also shows
    // that the sim's write reaches a reader that is already there.
    ASSERT_EQ(Tav_ShareInfo_Read(rec.data()), 0);
    EXPECT_EQ(rec, (std::array<std::uint8_t, TAV_SHAREINFO_SIZE>{}));
    Tav_ShareInfo_Close();
    tav_shareinfo_set_path(nullptr);

    // The first pair is good and the second names no field; the command as a whole is refused with
    // status 2.
    SimProcess bad(dir_.string(), {"set", "sd_ready", "1", "res_8k", "1"});
    EXPECT_EQ(bad.wait(), 2);
    EXPECT_EQ(bad.err(), "velox-sim: unknown field 'res_8k' (see velox-sim --help)\n");
}

// The record's file as velox-sim finds it: a short file is completed with zeros and keeps the
// bytes it had; a symbolic link planted at the path is not followed, and its target stays as
// it was.
TEST_F(SimScenarioRun, TheRecordFileIsCompletedAndNeverReachedThroughALink)
{
    const std::filesystem::path record = kRoot / "tmp" / "tav_shareinfo";
    std::filesystem::remove(record);
    // The filler is not zero, so bytes that were kept can be told from the zeros added behind
    // them.
    std::ofstream(record, std::ios::binary) << std::string(100, '\xAB');
    {
        SimProcess sim(dir_.string(), {"set", "sd_ready", "1"});
        ASSERT_EQ(sim.wait(), 0) << sim.err();
    }
    const std::string bytes = read_whole_file(record);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(TAV_SHAREINFO_SIZE));
    std::string expected = std::string(100, '\xAB') + std::string(TAV_SHAREINFO_SIZE - 100, '\0');
    // Offset 84 lies within the first 100 bytes, so the write replaces one filler byte and must
    // leave its neighbours alone.
    expected[84] = 1; // sd_ready
    EXPECT_EQ(bytes, expected);

    const std::filesystem::path target = dir_ / "elsewhere";
    std::ofstream(target) << "not a record";
    // create_symlink() fails when something is already at the path, so the completed record has to
    // go first.
    std::filesystem::remove(record);
    std::filesystem::create_symlink(target, record);
    SimProcess sim(dir_.string(), {"set", "sd_ready", "1"});
    EXPECT_EQ(sim.wait(), 1);
    EXPECT_EQ(sim.err(), "velox-sim: cannot open the status record " + record.string() +
                             ": a symbolic link, not followed\n");
    // Removes the link itself and not its target, so the target can still be read below and later
    // tests don't find a link in place of the record.
    std::filesystem::remove(record);
    EXPECT_EQ(read_whole_file(target), "not a record");
}

// Guards g_records, which the receiving thread fills through keep_record() while the test's own
// thread reads it.
std::mutex g_mutex;
std::vector<std::vector<unsigned char>> g_records;
void keep_record(UiMsgRecord *r)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copies 12 bytes of header and the 16 of an input event, whatever length the record gives.
    // For a record without an event the bytes after the first 12 are not part of the message and
    // must not be compared.
    g_records.emplace_back(r->bytes, r->bytes + 12 + 16);
}

TEST_F(SimScenarioRun, KeysTravelAsInputEvents)
{
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(nullptr), 0);
    // The socket is bound and the handler registered before a sim starts, so no record can come
    // too early. Each sim is waited for before the next is started, which is why the records can
    // be checked by index below.
    ASSERT_EQ(IPC_MsgToUI_Init(), 0);
    IPC_MsgToUI_RegisterMsgHandler(keep_record);
    ASSERT_EQ(IPC_MsgToUI_CreateThread(), 0);
    {
        SimProcess sim(dir_.string(), {"key", "home", "press"});
        EXPECT_EQ(sim.wait(), 0) << sim.err();
        SimProcess sim2(dir_.string(), {"key", "zoomin", "repeat"});
        EXPECT_EQ(sim2.wait(), 0) << sim2.err();
        SimProcess sim3(dir_.string(), {"event", "page-hud", "7"});
        EXPECT_EQ(sim3.wait(), 0) << sim3.err();
    }
    for (int i = 0; i < 5000; ++i) {
        {
            // The lock ends with this inner block, before the sleep; held any longer it would keep
            // the handler from adding the records being waited for.
            std::lock_guard<std::mutex> lock(g_mutex);
            if (g_records.size() >= 3) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops the receiver before the mutex is taken for the checks: the handler needs the same
    // mutex.
    IPC_MsgToUI_DeInit();
    std::lock_guard<std::mutex> lock(g_mutex);
    ASSERT_EQ(g_records.size(), 3u);
    const auto &press = g_records[0];
    EXPECT_EQ(press[0], 28) << "length word: 12 + 16";
    // Bytes 4 to 7 hold the id, low byte first: 0x01010001, the one id that key records share.
    EXPECT_EQ(std::vector<unsigned char>(press.begin() + 4, press.begin() + 8),
              (std::vector<unsigned char>{0x01, 0x00, 0x01, 0x01}));
    // type EV_KEY, code 102, value 1
    EXPECT_EQ(std::vector<unsigned char>(press.begin() + 20, press.end()),
              (std::vector<unsigned char>{1, 0, 102, 0, 1, 0, 0, 0}));
    // The code 418 is 0x01A2, stored as A2 01, and the repeat action is the value 2. Bytes 12 to
    // 19 hold the time of the event, which differs from run to run and is not compared.
    const auto &repeat = g_records[1];
    EXPECT_EQ(std::vector<unsigned char>(repeat.begin() + 20, repeat.end()),
              (std::vector<unsigned char>{1, 0, 0xA2, 0x01, 2, 0, 0, 0}));
    const auto &hud = g_records[2];
    // An event without input data is the 12 header bytes alone; the optional argument 7 travels in
    // the last four of them.
    EXPECT_EQ(hud[0], 12);
    EXPECT_EQ(std::vector<unsigned char>(hud.begin() + 4, hud.begin() + 12),
              (std::vector<unsigned char>{0x05, 0x00, 0x0F, 0x01, 7, 0, 0, 0}));
}

TEST_F(SimScenarioRun, CapturesTheFramebufferToPng)
{
    std::filesystem::create_directories(kRoot / "dev");
    std::vector<std::uint8_t> fb(320 * 172 * 2);
    for (std::size_t i = 0; i < 320 * 172; ++i) {
        // The two halves differ in colour, so swapped bytes, swapped channels or a wrong row
        // length would change the pixels checked below.
        const std::uint16_t px = (i % 320 < 160) ? 0xF800 : 0x001F; // left red, right blue
        fb[2 * i] = static_cast<std::uint8_t>(px);
        fb[2 * i + 1] = static_cast<std::uint8_t>(px >> 8);
    }
    std::ofstream(kRoot / "dev" / "fb0", std::ios::binary)
        .write(reinterpret_cast<const char *>(fb.data()), fb.size());
    const std::string png = (dir_ / "shot.png").string();
    SimProcess sim(dir_.string(), {"capture", png});
    ASSERT_EQ(sim.wait(), 0) << sim.err();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, png.c_str()), 0);
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 172u);
    image.format = PNG_FORMAT_RGB;
    // The size depends on the format, so the format has to be set first. RGB takes three bytes a
    // pixel: 320 * 172 * 3 = 165120.
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng pack the rows without gaps, which the index in pixel() relies
    // on.
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    auto pixel = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 3;
        return std::array<int, 3>{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    // Each channel shifted up, as the test pictures store it: full red is 248.
    EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{248, 0, 0}));
    // The last pixel of the last row, so the picture is also complete at its end.
    EXPECT_EQ(pixel(319, 171), (std::array<int, 3>{0, 0, 248}));

    // A file shorter than the 320 * 172 * 2 = 110080 bytes of a full picture must be refused with
    // both sizes named, not captured in part.
    std::filesystem::resize_file(kRoot / "dev" / "fb0", 1000);
    SimProcess short_fb(dir_.string(), {"capture", png});
    EXPECT_EQ(short_fb.wait(), 1);
    EXPECT_EQ(short_fb.err(), "velox-sim: framebuffer " + (kRoot / "dev" / "fb0").string() +
                                  " holds 1000 bytes, expected 110080\n");
    // Keeps the shortened framebuffer from being found by another test.
    std::filesystem::remove(kRoot / "dev" / "fb0");
}

// Asks without changing anything: ftok() gives -1 while the key file is missing, and msgget()
// without IPC_CREAT looks a queue up but never makes one.
bool queue_exists()
{
    const key_t key = ftok(kKeyPath.c_str(), TAV_VELOX_QUEUE_PROJ);
    return key != -1 && msgget(key, 0) != -1;
}

TEST_F(SimScenarioRun, ServeEndsOnSigtermAndRemovesItsQueue)
{
    SimProcess sim(dir_.string(), {"serve"});
    ASSERT_TRUE(sim.started());
    // Waiting for the queue shows that the sim is up before it is signalled; a signal sent earlier
    // could end the process before it had a queue to remove.
    for (int i = 0; i < 5000 && !queue_exists(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(queue_exists());
    sim.terminate();
    // wait() gives -1 for a process killed by a signal, so 0 shows that the sim caught SIGTERM and
    // ended by its own exit. That matters because a System V message queue outlives its process
    // unless it is removed.
    EXPECT_EQ(sim.wait(), 0) << sim.err();
    EXPECT_FALSE(queue_exists()) << "nothing is left in the system";
}

TEST_F(SimScenarioRun, SigtermStopsALongScenario)
{
    // Every step that can wait long ends at once on the signal and says why.
    for (const char *first : {"wait 60s", "expect-cmd 60s ui_mode 1", "expect-id 60s 0x01020304",
                              "expect-no-cmd ui_mode 1 60s"}) {
        const std::string scn = write_scenario(std::string(first) + "\nset sd_ready 1\n");
        SimProcess sim(dir_.string(), {"run", scn});
        ASSERT_TRUE(sim.started());
        for (int i = 0; i < 5000 && !queue_exists(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The queue exists slightly before the first step begins; the pause gives the sim time to
        // get into the step that the signal has to interrupt.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto signalled = std::chrono::steady_clock::now();
        sim.terminate();
        EXPECT_EQ(sim.wait(), 1) << first;
        // The limit is wide enough for a slow machine and still half of the 60 s that the step
        // would take by itself.
        EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(30))
            << first << ": the step did not run out its 60 s";
        EXPECT_EQ(sim.err(), "velox-sim: " + scn + ":1: stopped by a signal\n") << first;
        // Checked in every round, as a queue left behind would also end the next round's wait
        // before its own sim was ready.
        EXPECT_FALSE(queue_exists()) << first;
    }
}

TEST_F(SimScenarioRun, HelpListsCommandsFilesFieldsAndEvents)
{
    SimProcess sim(dir_.string(), {"--help"});
    ASSERT_EQ(sim.wait(), 0) << sim.err();
    const std::string help = sim.out();
    struct Group {
        const char *what;
        std::vector<std::string> names;
    };
    std::vector<std::string> events;
    std::size_t n = 0;
    // The call stores the length of the table in n; the key table below reuses the variable.
    // Taking both lists from the program's tables means that a name added there but left out of
    // the help fails this test.
    const EventName *table = sim_event_names(n);
    for (std::size_t i = 0; i < n; ++i) {
        events.push_back(table[i].name);
    }
    std::vector<std::string> keys;
    const KeyName *key_table = sim_key_names(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys.push_back(key_table[i].name);
    }
    const Group groups[] = {
        {"command", {"set", "get", "reset", "event", "key", "serve", "run", "check", "capture", "view"}},
        {"scenario line", {"raw", "wait", "expect-cmd", "expect-id", "expect-no-cmd"}},
        {"file",
         {(kRoot / "tmp" / "tav_shareinfo").string(), kKeyPath.string(),
          (kRoot / "tmp" / "velox_ui_msg").string(), (kRoot / "dev" / "fb0").string()}},
        {"field",
         {"sd_ready", "sd_value", "rec_kind", "rec_switch", "gps_state", "wifi_on", "mic_on", "eRearCam",
          "edog_type", "edog_value", "edog_limit", "edog_speed", "res_4k", "res_2k", "sd_blocked",
          "sd_fault_a", "sd_fault_b"}},
        {"event accepted by name", events},
        {"key action", {"press", "release", "repeat"}},
        {"key accepted by name", keys},
    };
    // The name as a word of its own, not as a piece of a longer name.
    auto has_word = [&help](const std::string &name) {
        // The cast is needed because isalnum() is undefined for negative values other than EOF,
        // which a plain char can hold. Counting '-' and '_' as part of a name keeps "wait" from
        // matching inside a longer hyphenated word.
        auto is_name_char = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
        };
        // A match inside a longer name doesn't end the search: for "set" the one in "reset" is
        // passed over, and the search goes on from the next character until "set" stands alone.
        for (std::size_t at = help.find(name); at != std::string::npos; at = help.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at == 0 || !is_name_char(help[at - 1])) &&
                (end == help.size() || !is_name_char(help[end]))) {
                return true;
            }
        }
        return false;
    };
    for (const auto &g : groups) {
        for (const auto &name : g.names) {
            EXPECT_TRUE(has_word(name)) << g.what << " " << name;
        }
    }
}

TEST_F(SimScenarioRun, ShippedScenariosAreValid)
{
    // The directory is read at run time, so a new scenario is covered without a change here.
    // Whatever lies directly in it is passed to "check", so it should hold nothing but scenarios.
    for (const auto &entry : std::filesystem::directory_iterator(VELOX_SIM_SCENARIO_DIR)) {
        SimProcess sim(dir_.string(), {"check", entry.path().string()});
        EXPECT_EQ(sim.wait(), 0) << entry.path() << ": " << sim.err();
    }
}

} // namespace
