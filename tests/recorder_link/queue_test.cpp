// The command queue: record layout byte for byte, the limits of paramLen, the message
// type, the printed lines and the acknowledgement wait.
#include "boot_clock.h"
#include "le_codec.h"
#include "private_queue.h"
#include "stdout_capture.h"
#include "tav_ui_msg_to_velox.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{

// The body is the 280 bytes that follow the 4-byte mtype of the board's record: offsets 4 to
// 283 there, 0 to 279 here. Sizes and offsets are numbers, not the program's constants.
TEST(QueueRecord, BodyLayoutByteForByte)
{
    static_assert(TAV_QMSG_BODY_SIZE == 280, "the recorder reads 280 bytes after mtype");
    std::array<std::uint8_t, 280> body{};
    body.fill(0xCC);
    const std::uint8_t param[] = {'a', 'b', 'c', 0};
    tav_qmsg_encode(body.data(), 0x03010001, 1, 0x11223344, param, 4);

    std::array<std::uint8_t, 280> expected{};
    const std::uint8_t head[] = {
        0x01, 0x00, 0x01, 0x03, // iMsgID
        0,    0,    0,    0,    // reserved
        0,    0,    0,    0,    // reserved
        0x01, 0x00, 0x00, 0x00, // iWaitAck
        0x44, 0x33, 0x22, 0x11, // uptime100ms
        0x04, 0x00, 0x00, 0x00, // paramLen
        'a',  'b',  'c',  0,    // parameters, the rest zero
    };
    std::copy(std::begin(head), std::end(head), expected.begin());
    EXPECT_EQ(body, expected);
    EXPECT_EQ(tav_qmsg_mtype(0x03010001), 3);
    EXPECT_EQ(tav_qmsg_mtype(0x01070007), 1);
}

using CommandQueue = PrivateQueue;

TEST_F(CommandQueue, InitTwiceKeepsTheSameQueue)
{
    // With the queue gone, a second msgget would make a new one under the same key.
    ASSERT_EQ(msgctl(qid_, IPC_RMID, nullptr), 0);
    EXPECT_EQ(tav_ui_msg_to_velox_init(), 0);
    EXPECT_EQ(tav_ui_msg_to_velox_qid(), qid_);
    const key_t key = ftok(key_path_.c_str(), TAV_VELOX_QUEUE_PROJ);
    EXPECT_EQ(msgget(key, 0), -1) << "init made no new queue";
    qid_ = -1;
}

TEST_F(CommandQueue, QueueIsKeyedFromThePathWithMode0660)
{
    // Worked out here, not from the program's constants: ftok with project number
    // 0x726D7367, and the permissions 0660.
    const key_t key = ftok(key_path_.c_str(), 0x726D7367);
    ASSERT_NE(key, -1);
    EXPECT_EQ(msgget(key, 0), qid_);
    msqid_ds info{};
    ASSERT_EQ(msgctl(qid_, IPC_STAT, &info), 0);
    EXPECT_EQ(info.msg_perm.mode & 0777, 0660);
}

