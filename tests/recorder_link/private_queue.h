// A System V queue of the tests' own: keyed from a file in the test's work folder and
// removed when the fixture ends, so that no queue is left on the machine.
#ifndef TESTS_PRIVATE_QUEUE_H
#define TESTS_PRIVATE_QUEUE_H

#include "command_queue.h"
#include "le_codec.h"
#include "tav_ui_msg_to_velox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/ipc.h>
#include <sys/msg.h>

struct ReceivedQueueMsg {
    long mtype = 0;
    std::vector<std::uint8_t> body;
};

class PrivateQueue : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir_ = std::filesystem::path(TEST_WORK_DIR) / "queue" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
        key_path_ = (dir_ / "velox_recv_msg").string();
        // A queue left by an earlier run that crashed is removed first.
        ASSERT_EQ(fresh_command_queue(key_path_), "");
        tav_ui_msg_to_velox_deinit();
        tav_ui_msg_to_velox_set_key_path(key_path_.c_str());
        ASSERT_EQ(tav_ui_msg_to_velox_init(), 0);
        qid_ = tav_ui_msg_to_velox_qid();
    }
    void TearDown() override
    {
        tav_ui_msg_to_velox_deinit();
        tav_ui_msg_to_velox_set_key_path(nullptr);
        if (qid_ != -1) {
            msgctl(qid_, IPC_RMID, nullptr);
        }
        std::filesystem::remove_all(dir_);
    }

    // Takes the next record of the given type (0: any type) without waiting.
    bool take(ReceivedQueueMsg &out, long type = 0)
    {
        struct {
            long mtype;
            std::uint8_t body[512];
        } buf{};
        const ssize_t n = msgrcv(qid_, &buf, sizeof buf.body, type, IPC_NOWAIT);
        if (n < 0) {
            return false;
        }
        out.mtype = buf.mtype;
        out.body.assign(buf.body, buf.body + n);
        return true;
    }

    // Puts an acknowledgement on the queue as the recorder would.
    void send_ack(std::uint32_t id, std::int32_t ret)
    {
        struct {
            long mtype;
            std::uint8_t body[TAV_QACK_BODY_SIZE];
        } ack{};
        ack.mtype = TAV_QACK_MTYPE;
        le_put_u32(ack.body + TAV_QACK_OFF_MSGID, id);
        le_put_u32(ack.body + TAV_QACK_OFF_RET, static_cast<std::uint32_t>(ret));
        ASSERT_EQ(msgsnd(qid_, &ack, sizeof ack.body, 0), 0);
    }

    std::filesystem::path dir_;
    std::string key_path_;
    int qid_ = -1;
};

#endif
