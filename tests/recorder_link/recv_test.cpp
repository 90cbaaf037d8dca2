// The handler list: registration, replacement, removal, re-registration and dispatch.
#include "stdout_capture.h"
#include "tav_ui_msg_recv_velox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

// One handler call as the tests record it. The handler field tells which function ran: 1 for
// handler_a, 2 for handler_b, 3 for handler_unregisters_itself, 4 for live_handler. The
// parameter's first byte is copied during the call, so a check made later does not read through a
// pointer the handler was lent.
struct Call {
    int id;
    int word2;
    std::uint8_t first_param;
    int handler;
};
// Has no lock: the HandlerList tests read it on their own thread once dispatch has returned. The
// tests that go through the library's thread use g_live_calls instead.
std::vector<Call> g_calls;

// Reads one byte through param without a null check, so it suits records that carry a parameter
// block, as those from make_record do.
int handler_a(int id, void *param, int word2)
{
    g_calls.push_back({id, word2, *static_cast<std::uint8_t *>(param), 1});
    return 0;
}
int handler_b(int id, void *param, int word2)
{
    g_calls.push_back({id, word2, *static_cast<std::uint8_t *>(param), 2});
    return 0;
}
// A handler may change the list itself: the list is unlocked while it runs.
int handler_unregisters_itself(int id, void *, int)
{
    tav_ui_msg_recv_velox_unreg_handler(id);
    g_calls.push_back({id, 0, 0, 3});
    return 0;
}

// Builds a record as it lies in memory: three 32-bit words, low byte first, holding the total
// length, the id and word2, then one parameter byte. The length is the header size plus 1 for that
// byte, and the rest stays zero.
UiMsgRecord make_record(std::uint32_t id, std::uint32_t word2, std::uint8_t param0)
{
    UiMsgRecord r{};
    const std::uint32_t words[3] = {IPC_MSGTOUI_HEADER_SIZE + 1, id, word2};
    for (int w = 0; w < 3; ++w) {
        for (int b = 0; b < 4; ++b) {
            // The cast keeps the low eight bits of the shifted word. With word2 = 0xDEAD (w = 2),
            // byte 8 becomes 0xAD, byte 9 becomes 0xDE, and bytes 10 and 11 become 0.
            r.bytes[w * 4 + b] = static_cast<unsigned char>(words[w] >> (8 * b));
        }
    }
    r.bytes[IPC_MSGTOUI_OFF_PARAM] = param0;
    return r;
}

// Asks for the count first, with no buffer, then fills a vector of that size. The list must not
// change between the two calls, or the size would no longer fit.
std::vector<int> list_ids()
{
    std::vector<int> ids(tav_ui_msg_recv_velox_list(nullptr, 0));
    tav_ui_msg_recv_velox_list(ids.data(), ids.size());
    return ids;
}

// The two middle lines are what sets a handled record apart from an unhandled one, so comparing
// the whole text also shows whether a handler was called.
const char kHandledLines[] = "Msg handle before\nready to handle Msg\nhandled Msg\nMsg handled\n";
const char kUnhandledLines[] = "Msg handle before\nMsg handled\n";

class HandlerList : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_calls.clear();
        tav_ui_msg_recv_velox_deinit(); // empties the list; the library is not started here
    }
    void TearDown() override
    {
        // Reset here and not in the test body, so a test that ends early on a failed assertion
        // cannot leave its allocator to the next one.
        tav_ui_msg_recv_velox_set_alloc(nullptr);
        tav_ui_msg_recv_velox_deinit();
    }
    std::string dispatch(std::uint32_t id, std::uint32_t word2 = 0, std::uint8_t param0 = 0)
    {
        UiMsgRecord r = make_record(id, word2, param0);
        StdoutCapture out;
        tav_ui_msg_recv_velox_dispatch(&r);
        return out.take();
    }
};

TEST_F(HandlerList, RegistrationPrintsAndAppends)
{
    StdoutCapture out;
    tav_ui_msg_recv_velox_reg_handler(0x01070007, handler_a);
    tav_ui_msg_recv_velox_reg_handler(0x01010001, handler_b);
    EXPECT_EQ(out.take(), "UI_RegisterHandler iMsgID:1070007 \r\nUI_RegisterHandler iMsgID:1010001 \r\n");
    EXPECT_EQ(list_ids(), (std::vector<int>{0x01070007, 0x01010001}));
}

TEST_F(HandlerList, DispatchCallsTheHandlerWithIdParametersAndThirdWord)
{
    tav_ui_msg_recv_velox_reg_handler(0x01070007, handler_a);
    EXPECT_EQ(dispatch(0x01070007, 0xDEAD, 0x42), kHandledLines);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].id, 0x01070007);
    EXPECT_EQ(g_calls[0].word2, 0xDEAD);
    EXPECT_EQ(g_calls[0].first_param, 0x42);
    EXPECT_EQ(g_calls[0].handler, 1);
}

