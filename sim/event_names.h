// Readable names of the recorder's event identifiers and of the keys.
#ifndef VELOX_SIM_EVENT_NAMES_H
#define VELOX_SIM_EVENT_NAMES_H

#include <cstddef>
#include <cstdint>
#include <string>

struct EventName {
    const char *name;
    std::uint32_t id;
    const char *meaning;
};
struct KeyName {
    const char *name;
    std::uint16_t code;
};

const EventName *sim_event_names(std::size_t &count);
const KeyName *sim_key_names(std::size_t &count);

// An event given by name or as a number (0x01070007). False when neither.
bool sim_parse_event(const std::string &text, std::uint32_t &id);
// A key given by name or as a Linux key code (0 to VELOX_KEY_CODE_MAX).
bool sim_parse_key(const std::string &text, std::uint16_t &code);
// press, release or repeat: the input layer's values (VELOX_KEY_PRESS ...).
bool sim_parse_key_action(const std::string &text, std::int32_t &value);

#endif
