// Sending records to the recorder on the System V command queue.
#include "tav_ui_msg_to_velox.h"

#include "boot_clock.h"
#include "le_codec.h"
#include "velox_config.h"
#include "velox_errno.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <sys/ipc.h>
#include <sys/msg.h>
#include <time.h>

namespace
{

constexpr const char *kDefaultKeyPath = VELOX_PATH(TAV_VELOX_QUEUE_KEY_FILE);
constexpr int kQueuePerms = 0660;

int s_velox_msg_qid = -1;
// Set by init (also when the queue could not be opened), cleared by deinit: while it is
// set, a send that finds the queue gone looks it up again.
bool s_queue_wanted = false;
std::mutex s_velox_send_mutex;
std::string s_key_path = kDefaultKeyPath;

// The System V message buffers: the host's long mtype, then the body at fixed offsets.
struct QueueMsgBuf {
    long mtype;
    std::uint8_t body[TAV_QMSG_BODY_SIZE];
};
struct QueueAckBuf {
    long mtype;
    std::uint8_t body[TAV_QACK_BODY_SIZE];
};

void sleep_ms(int ms)
{
    timespec ts{};
    ts.tv_nsec = static_cast<long>(ms) * 1000000L;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
void (*s_ack_poll_sleep)(int ms) = sleep_ms;

std::int64_t steady_now_ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
std::int64_t (*s_ack_clock_ms)() = steady_now_ms;
std::atomic<void (*)()> s_lock_wait_hook{nullptr};

// The queue may be the recorder's, made with a mode of its choosing, so one that other
// users may read or write is used all the same; but it is said, once per queue found,
// since anyone on the board could then read the commands or put records on it.
int s_open_queue_reported = -1;

void report_open_queue(int qid)
{
    msqid_ds info{};
    if (qid == s_open_queue_reported || msgctl(qid, IPC_STAT, &info) != 0) {
        return;
    }
    const unsigned mode = info.msg_perm.mode & 0777u;
    if ((mode & 0006u) != 0) {
        printf("command queue %d is open to other users (mode %04o)\n", qid, mode);
        s_open_queue_reported = qid;
    }
}

// Looks the recorder's queue up again after a send found it removed (the recorder was
// restarted) or never found it. Without IPC_CREAT: the recorder owns the queue, and one
// this program made while the recorder is away would only fill up with commands nobody
// reads. Called with the send mutex held.
bool lookup_queue_again()
{
    const key_t key = ftok(s_key_path.c_str(), TAV_VELOX_QUEUE_PROJ);
    const int qid = key == -1 ? -1 : msgget(key, 0);
    if (qid == -1) {
        printf("msgget failed errno.%02d is: %s\n", errno, velox_errno_text(errno));
        s_velox_msg_qid = -1;
        return false;
    }
    s_velox_msg_qid = qid;
    report_open_queue(qid);
    return true;
}

// One msgsnd that waits at most TAV_QMSG_SEND_WAIT_MS for room on a full queue: a recorder
// that stopped reading must not stop the caller (the main loop) for good. Returns 0 or the
// errno of the failure.
int send_record(const QueueMsgBuf &msg)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TAV_QMSG_SEND_WAIT_MS);
    for (;;) {
        if (msgsnd(s_velox_msg_qid, &msg, TAV_QMSG_BODY_SIZE, IPC_NOWAIT) == 0) {
            return 0;
        }
        const int err = errno;
        if (err == EINTR) {
            continue;
        }
        if (err != EAGAIN || std::chrono::steady_clock::now() >= deadline) {
            return err;
        }
        sleep_ms(TAV_QACK_POLL_MS);
    }
}

void report_stale_ack(const QueueAckBuf &ack)
{
    printf("stale ack id=%x ret=%d dropped\n",
           static_cast<unsigned>(le_get_u32(ack.body + TAV_QACK_OFF_MSGID)),
           static_cast<int>(le_get_u32(ack.body + TAV_QACK_OFF_RET)));
}

