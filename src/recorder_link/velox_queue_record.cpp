// Byte layout of the records exchanged on the command queue.
#include "tav_ui_msg_to_velox.h"

#include <cstring>

std::uint32_t tav_qmsg_get_u32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void tav_qmsg_put_u32(std::uint8_t *p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

void tav_qmsg_encode(std::uint8_t body[TAV_QMSG_BODY_SIZE], std::uint32_t iMsgID, int iWaitAck,
                     std::uint32_t uptime100ms, const void *param, int paramLen)
{
    std::memset(body, 0, TAV_QMSG_BODY_SIZE);
    tav_qmsg_put_u32(body + TAV_QMSG_OFF_MSGID, iMsgID);
    tav_qmsg_put_u32(body + TAV_QMSG_OFF_WAIT_ACK, static_cast<std::uint32_t>(iWaitAck));
    tav_qmsg_put_u32(body + TAV_QMSG_OFF_UPTIME, uptime100ms);
    tav_qmsg_put_u32(body + TAV_QMSG_OFF_PARAM_LEN, static_cast<std::uint32_t>(paramLen));
    if (paramLen > 0 && param != nullptr) {
        std::memcpy(body + TAV_QMSG_OFF_PARAM, param, static_cast<std::size_t>(paramLen));
    }
}
