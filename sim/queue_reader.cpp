// The recorder's end of the command queue: the reader thread, its acknowledgements and the
// records kept for the scenario's expectations.
#include "queue_reader.h"

#include "le_codec.h"
#include "sim_paths.h"
#include "velox_config.h"
#include "velox_errno.h"
#include "velox_protocol.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Runs the receiving end of a System V message queue. A reader thread polls it, decodes and prints
// each record, acknowledges it if asked, shows it to the listener and puts it into a backlog,
// which sim_queue_expect searches from another thread. s_mutex guards the backlog and s_told_full,
// and s_listener_mutex the listener. s_qid has no lock: it is set before the thread starts and
// cleared after it is joined, so start and stop belong on one controlling thread.
constexpr const char *kKeyPath = VELOX_PATH(TAV_VELOX_QUEUE_KEY_FILE);
constexpr int kQueuePerms = 0660;
// Receiving does not block, so this is the pause after finding the queue empty. It sets how soon a
// new record or a stop request is noticed.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

int s_qid = -1;
std::thread s_reader;
std::atomic<bool> s_stop{false};
std::mutex s_mutex;
std::condition_variable s_arrived;
std::deque<QueueRecord> s_backlog;
bool s_told_full = false;
// A lock of its own, so that a listener at work does not keep sim_queue_expect from the backlog.
std::mutex s_listener_mutex;
std::function<void(const QueueRecord &)> s_listener;

// Keeps a record on one line of printable ASCII: a quote or backslash gets a backslash in front,
// and a byte outside 0x20 to 0x7E becomes \xNN, so a newline is printed as \x0a.
std::string escape(const std::string &text)
{
    std::string out;
    for (const char ch : text) {
        // Where char is signed, byte 0xC3 would be negative and %02x would print it as ffffffc3;
        // the cast keeps it at two digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            // NOLINTNEXTLINE(cert-err33-c) four characters and the terminator
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

void answer_ack(std::uint32_t id)
{
    struct {
        // msgsnd requires the type as a leading long, and the size passed to it counts the body
        // only.
        long mtype;
        std::uint8_t body[TAV_QACK_BODY_SIZE];
    } ack{};
    ack.mtype = TAV_QACK_MTYPE;
    le_put_u32(ack.body + TAV_QACK_OFF_MSGID, id);
    le_put_u32(ack.body + TAV_QACK_OFF_RET, 0);
    // IPC_NOWAIT turns a full queue into a printed error. Blocking here could hang for good,
    // because this thread is the one that empties the queue.
    if (msgsnd(s_qid, &ack, sizeof ack.body, IPC_NOWAIT) != 0) {
        printf("queue: ack 0x%08x failed: %s\n", static_cast<unsigned>(id), velox_errno_text(errno));
    } else {
        printf("queue: ack 0x%08x ret 0\n", static_cast<unsigned>(id));
    }
}

void keep(QueueRecord r)
{
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Room is made before adding, so the limit is not exceeded: with 256 records held, the
        // next one pushes out the oldest and 256 remain.
        if (s_backlog.size() == SIM_QUEUE_BACKLOG_LIMIT) {
            // Said once per run: a long serve would otherwise print it for every record.
            if (!s_told_full) {
                printf("queue: %zu records kept for expectations; from now on the oldest are dropped\n",
                       SIM_QUEUE_BACKLOG_LIMIT);
                s_told_full = true;
            }
            s_backlog.pop_front();
        }
        s_backlog.push_back(std::move(r));
    }
    // Wakes all waiters, since each may look for a different record, and does so after the lock is
    // released so that they can take it at once.
    s_arrived.notify_all();
}

// Looks for a match in the backlog (s_mutex held); on a match with take, drops the
// record and everything before it.
bool find_in_backlog(const std::function<bool(const QueueRecord &)> &match, QueueRecord &found,
                     QueueTake take)
{
    for (auto it = s_backlog.begin(); it != s_backlog.end(); ++it) {
        if (match(*it)) {
            // Copied before the erase, which invalidates the iterator. With A B C D kept and a
            // match on C, taking it leaves only D.
            found = *it;
            if (take == QueueTake::Yes) {
                s_backlog.erase(s_backlog.begin(), it + 1);
            }
            return true;
        }
    }
    return false;
}

void reader_loop()
{
    // MSG_NOERROR cuts a longer record to this body size; without it such a record would stay on
    // the queue and fail the receive with E2BIG.
    struct {
        long mtype;
        std::uint8_t body[TAV_QMSG_BODY_SIZE];
    } buf{};
    while (!s_stop.load()) {
        // Every type but the acknowledgements, which belong to the sender that waits for them.
        const ssize_t n =
            msgrcv(s_qid, &buf, sizeof buf.body, TAV_QACK_MTYPE, MSG_EXCEPT | IPC_NOWAIT | MSG_NOERROR);
        // An empty queue and an interrupted call are normal and are tried again. Other errors,
        // such as a queue removed by another process, end the thread, which stays joinable until
        // sim_queue_stop.
        if (n < 0) {
            if (errno == ENOMSG || errno == EINTR) {
                std::this_thread::sleep_for(kPollInterval);
                continue;
            }
            printf("queue: receive failed: %s\n", velox_errno_text(errno));
            fflush(stdout);
            return;
        }
        QueueRecord r;
        if (!sim_queue_decode(buf.mtype, buf.body, static_cast<std::size_t>(n), r)) {
            printf("queue: class %ld short record of %zd bytes\n", buf.mtype, n);
            fflush(stdout);
            continue;
        }
        printf("%s\n", sim_queue_describe(r).c_str());
        // Answered before the listener and the backlog get the record, so that their work does not
        // add to the sender's wait.
        if (r.wait_ack != 0) {
            answer_ack(r.id);
        }
        fflush(stdout);
        {
            // The lock is held during the call, so a listener must not call
            // sim_queue_set_listener: it would lock the same mutex twice on one thread.
            std::lock_guard<std::mutex> lock(s_listener_mutex);
            if (s_listener) {
                s_listener(r);
            }
        }
        keep(std::move(r));
    }
}

} // namespace