// Takes off the queue the acknowledgements that are already there before a record that
// waits for one is sent. None of them can answer that record: they are late answers to
// sends whose wait timed out. MSG_NOERROR also clears an oversized one that would
// otherwise make every later wait fail. At most TAV_QACK_STALE_DROP_MAX of them: a peer
// that keeps sending acknowledgements must not keep the sender here; the wait for the
// answer drops the rest within its own limit. Called with the send mutex held.
void discard_stale_acks()
{
    QueueAckBuf ack{};
    for (int dropped = 0; dropped < TAV_QACK_STALE_DROP_MAX; ++dropped) {
        if (msgrcv(s_velox_msg_qid, &ack, TAV_QACK_BODY_SIZE, TAV_QACK_MTYPE, IPC_NOWAIT | MSG_NOERROR) < 0) {
            return;
        }
        report_stale_ack(ack);
    }
}

// Waits for the acknowledgement of iMsgID (type 33), looking every TAV_QACK_POLL_MS up
// to TAV_QACK_TIMEOUT_MS. An acknowledgement of another identifier is a late answer to
// an earlier send that gave up; it can still arrive after this send's record went out,
// so it is dropped here too and the wait goes on. Returns the ret word, or
// TAV_QACK_TIMEOUT_RESULT when none came or the queue failed. Called with the send mutex
// held. The limit is measured on the monotonic clock, not by counting polls: on a busy
// board each short sleep can last several times its length. It is checked after every
// look, also one that found a stale answer: a queue that never runs dry of them must
// not hold the sender past the limit.
int wait_for_ack(std::uint32_t iMsgID)
{
    QueueAckBuf ack{};
    const std::int64_t deadline = s_ack_clock_ms() + TAV_QACK_TIMEOUT_MS;
    for (;;) {
        const ssize_t n =
            msgrcv(s_velox_msg_qid, &ack, TAV_QACK_BODY_SIZE, TAV_QACK_MTYPE, IPC_NOWAIT | MSG_NOERROR);
        const int err = errno;
        if (n >= 0) {
            if (le_get_u32(ack.body + TAV_QACK_OFF_MSGID) == iMsgID) {
                break;
            }
            report_stale_ack(ack);
        } else if (err != EINTR && err != ENOMSG) {
            printf("msg[%x]err[%02d][%s]\n", static_cast<unsigned>(iMsgID), err, velox_errno_text(err));
            return TAV_QACK_TIMEOUT_RESULT;
        }
        // Whole milliseconds: only past the deadline's millisecond has the full limit gone by.
        if (s_ack_clock_ms() > deadline) {
            printf("msg[%x]no ack within %d ms\n", static_cast<unsigned>(iMsgID), TAV_QACK_TIMEOUT_MS);
            return TAV_QACK_TIMEOUT_RESULT;
        }
        if (n < 0 && err == ENOMSG) {
            s_ack_poll_sleep(TAV_QACK_POLL_MS);
        }
    }
    printf("type:%d,id=%x\n", static_cast<int>(ack.mtype),
           static_cast<unsigned>(le_get_u32(ack.body + TAV_QACK_OFF_MSGID)));
    return static_cast<int>(le_get_u32(ack.body + TAV_QACK_OFF_RET));
}

} // namespace

void tav_ui_msg_to_velox_set_key_path(const char *path)
{
    std::lock_guard<std::mutex> lock(s_velox_send_mutex);
    s_key_path = path != nullptr ? path : kDefaultKeyPath;
}

void tav_ui_msg_to_velox_set_ack_poll_sleep(void (*sleep_ms_fn)(int ms))
{
    std::lock_guard<std::mutex> lock(s_velox_send_mutex);
    s_ack_poll_sleep = sleep_ms_fn != nullptr ? sleep_ms_fn : sleep_ms;
}

void tav_ui_msg_to_velox_set_ack_clock(std::int64_t (*now_ms)(void))
{
    std::lock_guard<std::mutex> lock(s_velox_send_mutex);
    s_ack_clock_ms = now_ms != nullptr ? now_ms : steady_now_ms;
}