TEST_F(HandlerList, SecondRegistrationReplacesTheHandlerInPlace)
{
    tav_ui_msg_recv_velox_reg_handler(0x01030002, handler_a);
    tav_ui_msg_recv_velox_reg_handler(0x01030003, handler_a);
    tav_ui_msg_recv_velox_reg_handler(0x01030002, handler_b);
    // The replaced id keeps its first place and appears once; a second entry appended for it would
    // give three ids.
    EXPECT_EQ(list_ids(), (std::vector<int>{0x01030002, 0x01030003}));
    dispatch(0x01030002);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].handler, 2);
}

TEST_F(HandlerList, RemovedIdIsOnlyLoggedAndReRegistrationGoesToTheTail)
{
    tav_ui_msg_recv_velox_reg_handler(0x01090001, handler_a);
    tav_ui_msg_recv_velox_reg_handler(0x01090002, handler_a);
    EXPECT_EQ(tav_ui_msg_recv_velox_unreg_handler(0x01090001), 0);
    EXPECT_EQ(tav_ui_msg_recv_velox_unreg_handler(0x01234567), 0) << "unknown id: nothing to do";
    EXPECT_EQ(dispatch(0x01090001), kUnhandledLines);
    EXPECT_TRUE(g_calls.empty());

    tav_ui_msg_recv_velox_reg_handler(0x01090001, handler_b);
    EXPECT_EQ(list_ids(), (std::vector<int>{0x01090002, 0x01090001}));
    EXPECT_EQ(dispatch(0x01090001), kHandledLines);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].handler, 2);
}

