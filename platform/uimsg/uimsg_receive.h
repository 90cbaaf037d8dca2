// The receiving half of the UI message library below the socket: the checks of one received
// datagram and the handler call. The receive thread uses it; the fuzz target feeds it bytes.
#ifndef UIMSG_RECEIVE_H
#define UIMSG_RECEIVE_H

#include "ipc_msg_to_ui.h"

#include <cstddef>

// record holds the first bytes of a datagram of `length` bytes (the real length, also when it
// was longer than the record), zero-filled beyond them. A record of the right size whose length
// word agrees is handed to the registered handler and true is returned; anything else is
// dropped with one line on standard output.
bool uimsg_deliver_record(UiMsgRecord &record, std::size_t length);

#endif