void tav_ui_msg_to_velox_set_lock_wait_hook(void (*hook)(void))
{
    s_lock_wait_hook.store(hook);
}

int tav_ui_msg_to_velox_qid(void)
{
    std::lock_guard<std::mutex> lock(s_velox_send_mutex);
    return s_velox_msg_qid;
}

int tav_ui_msg_to_velox_init(void)
{
    std::lock_guard<std::mutex> lock(s_velox_send_mutex);
    s_queue_wanted = true;
    if (s_velox_msg_qid != -1) {
        return 0;
    }
    // The recorder provides the path; ftok fails (-1) when it is missing and msgget then
    // reports the error below.
    const key_t key = ftok(s_key_path.c_str(), TAV_VELOX_QUEUE_PROJ);
    s_velox_msg_qid = key == -1 ? -1 : msgget(key, IPC_CREAT | kQueuePerms);
    if (s_velox_msg_qid == -1) {
        printf("msgget failed errno.%02d is: %s\n", errno, velox_errno_text(errno));
        return -1;
    }
    report_open_queue(s_velox_msg_qid);
    return 0;
}

int tav_ui_msg_to_velox_deinit(void)
{
    std::lock_guard<std::mutex> lock(s_velox_send_mutex);
    s_velox_msg_qid = -1;
    s_queue_wanted = false;
    return 0;
}

int tav_ui_msg_to_velox_sendmsg(std::uint32_t iMsgID, int reserved1, int reserved2, const void *param,
                                int paramLen, int iWaitAck)
{
    (void)reserved1;
    (void)reserved2;
    std::unique_lock<std::mutex> lock(s_velox_send_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        if (auto hook = s_lock_wait_hook.load()) {
            hook();
        }
        lock.lock();
    }

    if (paramLen < 0 || paramLen > TAV_QMSG_MAX_PARAM || (paramLen > 0 && param == nullptr)) {
        printf("Send cmd failed. cmd=%x, paramLen=%d\n", static_cast<unsigned>(iMsgID), paramLen);
        lock.unlock();
        printf("ret = %d\n", -1);
        return -1;
    }
    if (iWaitAck != 0) {
        printf("iMsgId=%x, iWaitAck=%d\n", static_cast<unsigned>(iMsgID), iWaitAck);
    }

    QueueMsgBuf msg{};
    msg.mtype = tav_qmsg_mtype(iMsgID);
    tav_qmsg_encode(msg.body, iMsgID, iWaitAck, Tav_Comm_GetBoot100Ms(), param, paramLen);
    printf("type:%d,id=%x\n", static_cast<int>(msg.mtype), static_cast<unsigned>(iMsgID));

    if (iWaitAck != 0) {
        discard_stale_acks();
    }
    int err = send_record(msg);
    // EIDRM: the queue was removed while this program had it; EINVAL: the identifier no
    // longer names a queue (or none was ever found). One more look-up and one more try.
    if ((err == EIDRM || err == EINVAL) && s_queue_wanted) {
        printf("msg[%x]err[%02d][%s]\n", static_cast<unsigned>(iMsgID), err, velox_errno_text(err));
        err = lookup_queue_again() ? send_record(msg) : -1;
        if (err == 0) {
            printf("msg[%x]sent on queue %d found again\n", static_cast<unsigned>(iMsgID), s_velox_msg_qid);
        }
    }
    if (err > 0) {
        // Nothing was sent: a failure, not the result of a sent command.
        printf("msg[%x]err[%02d][%s]\n", static_cast<unsigned>(iMsgID), err, velox_errno_text(err));
    }
    if (err != 0) {
        return -1;
    }
    if (iWaitAck == 0) {
        return 0;
    }
    const int ret = wait_for_ack(iMsgID);
    lock.unlock();
    if (ret == 0) {
        return 0;
    }
    printf("ret = %d\n", ret);
    return ret;
}
