// UI message library: carries the recorder's messages to the user interface.
//
// Transport: one Unix datagram socket, bound by the receiving side (the user
// interface) at IPC_MSGTOUI_SOCKET_PATH. Datagrams keep message boundaries and
// their order, and a record that was sent is delivered. A sender blocks while the
// receiver's queue is full, for at most 2 s; a record that cannot be sent by then is
// not delivered: the send prints a line and returns -1, and the caller may send it
// again.
//
// Record layout (one record per datagram, little-endian 32-bit words):
//
//   offset 0   u32  total record length in bytes (12 + number of parameter bytes);
//                   must equal the datagram's length
//   offset 4   u32  iMsgID
//   offset 8   u32  third word, handed to the handler unchanged
//   offset 12  ...  parameter bytes, 0 to IPC_MSGTOUI_MAX_PARAM
//
// A record shorter than 12 bytes, longer than IPC_MSGTOUI_MAX_RECORD bytes, or whose
// length word disagrees with the datagram is dropped with one log line on standard
// output. The handler receives a record buffer whose parameter area is always
// IPC_MSGTOUI_MAX_PARAM bytes long, zero-filled beyond what arrived.
//
// Who may write: the socket file is made mode 0660 after binding, so only the
// receiving process's user and group (and root) can connect to it. In addition the
// receiver asks the kernel for every sender's credentials (SO_PASSCRED) and drops,
// with a log line, a record whose sender is neither root, nor the receiver's
// effective user, nor in the receiver's effective group.
//
// Receiving side: Init, RegisterMsgHandler, CreateThread; stop with DestroyThread
// (no handler runs after it returns) and DeInit. Records are delivered one at a time,
// in arrival order, on the library's own thread. Called from a handler, Init returns 0,
// and CreateThread, DestroyThread and DeInit return -1, at once and without waiting for
// a stop that another thread may be making.
//
// All functions return 0 on success and -1 on failure unless stated otherwise.
#ifndef IPC_MSG_TO_UI_H
#define IPC_MSG_TO_UI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The socket's path on the board (behind VELOX_ROOT in relocated builds). */
#define IPC_MSGTOUI_SOCKET_PATH "/tmp/velox_ui_msg"

#define IPC_MSGTOUI_HEADER_SIZE 12
#define IPC_MSGTOUI_MAX_PARAM   256
#define IPC_MSGTOUI_MAX_RECORD  (IPC_MSGTOUI_HEADER_SIZE + IPC_MSGTOUI_MAX_PARAM)

#define IPC_MSGTOUI_OFF_LENGTH  0
#define IPC_MSGTOUI_OFF_MSGID   4
#define IPC_MSGTOUI_OFF_WORD2   8
#define IPC_MSGTOUI_OFF_PARAM   12

/* A received record: IPC_MSGTOUI_MAX_RECORD bytes laid out as above. Read its
 * fields by offset. Valid until the handler returns. */
typedef struct UiMsgRecord {
    unsigned char bytes[IPC_MSGTOUI_MAX_RECORD];
} UiMsgRecord;

/* Called on the library's thread for each received record. */
typedef void (*IPC_MsgToUI_Handler)(UiMsgRecord *record);

/* --- receiving side (the user interface) --- */

/* Binds the socket. A socket file left at the path by a receiver that ended is replaced;
 * -1 when another receiver is still bound there or the path is not a socket. */
int IPC_MsgToUI_Init(void);
/* Init that prints nothing, for a caller that tries again: the reason of a failure is
 * written to why (why_size bytes, zero-terminated) when why is not NULL. */
int IPC_MsgToUI_TryInit(char *why, size_t why_size);
/* Sets the function called for every record; may be changed at any time. */
int IPC_MsgToUI_RegisterMsgHandler(IPC_MsgToUI_Handler handler);
/* Starts the receive thread. -1 when not initialised or already running. */
int IPC_MsgToUI_CreateThread(void);
/* Stops and joins the receive thread; no handler call happens after it returns.
 * Must not be called from a handler (returns -1 there). 0 when no thread runs. */
int IPC_MsgToUI_DestroyThread(void);
/* Stops the thread if it still runs, closes the socket and removes its file. */
int IPC_MsgToUI_DeInit(void);

/* --- sending side (the recorder) --- */

/* Sends one record: iMsgID, third word and paramLen (0 to IPC_MSGTOUI_MAX_PARAM)
 * parameter bytes. Blocks while the receiver's queue is full (at most 2 s). */
int IPC_MsgToUI_Send(uint32_t iMsgID, uint32_t word2, const void *param, int paramLen);
/* Sends bytes as they are, as one datagram (for testing the receiver's checks). */
int IPC_MsgToUI_SendRaw(const void *bytes, size_t len);
/* Closes the sending socket (it is reopened by the next send). */
void IPC_MsgToUI_SenderClose(void);

/* --- relocation seam --- */

/* Socket path used by both sides from the next Init or send on; NULL restores the
 * default. The path must fit a Unix socket address (107 bytes). */
int IPC_MsgToUI_SetSocketPath(const char *path);

#ifdef __cplusplus
}
#endif

#endif
