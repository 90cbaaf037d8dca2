// Command queue to the recorder: VeloxQueueMsg records on a System V message queue
// keyed from /tmp/velox_recv_msg, with an optional acknowledgement. The record layouts
// are the protocol's: velox_protocol.h.
#ifndef TAV_UI_MSG_TO_VELOX_H
#define TAV_UI_MSG_TO_VELOX_H

#include "velox_protocol.h"

#include <cstddef>
#include <cstdint>

// How long a sender that asked for an acknowledgement waits for it, and how often it
// looks. When none arrives in time the send returns TAV_QACK_TIMEOUT_RESULT. A waiting
// send takes only an acknowledgement of its own identifier: an answer that comes after
// its sender gave up is dropped with a "stale ack" line, by the next waiting send, so
// it is never taken for a later result of another identifier.
constexpr int TAV_QACK_TIMEOUT_MS = 2000;
constexpr int TAV_QACK_POLL_MS = 2;
constexpr int TAV_QACK_TIMEOUT_RESULT = -1;
// At most this many acknowledgements left on the queue are dropped before a send that
// waits for one; any more are dropped by the wait, within its limit.
constexpr int TAV_QACK_STALE_DROP_MAX = 64;
// How long a send waits for room on a full queue (a recorder that stopped reading) before
// it fails with EAGAIN's line.
constexpr int TAV_QMSG_SEND_WAIT_MS = 200;

int tav_ui_msg_to_velox_init(void);
int tav_ui_msg_to_velox_deinit(void);
// Sends one record. 0 when it was sent (and, with iWaitAck, acknowledged with 0); -1 when
// paramLen is out of range or msgsnd failed (nothing was sent), or no acknowledgement
// came; otherwise the non-zero ret of the acknowledgement. A send that finds the queue
// removed (the recorder restarted) looks it up again once and tries once more; a full
// queue is waited on for at most TAV_QMSG_SEND_WAIT_MS.
int tav_ui_msg_to_velox_sendmsg(std::uint32_t iMsgID, int reserved1, int reserved2, const void *param,
                                int paramLen, int iWaitAck);

// Test seam: the path the queue key is made from (nullptr: the default path). Takes
// effect at the next init while the queue is closed.
void tav_ui_msg_to_velox_set_key_path(const char *path);
// Test seam: the sleep between two looks for an acknowledgement (nullptr: a real sleep).
void tav_ui_msg_to_velox_set_ack_poll_sleep(void (*sleep_ms)(int ms));
// Test seam: the monotonic clock, in ms, that the acknowledgement wait measures its limit
// on (nullptr: the steady clock).
void tav_ui_msg_to_velox_set_ack_clock(std::int64_t (*now_ms)(void));
// Test seam: called by a sender that finds another send in progress, just before it
// waits for the send lock (nullptr: nothing is called).
void tav_ui_msg_to_velox_set_lock_wait_hook(void (*hook)(void));
// The queue identifier, -1 while closed.
int tav_ui_msg_to_velox_qid(void);

#endif