TEST_F(CommandQueue, SaysOnceWhenTheQueueFoundIsOpenToOtherUsers)
{
    // A queue made first by someone else (or by the recorder with a mode of its own) is
    // used, but one that other users may read or write is reported, once for that queue.
    const key_t key = ftok(key_path_.c_str(), TAV_VELOX_QUEUE_PROJ);
    ASSERT_NE(key, -1);
    const struct {
        int mode;
        const char *said;
    } cases[] = {
        {0666, "(mode 0666)"}, {0604, "(mode 0604)"}, {0602, "(mode 0602)"}, {0660, nullptr}, {0600, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        tav_ui_msg_to_velox_deinit();
        msgctl(qid_, IPC_RMID, nullptr);
        qid_ = msgget(key, IPC_CREAT | IPC_EXCL | c.mode);
        ASSERT_NE(qid_, -1);
        StdoutCapture out;
        EXPECT_EQ(tav_ui_msg_to_velox_init(), 0);
        tav_ui_msg_to_velox_deinit();
        EXPECT_EQ(tav_ui_msg_to_velox_init(), 0);
        EXPECT_EQ(tav_ui_msg_to_velox_qid(), qid_) << "the queue found is used";
        const std::string expected = c.said != nullptr ? "command queue " + std::to_string(qid_) +
                                                             " is open to other users " + c.said + "\n"
                                                       : "";
        EXPECT_EQ(out.take(), expected);
    }
}

TEST_F(CommandQueue, InitFailsWhenTheKeyPathIsMissing)
{
    tav_ui_msg_to_velox_deinit();
    tav_ui_msg_to_velox_set_key_path((dir_ / "absent").c_str());
    StdoutCapture out;
    EXPECT_EQ(tav_ui_msg_to_velox_init(), -1);
    EXPECT_EQ(tav_ui_msg_to_velox_qid(), -1);
    EXPECT_EQ(out.take().rfind("msgget failed errno.", 0), 0u);
}

TEST_F(CommandQueue, SendsTheWholeBodyForEveryAcceptedLength)
{
    for (const int len : {0, 1, 255, 256}) {
        std::array<std::uint8_t, 256> param{};
        for (int i = 0; i < len; ++i) {
            param[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
        }
        const std::uint32_t before = Tav_Comm_GetBoot100Ms();
        StdoutCapture out;
        EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 7, 9, param.data(), len, 0), 0);
        EXPECT_EQ(out.take(), "type:3,id=3010001\n");
        const std::uint32_t after = Tav_Comm_GetBoot100Ms();

        // What msgsnd was given, as the kernel hands it to the recorder: the mtype word and
        // 280 bytes. In the 32-bit build run under the emulator the record is taken from the
        // board's memory layout (a 4-byte mtype, then the body), so a record of another
        // shape shows here as a shifted body. Offsets are the body's, as numbers.
        ReceivedQueueMsg msg;
        ASSERT_TRUE(take(msg)) << len;
        EXPECT_EQ(msg.mtype, 3);
        ASSERT_EQ(msg.body.size(), 280u);
        const std::uint8_t *b = msg.body.data();
        EXPECT_EQ(le_get_u32(b + 0), 0x03010001u);
        EXPECT_EQ(le_get_u32(b + 4), 0u) << "reserved arguments are not sent";
        EXPECT_EQ(le_get_u32(b + 8), 0u);
        EXPECT_EQ(le_get_u32(b + 12), 0u);
        EXPECT_GE(le_get_u32(b + 16), before);
        EXPECT_LE(le_get_u32(b + 16), after);
        EXPECT_EQ(le_get_u32(b + 20), static_cast<std::uint32_t>(len));
        for (std::size_t i = 0; i < 256; ++i) {
            ASSERT_EQ(b[24 + i], i < static_cast<std::size_t>(len) ? param[i] : 0) << len << "/" << i;
        }
    }
}

TEST_F(CommandQueue, RefusesLengthsOutsideTheParameterBlock)
{
    std::array<std::uint8_t, 300> param{};
    for (const int len : {257, -1}) {
        StdoutCapture out;
        EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, param.data(), len, 0), -1);
        EXPECT_EQ(out.take(),
                  "Send cmd failed. cmd=3010001, paramLen=" + std::to_string(len) + "\nret = -1\n");
    }
    ReceivedQueueMsg msg;
    EXPECT_FALSE(take(msg)) << "nothing is sent";
}

TEST_F(CommandQueue, MessageTypeIsTheClass)
{
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x01070007, 0, 0, nullptr, 0, 0), 0);
    ReceivedQueueMsg msg;
    ASSERT_TRUE(take(msg));
    EXPECT_EQ(msg.mtype, 1);
}

