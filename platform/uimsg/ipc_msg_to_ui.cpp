// UI message library: Unix datagram transport between the recorder and the user interface.
#include "ipc_msg_to_ui.h"
#include "uimsg_receive.h"

#include "le_codec.h"
#include "velox_config.h"
#include "velox_errno.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

constexpr const char *kDefaultSocketPath = VELOX_PATH(IPC_MSGTOUI_SOCKET_PATH);
constexpr mode_t kSocketMode = 0660;
constexpr int kSendTimeoutSec = 2;

std::mutex s_path_mutex;
std::string s_socket_path = kDefaultSocketPath;

// Receiving side. s_recv_mutex guards the descriptors and the thread handle;
// the handler pointer is atomic so that it can be swapped while the thread runs.
std::mutex s_recv_mutex;
int s_recv_fd = -1;
int s_stop_fd = -1;
std::string s_bound_path;
pthread_t s_thread{};
bool s_thread_running = false;
std::atomic<IPC_MsgToUI_Handler> s_handler{nullptr};
// True on the receive thread. The receiving-side calls look at it before they take
// s_recv_mutex: a handler must not wait for that lock, because a stop on another thread
// holds it while it joins the receive thread, and neither would ever go on.
thread_local bool t_on_receive_thread = false;

// Sending side.
std::mutex s_send_mutex;
int s_send_fd = -1;

std::string current_path()
{
    std::lock_guard<std::mutex> lock(s_path_mutex);
    return s_socket_path;
}

bool make_address(const std::string &path, sockaddr_un &addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) {
        return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool sender_allowed(const ucred &cred)
{
    return cred.uid == 0 || cred.uid == geteuid() || cred.gid == getegid();
}

// Receives one datagram into the record. Returns its real length (more than the buffer
// when the kernel cut it), or -1 when it was dropped (and logged) or nothing was read.
ssize_t receive_one(int fd, UiMsgRecord &record)
{
    std::memset(record.bytes, 0, sizeof record.bytes);

    iovec iov{};
    iov.iov_base = record.bytes;
    iov.iov_len = sizeof record.bytes;
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(ucred))];
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;

    // MSG_TRUNC makes the result the datagram's real length, so an overlong record is seen.
    const ssize_t n = recvmsg(fd, &msg, MSG_TRUNC | MSG_DONTWAIT);
    if (n < 0) {
        return -1;
    }

    bool have_cred = false;
    ucred cred{};
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
            c->cmsg_len >= CMSG_LEN(sizeof cred)) {
            std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
            have_cred = true;
        }
    }
    if (!have_cred || !sender_allowed(cred)) {
        printf("uimsg: dropped record from pid %d uid %u: sender not allowed\n", static_cast<int>(cred.pid),
               static_cast<unsigned>(cred.uid));
        return -1;
    }
    // A cut datagram is still longer than the buffer, however the kernel reports it.
    if ((msg.msg_flags & MSG_TRUNC) != 0 && n <= static_cast<ssize_t>(sizeof record.bytes)) {
        return static_cast<ssize_t>(sizeof record.bytes) + 1;
    }
    return n;
}

void *receive_thread(void *)
{
    t_on_receive_thread = true;
    UiMsgRecord record{};
    pollfd fds[2]{};
    fds[0].fd = s_recv_fd;
    fds[0].events = POLLIN;
    fds[1].fd = s_stop_fd;
    fds[1].events = POLLIN;
    for (;;) {
        fds[0].revents = 0;
        fds[1].revents = 0;
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            printf("uimsg: poll failed: %s\n", velox_errno_text(errno));
            return nullptr;
        }
        if (fds[1].revents != 0) {
            return nullptr;
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t n = receive_one(s_recv_fd, record);
        if (n >= 0) {
            uimsg_deliver_record(record, static_cast<size_t>(n));
        }
    }
}

// True when a receiver is bound at the path and alive (a stale socket file refuses).
bool receiver_alive(const sockaddr_un &addr)
{
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool alive = connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    close(fd);
    return alive;
}

// Removes a socket file left by an earlier run; never touches anything that is not a
// socket, nor the socket of a receiver that is still running.
bool remove_stale_socket(const std::string &path, const sockaddr_un &addr)
{
    struct stat st {
    };
    if (lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT;
    }
    if (!S_ISSOCK(st.st_mode) || receiver_alive(addr)) {
        return false;
    }
    return unlink(path.c_str()) == 0;
}

