// Events, keys and raw records sent to the user interface through the UI message library.
#include "ui_sender.h"

#include "event_names.h"
#include "ipc_msg_to_ui.h"
#include "le_codec.h"

#include <time.h>

namespace
{

constexpr std::uint16_t kEvKey = 1;

} // namespace

void sim_encode_input_event(std::uint8_t out[16], std::uint32_t sec, std::uint32_t usec, std::uint16_t type,
                            std::uint16_t code, std::int32_t value)
{
    le_put_u32(out, sec);
    le_put_u32(out + 4, usec);
    le_put_u16(out + 8, type);
    le_put_u16(out + 10, code);
    le_put_i32(out + 12, value);
}

bool sim_send_event(std::uint32_t id, std::uint32_t word2)
{
    return IPC_MsgToUI_Send(id, word2, nullptr, 0) == 0;
}

bool sim_send_key(std::uint16_t code, std::int32_t value)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint8_t event[16];
    sim_encode_input_event(event, static_cast<std::uint32_t>(now.tv_sec),
                           static_cast<std::uint32_t>(now.tv_nsec / 1000), kEvKey, code, value);
    return IPC_MsgToUI_Send(SIM_KEY_EVENT_ID, 0, event, sizeof event) == 0;
}

bool sim_send_raw(const std::vector<std::uint8_t> &bytes)
{
    return IPC_MsgToUI_SendRaw(bytes.data(), bytes.size()) == 0;
}