bool sim_queue_decode(long mtype, const std::uint8_t *body, std::size_t len, QueueRecord &out)
{
    if (len < TAV_QMSG_BODY_SIZE) {
        return false;
    }
    out.mtype = mtype;
    out.id = le_get_u32(body + TAV_QMSG_OFF_MSGID);
    out.wait_ack = le_get_u32(body + TAV_QMSG_OFF_WAIT_ACK);
    out.uptime100ms = le_get_u32(body + TAV_QMSG_OFF_UPTIME);
    out.param_len = le_get_u32(body + TAV_QMSG_OFF_PARAM_LEN);
    // param_len is the sender's own figure, so it is capped before it bounds the read;
    // out.param_len keeps it as sent. A length of 10 over "ui_mode" and zero bytes gives a text of
    // 7 characters.
    const std::size_t valid = out.param_len > TAV_QMSG_MAX_PARAM ? TAV_QMSG_MAX_PARAM : out.param_len;
    const char *p = reinterpret_cast<const char *>(body + TAV_QMSG_OFF_PARAM);
    out.text.assign(p, strnlen(p, valid));
    return true;
}

std::string sim_queue_describe(const QueueRecord &r)
{
    char head[160];
    // NOLINTNEXTLINE(cert-err33-c) a long and four 32-bit numbers fit in 160 bytes
    snprintf(head, sizeof head, "queue: class %ld id 0x%08x wait_ack %u uptime %u len %u text \"", r.mtype,
             static_cast<unsigned>(r.id), static_cast<unsigned>(r.wait_ack),
             static_cast<unsigned>(r.uptime100ms), static_cast<unsigned>(r.param_len));
    return head + escape(r.text) + "\"";
}

void sim_queue_set_listener(std::function<void(const QueueRecord &)> listener)
{
    // Waits for a call in progress, so once this returns the old listener is no longer running and
    // what it refers to may go away.
    std::lock_guard<std::mutex> lock(s_listener_mutex);
    s_listener = std::move(listener);
}

const char *sim_queue_key_path()
{
    return kKeyPath;
}

bool sim_queue_open(std::string &error)
{
    if (s_qid != -1) {
        return true;
    }
    sim_make_tmp_dir();
    // The key path is only a name for ftok: create it without following a planted link.
    const int fd = open(kKeyPath, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + kKeyPath + ": " + velox_errno_text(errno);
        return false;
    }
    close(fd);
    // ftok derives the key from the file's identity and the project number, not its contents, so
    // both ends must use the same existing file.
    const key_t key = ftok(kKeyPath, TAV_VELOX_QUEUE_PROJ);
    if (key == -1) {
        error = std::string("ftok ") + kKeyPath + ": " + velox_errno_text(errno);
        return false;
    }
    // Without IPC_EXCL an existing queue is joined, and the records waiting on it are read.
    s_qid = msgget(key, IPC_CREAT | kQueuePerms);
    if (s_qid == -1) {
        error = std::string("msgget: ") + velox_errno_text(errno);
        return false;
    }
    return true;
}

bool sim_queue_start(std::string &error)
{
    if (s_qid == -1 && !sim_queue_open(error)) {
        return false;
    }
    // A second start while the reader exists changes nothing and keeps the backlog.
    if (!s_reader.joinable()) {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_backlog.clear();
            s_told_full = false;
        }
        // Must come before the thread is created: still true from an earlier stop, it would end
        // the loop at once.
        s_stop = false;
        s_reader = std::thread(reader_loop);
    }
    return true;
}

void sim_queue_stop(bool remove)
{
    s_stop = true;
    if (s_reader.joinable()) {
        s_reader.join();
    }
    // Removal follows the join; the other way round, the reader could find its queue gone and
    // print a receive error.
    if (remove && s_qid != -1) {
        msgctl(s_qid, IPC_RMID, nullptr);
    }
    // Cleared even when the queue is kept, so that a later start opens it again.
    s_qid = -1;
}

bool sim_queue_expect(const std::function<bool(const QueueRecord &)> &match, int timeout_ms,
                      QueueRecord &found, QueueTake take)
{
    // Fixed once at entry, so records that do not match cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::unique_lock<std::mutex> lock(s_mutex);
    for (;;) {
        // Looking before waiting lets a record already kept count, even with a timeout of 0. match
        // runs with s_mutex held and must not call back into sim_queue_expect.
        if (find_in_backlog(match, found, take)) {
            return true;
        }
        if (s_arrived.wait_until(lock, deadline) == std::cv_status::timeout) {
            // One last look: a record may have come with the timeout.
            return find_in_backlog(match, found, take);
        }
    }
}