TEST_F(CommandQueue, FailedSendIsReportedAndReturnsMinusOne)
{
    tav_ui_msg_to_velox_deinit(); // identifier -1: msgsnd fails
    StdoutCapture out;
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "x", 2, 0), -1);
    const std::string text = out.take();
    EXPECT_EQ(text.rfind("type:3,id=3010001\nmsg[3010001]err[", 0), 0u) << text;
    EXPECT_EQ(text.find('\n', text.find("msg[")), text.size() - 1) << "one line for the failure: " << text;
}

TEST_F(CommandQueue, ReturnsTheAcknowledgementResult)
{
    for (const std::int32_t ret : {0, 5, -3}) {
        std::thread recorder([&] {
            ReceivedQueueMsg msg;
            while (!take(msg, 1)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            send_ack(le_get_u32(msg.body.data() + TAV_QMSG_OFF_MSGID), ret);
        });
        StdoutCapture out;
        const int result = tav_ui_msg_to_velox_sendmsg(0x01020304, 0, 0, nullptr, 0, 1);
        const std::string text = out.take();
        recorder.join();
        EXPECT_EQ(result, ret);
        std::string expected = "iMsgId=1020304, iWaitAck=1\ntype:1,id=1020304\ntype:33,id=1020304\n";
        if (ret != 0) {
            expected += "ret = " + std::to_string(ret) + "\n";
        }
        EXPECT_EQ(text, expected);
    }
}

TEST_F(CommandQueue, GivesUpWaitingForAnAcknowledgementAfterTheLimit)
{
    StdoutCapture out;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x01020304, 0, 0, nullptr, 0, 1), TAV_QACK_TIMEOUT_RESULT);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(TAV_QACK_TIMEOUT_MS));
    EXPECT_EQ(out.take(),
              "iMsgId=1020304, iWaitAck=1\ntype:1,id=1020304\nmsg[1020304]no ack within 2000 ms\nret = -1\n");
}

