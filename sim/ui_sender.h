// Events and keys to the user interface through the UI message library.
#ifndef VELOX_SIM_UI_SENDER_H
#define VELOX_SIM_UI_SENDER_H

#include <cstdint>
#include <vector>

bool sim_send_event(std::uint32_t id, std::uint32_t word2);
// The key as the key event (VELOX_KEY_EVENT_ID) carrying a 16-byte input event (32-bit layout):
// seconds, microseconds, type (EV_KEY), code, value.
bool sim_send_key(std::uint16_t code, std::int32_t value);
// Bytes as they are, one datagram.
bool sim_send_raw(const std::vector<std::uint8_t> &bytes);

// The 16-byte input event record.
void sim_encode_input_event(std::uint8_t out[16], std::uint32_t sec, std::uint32_t usec, std::uint16_t type,
                            std::uint16_t code, std::int32_t value);

#endif
