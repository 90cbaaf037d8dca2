// The UI message library through its real socket: layout, order, checks of malformed
// records, the zero-filled parameter area, who may send, and stopping the thread.
#include "ipc_msg_to_ui.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Sends records through a real socket to the library's receive thread, whose handler copies them
// into a global list that the tests then inspect. Delivery is asynchronous, so a test waits for a
// number of records before it compares. Rejected input is seen through the library's lines on
// standard output, usually followed by a good record whose arrival shows that the bad ones were
// dealt with. The library keeps its state per process, so the fixture gives each test its own
// socket path and shuts the library down afterwards. Receivers or senders that need other state or
// another user are forked children.
struct Seen {
    std::uint32_t length;
    std::uint32_t id;
    std::uint32_t word2;
    std::vector<unsigned char> param; // the whole parameter area
};

// Guards g_seen, which the receive thread fills while the test reads it.
std::mutex g_mutex;
std::vector<Seen> g_seen;
std::atomic<int> g_in_handler{0};
std::atomic<bool> g_overlap{false};

// Reads four bytes as a little-endian word: 01 00 01 01 gives 0x01010001. The casts come before
// the shifts, since a byte shifted by 24 as an int could run into the sign bit.
std::uint32_t u32(const unsigned char *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void record_handler(UiMsgRecord *r)
{
    // fetch_add returns the count before this call, so anything but 0 means that another handler
    // is still inside.
    if (g_in_handler.fetch_add(1) != 0) {
        g_overlap = true;
    }
    // Copies the whole parameter area up to the maximum record size, whatever the length word
    // says, so tests can check the bytes that did not arrive too.
    Seen s{u32(r->bytes), u32(r->bytes + IPC_MSGTOUI_OFF_MSGID), u32(r->bytes + IPC_MSGTOUI_OFF_WORD2),
           std::vector<unsigned char>(r->bytes + IPC_MSGTOUI_OFF_PARAM, r->bytes + IPC_MSGTOUI_MAX_RECORD)};
    {
        // The copy is made before the lock is taken, so the lock covers only the append.
        std::lock_guard<std::mutex> lock(g_mutex);
        g_seen.push_back(std::move(s));
    }
    g_in_handler.fetch_sub(1);
}

// Builds a record whose length word need not match its real size, which IPC_MsgToUI_Send would not
// produce.
std::vector<unsigned char> raw_record(std::uint32_t length_word, std::uint32_t id, std::size_t size)
{
    // The filler stays in the second word and the parameters, where a test can recognise it.
    std::vector<unsigned char> r(size, 0xAB);
    const std::uint32_t words[2] = {length_word, id};
    for (std::size_t w = 0; w < 2; ++w) {
        // The bound on size allows records shorter than the two words; a size of 0 writes nothing.
        for (std::size_t b = 0; b < 4 && w * 4 + b < size; ++b) {
            r[w * 4 + b] = static_cast<unsigned char>(words[w] >> (8 * b));
        }
    }
    return r;
}

class UiMsg : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A short folder name keeps the socket path within the 108 bytes of an address.
        dir_ = std::filesystem::path(TEST_WORK_DIR) /
               std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line());
        // Clears what an interrupted earlier run may have left, such as a socket file at the same
        // path.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "ui_msg").string();
        // The path must be set before a test calls Init, which creates the socket there.
        ASSERT_EQ(IPC_MsgToUI_SetSocketPath(path_.c_str()), 0);
        {
            // The list is global and would otherwise still hold the records of the test before.
            std::lock_guard<std::mutex> lock(g_mutex);
            g_seen.clear();
        }
        g_overlap = false;
    }
    void TearDown() override
    {
        // Shuts the receiver down first, before its handler, its path and its folder are taken
        // away.
        IPC_MsgToUI_DeInit();
        IPC_MsgToUI_SenderClose();
        IPC_MsgToUI_RegisterMsgHandler(nullptr);
        IPC_MsgToUI_SetSocketPath(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // Keeps the order the library needs: the thread cannot be created before Init, and the handler
    // is in place before the first record can arrive.
    void start()
    {
        ASSERT_EQ(IPC_MsgToUI_Init(), 0);
        ASSERT_EQ(IPC_MsgToUI_RegisterMsgHandler(record_handler), 0);
        ASSERT_EQ(IPC_MsgToUI_CreateThread(), 0);
    }
    // Waits (up to 5 s) until the handler has seen n records.
    std::vector<Seen> wait_for(std::size_t n)
    {
        // Polls about 5000 times, 1 ms apart. After that it returns what there is, so callers must
        // check the size before they index the result; it can also hold more than n records.
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard<std::mutex> lock(g_mutex);
                if (g_seen.size() >= n) {
                    return g_seen;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        return g_seen;
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(UiMsg, DeliversRecordsInOrderWithTheirWords)
{
    start();
    const unsigned char key_event[16] = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 102, 0, 1, 0, 0, 0};
    ASSERT_EQ(IPC_MsgToUI_Send(0x01010001, 7, key_event, 16), 0);
    // A null block is allowed with length 0; the record is then just the 12-byte header.
    ASSERT_EQ(IPC_MsgToUI_Send(0x01070007, 0xFFFFFFFF, nullptr, 0), 0);
    ASSERT_EQ(IPC_MsgToUI_Send(0x010F0005, 3, "abc", 3), 0);

    const auto seen = wait_for(3);
    ASSERT_EQ(seen.size(), 3u);
    // The length word counts header and parameters: 12 + 16 = 28.
    EXPECT_EQ(seen[0].length, 28u);
    EXPECT_EQ(seen[0].id, 0x01010001u);
    EXPECT_EQ(seen[0].word2, 7u);
    EXPECT_EQ(std::memcmp(seen[0].param.data(), key_event, 16), 0);
    EXPECT_EQ(seen[1].length, 12u);
    EXPECT_EQ(seen[1].id, 0x01070007u);
    EXPECT_EQ(seen[1].word2, 0xFFFFFFFFu);
    EXPECT_EQ(seen[2].id, 0x010F0005u);
    EXPECT_EQ(seen[2].param[2], 'c');
}

TEST_F(UiMsg, ParameterAreaIsZeroBeyondWhatArrived)
{
    start();
    // The full record goes first on purpose: if the receive buffer were not cleared, its 0xEE
    // bytes would show up behind the shorter records that follow.
    const std::vector<unsigned char> full(IPC_MSGTOUI_MAX_PARAM, 0xEE);
    ASSERT_EQ(IPC_MsgToUI_Send(1, 0, full.data(), IPC_MSGTOUI_MAX_PARAM), 0);
    ASSERT_EQ(IPC_MsgToUI_Send(2, 0, "x", 1), 0);
    ASSERT_EQ(IPC_MsgToUI_Send(3, 0, nullptr, 0), 0);
    const auto seen = wait_for(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].param, full) << "the largest record arrives whole";
    EXPECT_EQ(seen[1].param[0], 'x');
    for (std::size_t i = 1; i < seen[1].param.size(); ++i) {
        ASSERT_EQ(seen[1].param[i], 0) << i;
    }
    for (const unsigned char b : seen[2].param) {
        ASSERT_EQ(b, 0);
    }
}

TEST_F(UiMsg, MalformedRecordsAreDroppedWithOneLineEach)
{
    start();
    struct Case {
        std::vector<unsigned char> bytes;
        std::string line;
    };
    // The first four have a wrong size but a matching length word, so only the size can reject
    // them: 11 is one below the header, 269 one above the maximum. The last two have a permitted
    // size and a length word that disagrees with it, once too large and once 0.
    const Case cases[] = {
        {{}, "uimsg: dropped record of 0 bytes: shorter than the 12-byte header\n"},
        {raw_record(11, 1, 11), "uimsg: dropped record of 11 bytes: shorter than the 12-byte header\n"},
        {raw_record(269, 1, 269), "uimsg: dropped record of 269 bytes: longer than 268 bytes\n"},
        {raw_record(5000, 1, 5000), "uimsg: dropped record of 5000 bytes: longer than 268 bytes\n"},
        {raw_record(13, 1, 12), "uimsg: dropped record of 12 bytes: length word says 13\n"},
        {raw_record(0, 1, 20), "uimsg: dropped record of 20 bytes: length word says 0\n"},
    };
    StdoutCapture out;
    std::string expected;
    for (const auto &c : cases) {
        ASSERT_EQ(IPC_MsgToUI_SendRaw(c.bytes.data(), c.bytes.size()), 0);
        expected += c.line;
    }
    // The largest record, one byte short of the first bad case above, is delivered; a good
    // record after the bad ones shows they were all handled in order.
    const auto largest = raw_record(268, 5, 268);
    // With 12 bytes of header this fills all 256 parameter bytes, so the upper limit itself is
    // shown to be accepted.
    ASSERT_EQ(IPC_MsgToUI_SendRaw(largest.data(), largest.size()), 0);
    ASSERT_EQ(IPC_MsgToUI_Send(0x01090001, 0, nullptr, 0), 0);
    // Records are handled in order, so once both good ones are here the lines for the bad ones
    // have been printed and can be compared.
    const auto seen = wait_for(2);
    EXPECT_EQ(out.take(), expected);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 5u);
    EXPECT_EQ(seen[0].length, 268u);
    EXPECT_EQ(seen[0].param, std::vector<unsigned char>(IPC_MSGTOUI_MAX_PARAM, 0xAB))
        << "every parameter byte";
    EXPECT_EQ(seen[1].id, 0x01090001u);
}

TEST_F(UiMsg, SenderRefusesParameterBlocksOutsideTheLimit)
{
    // Larger than the 257 bytes claimed below, so the block itself is valid and the refusal can
    // only come from the limit.
    const std::vector<unsigned char> big(300);
    StdoutCapture out;
    EXPECT_EQ(IPC_MsgToUI_Send(1, 0, big.data(), 257), -1);
    EXPECT_EQ(IPC_MsgToUI_Send(1, 0, big.data(), -1), -1);
    EXPECT_EQ(IPC_MsgToUI_Send(1, 0, nullptr, 4), -1);
    // No receiver exists in this test. The exact text shows that the arguments are refused before
    // a send is tried, or a failed send would be reported too.
    EXPECT_EQ(out.take(), "uimsg: refused record 0x00000001 with 257 parameter bytes\n"
                          "uimsg: refused record 0x00000001 with -1 parameter bytes\n"
                          "uimsg: refused record 0x00000001 with 4 parameter bytes\n");
}

TEST_F(UiMsg, SendingWithoutAReceiverFails)
{
    StdoutCapture out;
    EXPECT_EQ(IPC_MsgToUI_Send(1, 0, nullptr, 0), -1);
    // Searches for the start of the line only, so the test does not depend on what follows it.
    EXPECT_NE(out.take().find("uimsg: send to " + path_ + " failed"), std::string::npos);
}

TEST_F(UiMsg, SocketIsOwnerAndGroupOnly)
{
    ASSERT_EQ(IPC_MsgToUI_Init(), 0);
    struct stat st {
    };
    // lstat does not follow a symbolic link, so the path itself must be the socket.
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask keeps the permission bits together with the set-id and sticky bits and drops the
    // file type; none but read and write for owner and group may be set.
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

TEST_F(UiMsg, StaleSocketIsReplacedButLiveReceiversAndOtherFilesAreLeftAlone)
{
    ASSERT_EQ(IPC_MsgToUI_Init(), 0);
    ASSERT_EQ(IPC_MsgToUI_DeInit(), 0);
    EXPECT_FALSE(std::filesystem::exists(path_)) << "DeInit removes its socket file";

    ASSERT_EQ(IPC_MsgToUI_Init(), 0);
    // Simulate a crash: the socket file stays behind while a new receiver starts.
    const std::string kept = path_ + ".kept";
    // Moved aside, the file escapes the removal in DeInit. Moved back, it is a socket file that no
    // process receives on, as after a crash.
    std::filesystem::rename(path_, kept);
    IPC_MsgToUI_DeInit();
    std::filesystem::rename(kept, path_);
    EXPECT_EQ(IPC_MsgToUI_Init(), 0);
    IPC_MsgToUI_DeInit();

    // A second receiver at the same path must not take it from a running one. The
    // second one is a child forked before the first binds, so it has fresh state.
    int go[2];
    // The pipe holds the child back until the parent's receiver runs; without it the child could
    // bind first and the test would prove nothing.
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    if (child == 0) {
        char c = 0;
        // Code 3 stands for a failed start signal, so it cannot be taken for 1, which means that
        // the second Init was accepted.
        if (read(go[0], &c, 1) != 1) {
            _exit(3);
        }
        // _exit leaves out the exit handlers and buffered output copied from the parent, so the
        // child cannot print test output a second time.
        _exit(IPC_MsgToUI_Init() == -1 ? 0 : 1);
    }
    start();
    ASSERT_EQ(write(go[1], "x", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    close(go[0]);
    close(go[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second receiver was refused";
    ASSERT_EQ(IPC_MsgToUI_Send(0x01090002, 0, nullptr, 0), 0);
    EXPECT_EQ(wait_for(1).size(), 1u) << "the first receiver still has its socket";
    IPC_MsgToUI_DeInit();

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before Init looks at it.
    std::ofstream(path_) << "not a socket";
    StdoutCapture out;
    EXPECT_EQ(IPC_MsgToUI_Init(), -1);
    EXPECT_EQ(out.take(), "uimsg: " + path_ + " exists and is not a stale socket\n");
    // The refusal alone is not enough: a file that is not a socket must still be there afterwards.
    EXPECT_TRUE(std::filesystem::is_regular_file(path_));
}

// A folder in the system's temporary folder that every user may pass through (mode
// 0711), for a socket that a process of another user must reach wherever the build
// tree lies; removed with its content.
class SharedFolder
{
  public:
    SharedFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "uimsg-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder for its owner only;
        // chmod then lets other users pass through without listing it. If either fails, path_
        // stays empty, and the user of this class must check that.
        if (mkdtemp(pattern.data()) != nullptr && chmod(pattern.c_str(), 0711) == 0) {
            path_ = pattern;
        }
    }
    ~SharedFolder()
    {
        // An empty path means that the constructor did not succeed, so there is no folder to
        // remove.
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    SharedFolder(const SharedFolder &) = delete;
    SharedFolder &operator=(const SharedFolder &) = delete;
    const std::string &path() const
    {
        return path_;
    }

  private:
    std::string path_;
};

TEST_F(UiMsg, RecordsFromOtherUsersAreDropped)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to send as another user";
    }
    const SharedFolder shared;
    ASSERT_FALSE(shared.path().empty());
    // Replaces the path from SetUp before start(), because the other user might not be able to
    // pass through the folders of the build tree.
    path_ = shared.path() + "/ui_msg";
    ASSERT_EQ(IPC_MsgToUI_SetSocketPath(path_.c_str()), 0);
    start();
    // Open the file to everyone so that only the credential check stands in the way.
    ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
    StdoutCapture out;
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once the process has given up root it may no longer do
        // so.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(2);
        }
        // Code 0 means only that the record reached the socket; the receiver decides afterwards
        // whether to drop it. Code 3 is a failed send and 2 a failed change of user.
        _exit(IPC_MsgToUI_Send(0x01070007, 0, nullptr, 0) == 0 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not become uid 65534";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the record as uid 65534 did not reach the socket: " << out.take();
    // Sent after the child has ended, so it queues behind the child's record. When it arrives as
    // the first one seen, the other must already have been handled and dropped.
    ASSERT_EQ(IPC_MsgToUI_Send(0x01070008, 0, nullptr, 0), 0);
    const auto seen = wait_for(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 0x01070008u) << "the other user's record was dropped";
    const std::string text = out.take();
    EXPECT_NE(text.find("uimsg: dropped record from pid " + std::to_string(child) +
                        " uid 65534: sender not allowed\n"),
              std::string::npos)
        << "dropped by the credential check: " << text;
    // The shared folder is removed when this test body ends, before TearDown runs, so the receiver
    // must give up its socket here.
    IPC_MsgToUI_DeInit();
}

TEST_F(UiMsg, HandlersRunOneAtATime)
{
    start();
    for (std::uint32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(IPC_MsgToUI_Send(i, i, nullptr, 0), 0);
    }
    const auto seen = wait_for(200);
    ASSERT_EQ(seen.size(), 200u);
    for (std::uint32_t i = 0; i < 200; ++i) {
        // The second word carries the sending number, so a lost, doubled or swapped record shows
        // at its index.
        ASSERT_EQ(seen[i].word2, i);
    }
    EXPECT_FALSE(g_overlap.load());
}

TEST_F(UiMsg, NoDispatchAfterDestroyThreadReturns)
{
    start();
    ASSERT_EQ(IPC_MsgToUI_Send(1, 0, nullptr, 0), 0);
    ASSERT_EQ(wait_for(1).size(), 1u);
    // Keep records coming while the thread is stopped.
    std::atomic<bool> stop_sending{false};
    std::thread sender([&] {
        // Starts at 2 because record 1 was sent above. Results are ignored, as sends may fail once
        // nobody reads.
        for (std::uint32_t i = 2; !stop_sending; ++i) {
            IPC_MsgToUI_Send(i, 0, nullptr, 0);
        }
    });
    // Gives the sender time to get going, so that the stop meets a stream of records and not an
    // idle thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(IPC_MsgToUI_DestroyThread(), 0);
    std::size_t after_destroy = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The count at the moment of the stop; the 50 ms below give a late dispatch time to raise
        // it.
        after_destroy = g_seen.size();
    }
    EXPECT_EQ(g_in_handler.load(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop_sending = true;
    // Joined before the test ends, since destroying a std::thread that is still joinable ends the
    // program.
    sender.join();
    std::lock_guard<std::mutex> lock(g_mutex);
    EXPECT_EQ(g_seen.size(), after_destroy);
    EXPECT_EQ(IPC_MsgToUI_DestroyThread(), 0) << "a second stop does nothing";
}

// Starts at 1, a value distinct from the 0 and -1 seen from DestroyThread, so the test can tell
// that no answer has come yet.
std::atomic<int> g_destroy_from_handler{1};
void destroying_handler(UiMsgRecord *)
{
    g_destroy_from_handler = IPC_MsgToUI_DestroyThread();
}

TEST_F(UiMsg, DestroyThreadFromAHandlerIsRefused)
{
    start();
    // Takes the place of the recording handler set by start(), so g_seen stays empty and the test
    // waits on its own variable.
    IPC_MsgToUI_RegisterMsgHandler(destroying_handler);
    ASSERT_EQ(IPC_MsgToUI_Send(1, 0, nullptr, 0), 0);
    for (int i = 0; i < 5000 && g_destroy_from_handler == 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The handler runs on the thread that would have to be joined, and a thread cannot wait for
    // its own end.
    EXPECT_EQ(g_destroy_from_handler.load(), -1);
}

// A handler that calls the receiving side while another thread is stopping the library
// must get its answer at once: the stop holds the library's lock while it joins this thread.
std::atomic<bool> g_handler_entered{false};
// 0 until the handler has its answers, then 1 if all four were as expected and -1 otherwise.
std::atomic<int> g_calls_from_handler{0};
void stop_racing_handler(UiMsgRecord *)
{
    g_handler_entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the stop begins meanwhile
    // The braces fix the order of the calls from left to right. The first three must be refused,
    // while Init gives 0 because the library is already set up.
    const int results[] = {IPC_MsgToUI_DestroyThread(), IPC_MsgToUI_DeInit(), IPC_MsgToUI_CreateThread(),
                           IPC_MsgToUI_Init()};
    g_calls_from_handler =
        results[0] == -1 && results[1] == -1 && results[2] == -1 && results[3] == 0 ? 1 : -1;
}

TEST_F(UiMsg, HandlerCallsDuringAStopDoNotDeadlock)
{
    start();
    IPC_MsgToUI_RegisterMsgHandler(stop_racing_handler);
    ASSERT_EQ(IPC_MsgToUI_Send(1, 0, nullptr, 0), 0);
    // The stop may begin only once the handler is inside; its 200 ms of sleep then leave time for
    // the stop to take the lock.
    for (int i = 0; i < 5000 && !g_handler_entered; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(g_handler_entered.load());
    std::promise<int> stopped;
    auto done = stopped.get_future();
    // Runs on a thread of its own, so that a stop that never returns ends in the timed wait below
    // and does not hang the test.
    std::thread([&stopped] { stopped.set_value(IPC_MsgToUI_DestroyThread()); }).detach();
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the stop and the handler wait for each other";
        // _Exit does not flush the standard streams, so without this the failure message could be
        // lost.
        fflush(stdout);
        std::_Exit(1); // the two threads can never be joined
    }
    EXPECT_EQ(done.get(), 0);
    // The stop has joined the handler's thread by now, so the result is final.
    EXPECT_EQ(g_calls_from_handler.load(), 1) << "DestroyThread, DeInit, CreateThread -1; Init 0";
}

TEST_F(UiMsg, ThreadNeedsInitAndStartsOnce)
{
    // Without Init there is no socket to read from, so the thread is refused; the second call
    // below is refused because one is running.
    EXPECT_EQ(IPC_MsgToUI_CreateThread(), -1);
    start();
    EXPECT_EQ(IPC_MsgToUI_CreateThread(), -1);
    ASSERT_EQ(IPC_MsgToUI_DestroyThread(), 0);
    EXPECT_EQ(IPC_MsgToUI_CreateThread(), 0) << "a stopped thread can be started again";
}

TEST(UiMsgPath, RefusesPathsTooLongForASocketAddress)
{
    // 107 characters and the terminator fill the 108 bytes of a socket address exactly; one more
    // character has to be refused.
    const std::string longest(107, 'p');
    EXPECT_EQ(IPC_MsgToUI_SetSocketPath(longest.c_str()), 0);
    EXPECT_EQ(IPC_MsgToUI_SetSocketPath((longest + "p").c_str()), -1);
    EXPECT_EQ(IPC_MsgToUI_SetSocketPath(""), -1);
    // Null is accepted where the empty path is not, and as the last call it leaves no long test
    // path set.
    EXPECT_EQ(IPC_MsgToUI_SetSocketPath(nullptr), 0);
}

} // namespace
