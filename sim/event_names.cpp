// The names velox-sim accepts for the recorder's events and for the keys.
#include "event_names.h"

#include "field_table.h"

namespace
{

const EventName kEvents[] = {
    {"key", SIM_KEY_EVENT_ID, "key input (use the key command)"},
    {"sd-no-card", 0x01030002, "SD notice: no card"},
    {"sd-no-card-2", 0x01030004, "SD notice: no card"},
    {"sd-no-card-3", 0x0103000A, "SD notice: no card"},
    {"sd-ok", 0x01030003, "SD notice removed"},
    {"sd-ok-2", 0x01030007, "SD notice removed"},
    {"sd-error", 0x01030009, "SD notice: card error"},
    {"sd-error-2", 0x0103000B, "SD notice: card error"},
    {"sd-low-storage", 0x0103000D, "SD notice: low storage"},
    {"sd-format", 0x0103000E, "SD notice: card needs formatting"},
    {"sd-format-2", 0x0103000F, "SD notice: card needs formatting"},
    {"app-on", 0x01040003, "phone app connected (overlay on)"},
    {"app-off", 0x01040004, "phone app disconnected (overlay off)"},
    {"emerg-start", 0x01070001, "emergency recording started"},
    {"emerg-end", 0x01070002, "emergency recording ended"},
    {"rec-start", 0x01070007, "recording started"},
    {"rec-start-2", 0x01070009, "recording started"},
    {"rec-stop", 0x01070008, "recording stopped"},
    {"fatigue", 0x0107000C, "fatigue reminder"},
    {"mic-on", 0x01090001, "microphone on"},
    {"mic-off", 0x01090002, "microphone off"},
    {"rear-cam", 0x0109000A, "rear camera changed (set eRearCam first)"},
    {"park-mode", 0x010C000C, "parking mode notice"},
    {"page-hud", 0x010F0005, "open the HUD clock page"},
    {"page-home", 0x010F0006, "back to the home page"},
};

const KeyName kKeys[] = {
    {"enter", 28},  {"home", 102},  {"up", 103},   {"left", 105},   {"right", 106},   {"down", 108},
    {"macro", 112}, {"power", 116}, {"menu", 139}, {"zoomin", 418}, {"zoomout", 419},
};

} // namespace

const EventName *sim_event_names(std::size_t &count)
{
    count = sizeof kEvents / sizeof kEvents[0];
    return kEvents;
}

const KeyName *sim_key_names(std::size_t &count)
{
    count = sizeof kKeys / sizeof kKeys[0];
    return kKeys;
}

bool sim_parse_event(const std::string &text, std::uint32_t &id)
{
    for (const auto &e : kEvents) {
        if (text == e.name) {
            id = e.id;
            return true;
        }
    }
    long long v = 0;
    if (!sim_parse_int(text, 0, 0xFFFFFFFFLL, v)) {
        return false;
    }
    id = static_cast<std::uint32_t>(v);
    return true;
}

bool sim_parse_key(const std::string &text, std::uint16_t &code)
{
    for (const auto &k : kKeys) {
        if (text == k.name) {
            code = k.code;
            return true;
        }
    }
    long long v = 0;
    if (!sim_parse_int(text, 0, 767, v)) { // KEY_MAX
        return false;
    }
    code = static_cast<std::uint16_t>(v);
    return true;
}

bool sim_parse_key_action(const std::string &text, std::int32_t &value)
{
    if (text == "press") {
        value = 1;
    } else if (text == "release") {
        value = 0;
    } else if (text == "repeat") {
        value = 2;
    } else {
        return false;
    }
    return true;
}