TEST_F(CommandQueue, AcknowledgementLimitHoldsWhenPollsOversleep)
{
    // A busy board: every 2 ms look sleeps 20 ms. Counting 1000 looks would wait 20 s.
    tav_ui_msg_to_velox_set_ack_poll_sleep(
        [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
    const auto start = std::chrono::steady_clock::now();
    const int result = tav_ui_msg_to_velox_sendmsg(0x01020304, 0, 0, nullptr, 0, 1);
    const auto waited = std::chrono::steady_clock::now() - start;
    tav_ui_msg_to_velox_set_ack_poll_sleep(nullptr);
    EXPECT_EQ(result, TAV_QACK_TIMEOUT_RESULT);
    EXPECT_GE(waited, std::chrono::milliseconds(TAV_QACK_TIMEOUT_MS));
    EXPECT_LT(waited, std::chrono::seconds(10)) << "the limit is time, not a number of looks";
}

TEST_F(CommandQueue, LateAcknowledgementIsNotTakenForTheNextResult)
{
    // An answer to an earlier record whose sender gave up waiting: already on the queue
    // when the next waiting send starts, or arriving after that send's record went out.
    for (const bool after_the_record : {false, true}) {
        SCOPED_TRACE(after_the_record ? "late answer after the record" : "late answer before the send");
        if (!after_the_record) {
            send_ack(0x01020304, 0);
        }
        std::thread recorder([&] {
            ReceivedQueueMsg msg;
            while (!take(msg, 1)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (after_the_record) {
                send_ack(0x01020304, 0);
            }
            send_ack(le_get_u32(msg.body.data() + TAV_QMSG_OFF_MSGID), 7);
        });
        StdoutCapture out;
        const int result = tav_ui_msg_to_velox_sendmsg(0x01050006, 0, 0, nullptr, 0, 1);
        const std::string text = out.take();
        recorder.join();
        EXPECT_EQ(result, 7) << "the recorder's answer to this record, not the late one";
        EXPECT_EQ(text, "iMsgId=1050006, iWaitAck=1\ntype:1,id=1050006\nstale ack id=1020304 ret=0 dropped\n"
                        "type:33,id=1050006\nret = 7\n");
        ReceivedQueueMsg left;
        EXPECT_FALSE(take(left)) << "nothing is left on the queue";
    }
}

std::atomic<std::int64_t> g_ack_clock_ms{0};

TEST_F(CommandQueue, AcknowledgementLimitHoldsWhileStaleAnswersKeepComing)
{
    // A peer that keeps answers to other records coming faster than they are taken: here
    // 1000 of them wait on the queue and every look at the clock finds 10 ms gone, so the
    // limit passes long before the queue runs dry. Neither the clearing before the send
    // nor the wait may go on taking answers past it.
    for (int i = 0; i < 1000; ++i) {
        send_ack(0x01020304, i);
    }
    g_ack_clock_ms = 0;
    tav_ui_msg_to_velox_set_ack_clock([] { return g_ack_clock_ms += 10; });
    StdoutCapture out;
    const int result = tav_ui_msg_to_velox_sendmsg(0x01050006, 0, 0, nullptr, 0, 1);
    const std::string text = out.take();
    tav_ui_msg_to_velox_set_ack_clock(nullptr);

    EXPECT_EQ(result, TAV_QACK_TIMEOUT_RESULT);
    EXPECT_NE(text.find("type:1,id=1050006\n"), std::string::npos) << "the record went out";
    EXPECT_NE(text.find("msg[1050006]no ack within 2000 ms\n"), std::string::npos);
    std::size_t dropped = 0;
    for (std::size_t at = text.find("stale ack"); at != std::string::npos;
         at = text.find("stale ack", at + 1)) {
        ++dropped;
    }
    // At most the clearing's share, then one per 10 ms look until the limit and the look past it.
    EXPECT_LE(dropped, static_cast<std::size_t>(TAV_QACK_STALE_DROP_MAX + TAV_QACK_TIMEOUT_MS / 10 + 1));
    msqid_ds info{};
    ASSERT_EQ(msgctl(qid_, IPC_STAT, &info), 0);
    EXPECT_EQ(info.msg_qnum + dropped, 1001u) << "the rest waits on the queue, with the record";
}

std::atomic<bool> g_sender_at_lock{false};
std::atomic<bool> g_ack_sent{false};

TEST_F(CommandQueue, HoldsTheSendLockUntilTheAcknowledgementIsRead)
{
    // The recorder answers the first record only once the second sender is seen waiting
    // at the send lock, or at once when the second record comes before that. The first
    // sender's looks for its answer wait for that answer, so however slowly the second
    // sender starts, the first one cannot give up and free the lock before.
    g_sender_at_lock = false;
    g_ack_sent = false;
    tav_ui_msg_to_velox_set_lock_wait_hook([] { g_sender_at_lock = true; });
    tav_ui_msg_to_velox_set_ack_poll_sleep([](int) {
        for (int i = 0; i < 60000 && !g_ack_sent; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::atomic<bool> first_seen{false};
    bool second_sent_early = false;
    std::thread recorder([&] {
        ReceivedQueueMsg msg;
        while (!take(msg, 1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        first_seen = true;
        ReceivedQueueMsg other;
        while (!g_sender_at_lock && !second_sent_early) {
            second_sent_early = take(other, 3);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        second_sent_early = second_sent_early || take(other, 3);
        send_ack(0x01020304, 0);
        g_ack_sent = true;
    });
    int first_result = -2;
    std::thread first([&] { first_result = tav_ui_msg_to_velox_sendmsg(0x01020304, 0, 0, nullptr, 0, 1); });
    while (!first_seen) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::thread second([] { tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "x", 2, 0); });
    first.join();
    second.join();
    recorder.join();
    tav_ui_msg_to_velox_set_lock_wait_hook(nullptr);
    tav_ui_msg_to_velox_set_ack_poll_sleep(nullptr);
    EXPECT_FALSE(second_sent_early) << "the second record went out while the first waited for its answer";
    EXPECT_EQ(first_result, 0);
    ReceivedQueueMsg msg;
    EXPECT_TRUE(take(msg, 3)) << "the second record went out after the acknowledgement";
}

} // namespace

namespace
{

// A recorder that restarts: its queue removed, and a new one made under the same key.
int remake_queue(const std::string &key_path)
{
    return msgget(ftok(key_path.c_str(), TAV_VELOX_QUEUE_PROJ), IPC_CREAT | 0660);
}

} // namespace

TEST_F(CommandQueue, SendFindsTheQueueAgainAfterTheRecorderRestarts)
{
    ASSERT_EQ(msgctl(qid_, IPC_RMID, nullptr), 0);
    qid_ = remake_queue(key_path_);
    ASSERT_NE(qid_, -1);

    StdoutCapture out;
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "a", 2, 0), 0);
    const std::string text = out.take();
    EXPECT_NE(text.find("msg[3010001]err["), std::string::npos) << text;
    EXPECT_NE(text.find("sent on queue " + std::to_string(qid_) + " found again"), std::string::npos) << text;
    EXPECT_EQ(tav_ui_msg_to_velox_qid(), qid_);
    ReceivedQueueMsg msg;
    ASSERT_TRUE(take(msg)) << "the record came on the new queue";
    EXPECT_EQ(msg.body[TAV_QMSG_OFF_PARAM], 'a');

    // The next send goes straight to the new queue: no second look-up.
    StdoutCapture next;
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "b", 2, 0), 0);
    EXPECT_EQ(next.take(), "type:3,id=3010001\n");
    ASSERT_TRUE(take(msg));
    EXPECT_EQ(msg.body[TAV_QMSG_OFF_PARAM], 'b');
}

TEST_F(CommandQueue, SendsFailWhileTheQueueIsGoneAndFlowWhenItComesBack)
{
    ASSERT_EQ(msgctl(qid_, IPC_RMID, nullptr), 0);
    qid_ = -1;
    const key_t key = ftok(key_path_.c_str(), TAV_VELOX_QUEUE_PROJ);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        StdoutCapture out;
        EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "x", 2, 0), -1);
        const std::string text = out.take();
        EXPECT_NE(text.find("msg[3010001]err["), std::string::npos) << text;
        EXPECT_NE(text.find("msgget failed errno."), std::string::npos) << text;
        // The program does not make the recorder's queue itself: it would fill up unread.
        EXPECT_EQ(msgget(key, 0), -1);
    }
    qid_ = remake_queue(key_path_);
    ASSERT_NE(qid_, -1);
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "y", 2, 0), 0);
    ReceivedQueueMsg msg;
    ASSERT_TRUE(take(msg));
    EXPECT_EQ(msg.body[TAV_QMSG_OFF_PARAM], 'y');
}

TEST_F(CommandQueue, AFullQueueFailsTheSendInsteadOfBlockingIt)
{
    // A recorder that stopped reading: the queue fills up.
    struct {
        long mtype;
        std::uint8_t body[TAV_QMSG_BODY_SIZE];
    } filler{3, {}};
    while (msgsnd(qid_, &filler, sizeof filler.body, IPC_NOWAIT) == 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    StdoutCapture out;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "x", 2, 0), -1);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(TAV_QMSG_SEND_WAIT_MS));
    EXPECT_EQ(out.take(), "type:3,id=3010001\nmsg[3010001]err[" + std::to_string(EAGAIN) + "][" +
                              strerror(EAGAIN) + "]\n");

    // Room again: the next send goes out.
    ReceivedQueueMsg msg;
    ASSERT_TRUE(take(msg));
    EXPECT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, "x", 2, 0), 0);
}