TEST_F(HandlerList, NoHandlerOrNullHandlerOnlyLogs)
{
    EXPECT_EQ(dispatch(0x01110002), kUnhandledLines);
    // A null handler is a legal registration, but dispatch has to treat it like a missing one
    // instead of calling through it.
    tav_ui_msg_recv_velox_reg_handler(0x01110002, nullptr);
    EXPECT_EQ(dispatch(0x01110002), kUnhandledLines);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(HandlerList, HandlerMayChangeTheListWhileItRuns)
{
    tav_ui_msg_recv_velox_reg_handler(0x010F0005, handler_unregisters_itself);
    // The text includes the lines printed after the handler returns, so dispatch must finish
    // properly although the entry it was serving has already been removed.
    EXPECT_EQ(dispatch(0x010F0005), kHandledLines);
    EXPECT_TRUE(list_ids().empty());
}

TEST_F(HandlerList, FailedAllocationAddsNothingAndStopFreesTheRest)
{
    // Static, so the lambda below can count without capturing anything; set to zero separately
    // because a static keeps its value if the test is repeated in one process.
    static int allocations;
    allocations = 0;
    tav_ui_msg_recv_velox_set_alloc(
        [](std::size_t size) -> void * { return ++allocations == 2 ? nullptr : std::malloc(size); });
    StdoutCapture out;
    tav_ui_msg_recv_velox_reg_handler(1, handler_a);
    tav_ui_msg_recv_velox_reg_handler(2, handler_a);
    tav_ui_msg_recv_velox_reg_handler(3, handler_a);
    // The line for id 2 is printed although its allocation fails, so the printed text is no proof
    // that a handler was added. The list is: it holds 1 and 3.
    EXPECT_EQ(
        out.take(),
        "UI_RegisterHandler iMsgID:1 \r\nUI_RegisterHandler iMsgID:2 \r\nUI_RegisterHandler iMsgID:3 \r\n");
    EXPECT_EQ(list_ids(), (std::vector<int>{1, 3}));
    tav_ui_msg_recv_velox_deinit(); // the sanitizer build reports any node left behind
    EXPECT_TRUE(list_ids().empty());
}

// Through the UI message library: init hands it the dispatch function and starts its
// thread; deinit empties the list and stops the thread.
std::mutex g_live_mutex;
// Guarded by g_live_mutex, because live_handler adds to it on the receiver's thread while the test
// polls it.
std::vector<Call> g_live_calls;
int live_handler(int id, void *param, int word2)
{
    std::lock_guard<std::mutex> lock(g_live_mutex);
    g_live_calls.push_back({id, word2, *static_cast<std::uint8_t *>(param), 4});
    return 0;
}

// A fresh folder for the receiver's socket, named for the test; no calls recorded yet.
std::filesystem::path live_socket_dir(const char *name)
{
    const auto dir = std::filesystem::path(TEST_WORK_DIR) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::lock_guard<std::mutex> lock(g_live_mutex);
    g_live_calls.clear();
    return dir;
}

TEST(ReceiverLink, InitDeliversThroughTheLibraryAndDeinitStops)
{
    const auto dir = live_socket_dir("recv_link");
    const std::string socket = (dir / "ui_msg").string();
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(socket.c_str()), 0);

    EXPECT_EQ(tav_ui_msg_recv_velox_init(), 0);
    tav_ui_msg_recv_velox_reg_handler(0x01070007, live_handler);
    const std::uint8_t param = 0x42;
    ASSERT_EQ(IPC_MsgToUI_Send(0x01110002, 0, nullptr, 0), 0) << "no handler: only logged";
    ASSERT_EQ(IPC_MsgToUI_Send(0x01070007, 9, &param, 1), 0);
    // Waits for at least 5 s in 1 ms steps and leaves early on the first call. Running out of time
    // is not reported here; the size check after deinit fails instead.
    for (int i = 0; i < 5000; ++i) {
        {
            // The lock sits in its own block so that it is free during the sleep, or the handler
            // would be kept waiting.
            std::lock_guard<std::mutex> lock(g_live_mutex);
            if (!g_live_calls.empty()) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(tav_ui_msg_recv_velox_deinit(), 0);
    EXPECT_TRUE(list_ids().empty());
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the library was released";
    {
        std::lock_guard<std::mutex> lock(g_live_mutex);
        // Exactly one call shows that the record without a handler reached none. It is an ASSERT
        // because the next lines index the first element.
        ASSERT_EQ(g_live_calls.size(), 1u);
        EXPECT_EQ(g_live_calls[0].id, 0x01070007);
        EXPECT_EQ(g_live_calls[0].word2, 9);
        EXPECT_EQ(g_live_calls[0].first_param, 0x42);
    }
    IPC_MsgToUI_SenderClose();
    IPC_MsgToUI_SetSocketPath(nullptr);
    std::filesystem::remove_all(dir);
}

// Something else at the socket's path when the program starts (a file, a receiver that is
// still ending): the receiver says so once, keeps trying every second without holding up
// its caller, and receives from the moment the path is free. A stop ends the tries.
TEST(ReceiverLink, SocketPathTakenAtStartIsBoundOnceItIsFree)
{
    const auto dir = live_socket_dir("recv_retry");
    const std::string socket = (dir / "ui_msg").string();
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(socket.c_str()), 0);
    // The temporary stream closes at the end of the statement, so the file is in place before init
    // tries to bind.
    std::ofstream(socket) << "not a socket";

    StdoutCapture out;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tav_ui_msg_recv_velox_init(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500))
        << "init does not wait";
    tav_ui_msg_recv_velox_reg_handler(0x01070007, live_handler);
    // Long enough for about three further tries, which gives the "said once" counts below their
    // meaning.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * TAV_RECV_BIND_RETRY_MS + 200));
    EXPECT_TRUE(std::filesystem::is_regular_file(socket)) << "the file is left alone";

    std::filesystem::remove(socket);
    const std::uint8_t param = 0x42;
    bool sent = false;
    bool handled = false;
    for (int i = 0; i < 300 && !handled; ++i) {
        // Sending can fail until the receiver has bound, so it is repeated. Once a send returns 0,
        // sent stays true and the short circuit prevents a second record.
        sent = sent || IPC_MsgToUI_Send(0x01070007, 9, &param, 1) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Taken after the sleep and released at the end of each round, so the handler can get the
        // lock while this loop sleeps.
        std::lock_guard<std::mutex> lock(g_live_mutex);
        handled = !g_live_calls.empty();
    }
    EXPECT_TRUE(handled) << "received within 3 s of the path coming free";
    const std::string text = out.take();
    const auto count = [&text](const std::string &line) {
        std::size_t n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            ++n;
        }
        return n;
    };
    // rfind with position 0 can match at the very start alone, so this checks that the text begins
    // with these two lines, in this order.
    EXPECT_EQ(text.rfind("uimsg: " + socket +
                             " exists and is not a stale socket\n"
                             "recorder messages: socket not bound; trying again every second\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(count("not bound"), 1u) << "said once, not at every try";
    EXPECT_EQ(count("exists and is not a stale socket"), 1u);
    EXPECT_EQ(count("recorder messages: socket bound, receiving\n"), 1u);
    EXPECT_EQ(tav_ui_msg_recv_velox_deinit(), 0);

    // Stopped while it still tries: the stop does not wait for the next try, and none
    // comes after it.
    std::ofstream(socket) << "not a socket";
    {
        StdoutCapture quiet;
        EXPECT_EQ(tav_ui_msg_recv_velox_init(), 0);
        // The clock starts after init, so the 500 ms bound covers the stop by itself. A stop that
        // slept out the retry period would exceed it.
        const auto stop_start = std::chrono::steady_clock::now();
        EXPECT_EQ(tav_ui_msg_recv_velox_deinit(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - stop_start, std::chrono::milliseconds(500));
        // Frees the path so that a try still pending could succeed and leave a socket there. The
        // wait of one retry period plus 300 ms gives it time to show.
        std::filesystem::remove(socket);
        std::this_thread::sleep_for(std::chrono::milliseconds(TAV_RECV_BIND_RETRY_MS + 300));
        EXPECT_FALSE(std::filesystem::exists(socket)) << "no try after the stop";
    }
    IPC_MsgToUI_SenderClose();
    IPC_MsgToUI_SetSocketPath(nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
