// Receiver of the recorder's messages: the handler list by iMsgID and the dispatch
// function given to the UI message library.
#ifndef TAV_UI_MSG_RECV_VELOX_H
#define TAV_UI_MSG_RECV_VELOX_H

#include "ipc_msg_to_ui.h"

#include <cstddef>

// A handler: (iMsgID, parameter bytes, third word of the record). The result is not used.
typedef int (*UiMsgHandler)(int iMsgID, void *param, int word2);

// How often the receiver tries to bind again when the socket's path is taken at start.
constexpr int TAV_RECV_BIND_RETRY_MS = 1000;

// Starts the library and its receive thread. When the socket cannot be bound, says so
// once and tries again every TAV_RECV_BIND_RETRY_MS on a thread of its own until it is
// bound or deinit is called. Always 0.
int tav_ui_msg_recv_velox_init(void);
int tav_ui_msg_recv_velox_deinit(void);
int tav_ui_msg_recv_velox_reg_handler(int iMsgID, UiMsgHandler handler);
int tav_ui_msg_recv_velox_unreg_handler(int iMsgID);
void tav_ui_msg_recv_velox_dispatch(UiMsgRecord *record);

// Inspection and test seams.
// Number of nodes in the list; fills ids (up to max) in list order.
std::size_t tav_ui_msg_recv_velox_list(int *ids, std::size_t max);
// Replaces the node allocator (nullptr: malloc), to exercise allocation failures; it must
// return memory that free() releases, or nullptr.
void tav_ui_msg_recv_velox_set_alloc(void *(*alloc)(std::size_t));

#endif