bool send_datagram(const void *bytes, size_t len)
{
    const std::string path = current_path();
    sockaddr_un addr{};
    if (!make_address(path, addr)) {
        printf("uimsg: socket path too long: %s\n", path.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(s_send_mutex);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (s_send_fd < 0) {
            s_send_fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (s_send_fd < 0) {
                printf("uimsg: socket failed: %s\n", velox_errno_text(errno));
                return false;
            }
            timeval tv{};
            tv.tv_sec = kSendTimeoutSec;
            setsockopt(s_send_fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        }
        const ssize_t n = sendto(s_send_fd, bytes, len, MSG_NOSIGNAL,
                                 reinterpret_cast<const sockaddr *>(&addr), sizeof addr);
        if (n == static_cast<ssize_t>(len)) {
            return true;
        }
        const int err = errno;
        // A receiver that was restarted leaves the old socket unusable: reopen once.
        close(s_send_fd);
        s_send_fd = -1;
        if (attempt == 1 || (err != ECONNREFUSED && err != ENOTCONN)) {
            printf("uimsg: send to %s failed: %s\n", path.c_str(), velox_errno_text(err));
            return false;
        }
    }
    return false;
}

// Binds the receiving socket (see IPC_MsgToUI_Init); the reason of a failure goes to why
// for the caller to print or keep.
int bind_receiver(std::string &why)
{
    if (t_on_receive_thread) {
        return 0; // the receive thread runs, so the library is initialised
    }
    std::lock_guard<std::mutex> lock(s_recv_mutex);
    if (s_recv_fd >= 0) {
        return 0;
    }
    const std::string path = current_path();
    sockaddr_un addr{};
    if (!make_address(path, addr)) {
        why = "socket path too long: " + path;
        return -1;
    }
    if (!remove_stale_socket(path, addr)) {
        why = path + " exists and is not a stale socket";
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("socket failed: ") + velox_errno_text(errno);
        return -1;
    }
    const int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0 ||
        bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        why = "bind " + path + " failed: " + velox_errno_text(errno);
        close(fd);
        return -1;
    }
    // Senders that reach the file before this chmod are still checked by their credentials.
    if (chmod(path.c_str(), kSocketMode) != 0) {
        why = "chmod " + path + " failed: " + velox_errno_text(errno);
        close(fd);
        unlink(path.c_str());
        return -1;
    }
    const int stop_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_fd < 0) {
        why = std::string("eventfd failed: ") + velox_errno_text(errno);
        close(fd);
        unlink(path.c_str());
        return -1;
    }
    s_recv_fd = fd;
    s_stop_fd = stop_fd;
    s_bound_path = path;
    return 0;
}

} // namespace

bool uimsg_deliver_record(UiMsgRecord &record, size_t length)
{
    if (length < IPC_MSGTOUI_HEADER_SIZE) {
        printf("uimsg: dropped record of %zu bytes: shorter than the %d-byte header\n", length,
               IPC_MSGTOUI_HEADER_SIZE);
        return false;
    }
    if (length > IPC_MSGTOUI_MAX_RECORD) {
        printf("uimsg: dropped record of %zu bytes: longer than %d bytes\n", length, IPC_MSGTOUI_MAX_RECORD);
        return false;
    }
    const uint32_t word = le_get_u32(record.bytes + IPC_MSGTOUI_OFF_LENGTH);
    if (word != static_cast<uint32_t>(length)) {
        printf("uimsg: dropped record of %zu bytes: length word says %u\n", length,
               static_cast<unsigned>(word));
        return false;
    }
    IPC_MsgToUI_Handler handler = s_handler.load();
    if (handler != nullptr) {
        handler(&record);
    }
    return true;
}

