// Byte layout of the records exchanged on the command queue.
#include "tav_ui_msg_to_velox.h"

#include "le_codec.h"

#include <cstring>

// The caller must keep paramLen between 0 and TAV_QMSG_MAX_PARAM, as the copy below is not bounded
// here; tav_ui_msg_to_velox_sendmsg checks this before encoding.
void tav_qmsg_encode(std::uint8_t body[TAV_QMSG_BODY_SIZE], std::uint32_t iMsgID, int iWaitAck,
                     std::uint32_t uptime100ms, const void *param, int paramLen)
{
    // msgsnd always sends the full body size, so bytes past a short parameter must be zero.
    std::memset(body, 0, TAV_QMSG_BODY_SIZE);
    le_put_u32(body + TAV_QMSG_OFF_MSGID, iMsgID);
    le_put_u32(body + TAV_QMSG_OFF_WAIT_ACK, static_cast<std::uint32_t>(iWaitAck));
    le_put_u32(body + TAV_QMSG_OFF_UPTIME, uptime100ms);
    le_put_u32(body + TAV_QMSG_OFF_PARAM_LEN, static_cast<std::uint32_t>(paramLen));
    if (paramLen > 0 && param != nullptr) {
        std::memcpy(body + TAV_QMSG_OFF_PARAM, param, static_cast<std::size_t>(paramLen));
    }
}
