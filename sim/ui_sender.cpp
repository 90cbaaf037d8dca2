// Events, keys and raw records sent to the user interface through the UI message library.
#include "ui_sender.h"

#include "ipc_msg_to_ui.h"
#include "velox_protocol.h"

#include <time.h>

// Hands events, keys and raw bytes to the UI message library and turns its 0 for success into
// true; a key is first packed with the wall-clock time into an input event, which travels as the
// payload.
void sim_encode_input_event(std::uint8_t out[16], std::uint32_t sec, std::uint32_t usec, std::uint16_t type,
                            std::uint16_t code, std::int32_t value)
{
    velox_input_event_encode(out, {sec, usec, type, code, value});
}

bool sim_send_event(std::uint32_t id, std::uint32_t word2)
{
    return IPC_MsgToUI_Send(id, word2, nullptr, 0) == 0;
}

bool sim_send_key(std::uint16_t code, std::int32_t value)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint8_t event[VELOX_INPUT_EVENT_SIZE];
    // Seconds are cut to the 32 bits of the layout, and nanoseconds become microseconds: 1500000
    // gives 1500.
    sim_encode_input_event(event, static_cast<std::uint32_t>(now.tv_sec),
                           static_cast<std::uint32_t>(now.tv_nsec / 1000), VELOX_INPUT_EV_KEY, code, value);
    return IPC_MsgToUI_Send(VELOX_KEY_EVENT_ID, 0, event, sizeof event) == 0;
}

bool sim_send_raw(const std::vector<std::uint8_t> &bytes)
{
    return IPC_MsgToUI_SendRaw(bytes.data(), bytes.size()) == 0;
}