extern "C" {

int IPC_MsgToUI_SetSocketPath(const char *path)
{
    std::lock_guard<std::mutex> lock(s_path_mutex);
    const std::string next = path != nullptr ? path : kDefaultSocketPath;
    sockaddr_un addr{};
    if (!make_address(next, addr)) {
        return -1;
    }
    s_socket_path = next;
    return 0;
}

int IPC_MsgToUI_Init(void)
{
    std::string why;
    if (bind_receiver(why) != 0) {
        printf("uimsg: %s\n", why.c_str());
        return -1;
    }
    return 0;
}

int IPC_MsgToUI_TryInit(char *why, size_t why_size)
{
    std::string reason;
    const int rc = bind_receiver(reason);
    if (rc != 0 && why != nullptr && why_size > 0) {
        (void)std::snprintf(why, why_size, "%s", reason.c_str()); // a longer reason is cut, as meant
    }
    return rc;
}

int IPC_MsgToUI_RegisterMsgHandler(IPC_MsgToUI_Handler handler)
{
    s_handler.store(handler);
    return 0;
}

int IPC_MsgToUI_CreateThread(void)
{
    if (t_on_receive_thread) {
        return -1; // already running
    }
    std::lock_guard<std::mutex> lock(s_recv_mutex);
    if (s_recv_fd < 0 || s_thread_running) {
        return -1;
    }
    uint64_t drain = 0;
    while (read(s_stop_fd, &drain, sizeof drain) > 0) {
    }
    if (pthread_create(&s_thread, nullptr, receive_thread, nullptr) != 0) {
        printf("uimsg: pthread_create failed\n");
        return -1;
    }
    pthread_setname_np(s_thread, "uimsg_recv");
    s_thread_running = true;
    return 0;
}

int IPC_MsgToUI_DestroyThread(void)
{
    if (t_on_receive_thread) {
        return -1; // joining itself would never return
    }
    std::lock_guard<std::mutex> lock(s_recv_mutex);
    if (!s_thread_running) {
        return 0;
    }
    const uint64_t one = 1;
    if (write(s_stop_fd, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
        printf("uimsg: stop signal failed: %s\n", velox_errno_text(errno));
    }
    pthread_join(s_thread, nullptr);
    s_thread_running = false;
    return 0;
}

int IPC_MsgToUI_DeInit(void)
{
    if (t_on_receive_thread) {
        return -1; // the thread cannot stop itself
    }
    IPC_MsgToUI_DestroyThread();
    std::lock_guard<std::mutex> lock(s_recv_mutex);
    if (s_thread_running) {
        return -1; // started again on another thread meanwhile
    }
    if (s_recv_fd >= 0) {
        close(s_recv_fd);
        s_recv_fd = -1;
        unlink(s_bound_path.c_str());
        s_bound_path.clear();
    }
    if (s_stop_fd >= 0) {
        close(s_stop_fd);
        s_stop_fd = -1;
    }
    return 0;
}

int IPC_MsgToUI_Send(uint32_t iMsgID, uint32_t word2, const void *param, int paramLen)
{
    if (paramLen < 0 || paramLen > IPC_MSGTOUI_MAX_PARAM || (paramLen > 0 && param == nullptr)) {
        printf("uimsg: refused record 0x%08x with %d parameter bytes\n", static_cast<unsigned>(iMsgID),
               paramLen);
        return -1;
    }
    unsigned char record[IPC_MSGTOUI_MAX_RECORD] = {};
    const size_t len = IPC_MSGTOUI_HEADER_SIZE + static_cast<size_t>(paramLen);
    le_put_u32(record + IPC_MSGTOUI_OFF_LENGTH, static_cast<uint32_t>(len));
    le_put_u32(record + IPC_MSGTOUI_OFF_MSGID, iMsgID);
    le_put_u32(record + IPC_MSGTOUI_OFF_WORD2, word2);
    if (paramLen > 0) {
        std::memcpy(record + IPC_MSGTOUI_OFF_PARAM, param, static_cast<size_t>(paramLen));
    }
    return send_datagram(record, len) ? 0 : -1;
}

int IPC_MsgToUI_SendRaw(const void *bytes, size_t len)
{
    if (bytes == nullptr && len > 0) {
        return -1;
    }
    return send_datagram(bytes, len) ? 0 : -1;
}

void IPC_MsgToUI_SenderClose(void)
{
    std::lock_guard<std::mutex> lock(s_send_mutex);
    if (s_send_fd >= 0) {
        close(s_send_fd);
        s_send_fd = -1;
    }
}

} // extern "C"
