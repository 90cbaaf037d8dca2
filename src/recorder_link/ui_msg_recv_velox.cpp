// The handler list (a BSD tail queue under its mutex) and the dispatch of received records.
#include "tav_ui_msg_recv_velox.h"

#include "le_codec.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/queue.h>

namespace
{

struct MsgHandlerNode {
    int iMsgID;
    UiMsgHandler handler;
    TAILQ_ENTRY(MsgHandlerNode) link;
};

TAILQ_HEAD(MsgHandlerHead, MsgHandlerNode);

MsgHandlerHead s_QueueMsgHandlersHead = TAILQ_HEAD_INITIALIZER(s_QueueMsgHandlersHead);
std::mutex s_msg_handlers_mutex;
void *(*s_alloc)(std::size_t) = nullptr;

// Nodes are plain C data: allocated with the (replaceable) malloc and released with free.
MsgHandlerNode *alloc_node()
{
    void *p = s_alloc != nullptr ? s_alloc(sizeof(MsgHandlerNode)) : std::malloc(sizeof(MsgHandlerNode));
    return static_cast<MsgHandlerNode *>(p);
}

MsgHandlerNode *find_locked(int iMsgID)
{
    MsgHandlerNode *node = nullptr;
    TAILQ_FOREACH(node, &s_QueueMsgHandlersHead, link)
    {
        if (node->iMsgID == iMsgID) {
            return node;
        }
    }
    return nullptr;
}

void free_all_locked()
{
    while (MsgHandlerNode *node = TAILQ_FIRST(&s_QueueMsgHandlersHead)) {
        TAILQ_REMOVE(&s_QueueMsgHandlersHead, node, link);
        std::free(node);
    }
}

std::uint32_t record_u32(const UiMsgRecord *record, std::size_t off)
{
    return le_get_u32(record->bytes + off);
}

// Binding again while the socket path is taken (a file of someone else's, or a receiver
// that is still ending): without it the program would run for good without keys or
// recorder events. One try a second on a thread of its own, so the main loop never waits;
// once bound, the library's receive thread is started as at a first start.
std::mutex s_retry_mutex;
std::condition_variable s_retry_wake;
bool s_retry_stop = false;
std::thread s_retry_thread;

void bind_retry_loop()
{
    std::unique_lock<std::mutex> lock(s_retry_mutex);
    for (;;) {
        if (s_retry_wake.wait_for(lock, std::chrono::milliseconds(TAV_RECV_BIND_RETRY_MS),
                                  [] { return s_retry_stop; })) {
            return;
        }
        lock.unlock();
        const bool bound = IPC_MsgToUI_TryInit(nullptr, 0) == 0;
        if (bound) {
            IPC_MsgToUI_CreateThread();
            puts("recorder messages: socket bound, receiving");
            return;
        }
        lock.lock();
    }
}

void stop_bind_retry()
{
    {
        std::lock_guard<std::mutex> lock(s_retry_mutex);
        s_retry_stop = true;
    }
    s_retry_wake.notify_all();
    if (s_retry_thread.joinable()) {
        s_retry_thread.join();
    }
}

} // namespace

void tav_ui_msg_recv_velox_set_alloc(void *(*alloc)(std::size_t))
{
    std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
    s_alloc = alloc;
}

int tav_ui_msg_recv_velox_init(void)
{
    stop_bind_retry();
    {
        std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
        free_all_locked();
    }
    const int bound = IPC_MsgToUI_Init(); // prints why it failed
    IPC_MsgToUI_RegisterMsgHandler(tav_ui_msg_recv_velox_dispatch);
    if (bound == 0) {
        IPC_MsgToUI_CreateThread();
        return 0;
    }
    puts("recorder messages: socket not bound; trying again every second");
    std::lock_guard<std::mutex> lock(s_retry_mutex);
    s_retry_stop = false;
    s_retry_thread = std::thread(bind_retry_loop);
    return 0;
}

int tav_ui_msg_recv_velox_deinit(void)
{
    // A retry that binds does so before this goes on, so the stop below reaches its thread.
    stop_bind_retry();
    {
        std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
        free_all_locked();
    }
    IPC_MsgToUI_DestroyThread();
    IPC_MsgToUI_DeInit();
    return 0;
}

int tav_ui_msg_recv_velox_reg_handler(int iMsgID, UiMsgHandler handler)
{
    printf("UI_RegisterHandler iMsgID:%x \r\n", static_cast<unsigned>(iMsgID));
    std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
    if (MsgHandlerNode *node = find_locked(iMsgID)) {
        node->handler = handler;
        return 0;
    }
    MsgHandlerNode *node = alloc_node();
    if (node == nullptr) {
        return 0;
    }
    node->iMsgID = iMsgID;
    node->handler = handler;
    TAILQ_INSERT_TAIL(&s_QueueMsgHandlersHead, node, link);
    return 0;
}

int tav_ui_msg_recv_velox_unreg_handler(int iMsgID)
{
    std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
    if (MsgHandlerNode *node = find_locked(iMsgID)) {
        TAILQ_REMOVE(&s_QueueMsgHandlersHead, node, link);
        std::free(node);
    }
    return 0;
}

void tav_ui_msg_recv_velox_dispatch(UiMsgRecord *record)
{
    if (record == nullptr) {
        return;
    }
    const int iMsgID = static_cast<int>(record_u32(record, IPC_MSGTOUI_OFF_MSGID));
    const int word2 = static_cast<int>(record_u32(record, IPC_MSGTOUI_OFF_WORD2));
    UiMsgHandler handler = nullptr;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
        if (MsgHandlerNode *node = find_locked(iMsgID)) {
            found = true;
            handler = node->handler;
        }
    }
    puts("Msg handle before");
    if (found && handler != nullptr) {
        puts("ready to handle Msg");
        handler(iMsgID, record->bytes + IPC_MSGTOUI_OFF_PARAM, word2);
        puts("handled Msg");
    }
    puts("Msg handled");
}

std::size_t tav_ui_msg_recv_velox_list(int *ids, std::size_t max)
{
    std::lock_guard<std::mutex> lock(s_msg_handlers_mutex);
    std::size_t count = 0;
    MsgHandlerNode *node = nullptr;
    TAILQ_FOREACH(node, &s_QueueMsgHandlersHead, link)
    {
        if (ids != nullptr && count < max) {
            ids[count] = node->iMsgID;
        }
        ++count;
    }
    return count;
}
