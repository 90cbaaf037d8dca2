// A test's command queue starts empty, whatever an earlier test left on the key.
#include "command_queue.h"
#include "scratch_dir.h"

#include "velox_protocol.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/ipc.h>
#include <sys/msg.h>

namespace
{

struct Record {
    long mtype;
    char text[16];
};

// Takes the same file and project number as fresh_command_queue, so both reach one key; ftok needs
// the file to exist. IPC_CREAT without IPC_EXCL hands back a queue already on the key instead of
// failing.
int queue_of(const std::string &key_file, int flags)
{
    const key_t key = ftok(key_file.c_str(), TAV_VELOX_QUEUE_PROJ);
    return key == -1 ? -1 : msgget(key, flags);
}

TEST(CommandQueue, TheQueueLeftWithItsRecordsIsGoneAndTheNextOneStartsEmpty)
{
    ScratchDir dir;
    const std::string key_file = dir.file("velox_recv_msg");
    write_whole_file(key_file, "");
    const int left = queue_of(key_file, IPC_CREAT | 0600);
    ASSERT_NE(left, -1);
    const Record stale{1, "ui_mode 1"};
    // The size counts the 16 bytes of text without mtype, and IPC_NOWAIT makes a full queue fail
    // instead of blocking the test.
    ASSERT_EQ(msgsnd(left, &stale, sizeof stale.text, IPC_NOWAIT), 0);

    ASSERT_EQ(fresh_command_queue(key_file), "");

    msqid_ds info{};
    EXPECT_NE(msgctl(left, IPC_STAT, &info), 0) << "the queue left by the earlier run is still there";
    EXPECT_TRUE(std::filesystem::exists(key_file)) << "the key file is there for the recorder to open";
    const int next = queue_of(key_file, IPC_CREAT | 0600);
    ASSERT_NE(next, -1);
    ASSERT_EQ(msgctl(next, IPC_STAT, &info), 0);
    EXPECT_EQ(info.msg_qnum, 0u);
    msgctl(next, IPC_RMID, nullptr);
    // Equal ids mean the old queue had survived on the same key and is now removed. Otherwise the
    // old id is tried too, as a queue outlives the process; if it is already gone the call just
    // fails.
    if (next != left) {
        msgctl(left, IPC_RMID, nullptr);
    }
}

TEST(CommandQueue, AMissingKeyFileIsMadeWithItsFolderAndAnUnreachableOneIsReported)
{
    ScratchDir dir;
    EXPECT_EQ(fresh_command_queue(dir.file("velox_recv_msg")), "");
    EXPECT_TRUE(std::filesystem::exists(dir.file("velox_recv_msg")));

    // A key file in a folder of its own is made with its folder; one under a plain file cannot be.
    EXPECT_EQ(fresh_command_queue(dir.file("tmp/velox_recv_msg")), "");
    EXPECT_TRUE(std::filesystem::exists(dir.file("tmp/velox_recv_msg")));
    write_whole_file(dir.file("plain"), "");
    const std::string error = fresh_command_queue(dir.file("plain/velox_recv_msg"));
    // ftok finds a plain file in the folder's place and sets ENOTDIR, not ENOENT, so the first
    // removal step already returns this text.
    EXPECT_NE(error.find(dir.file("plain/velox_recv_msg") + ": Not a directory"), std::string::npos) << error;
}

} // namespace
