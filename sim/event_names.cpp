// The names velox-sim accepts for the recorder's events and for the keys.
#include "event_names.h"

#include "field_table.h"
#include "velox_protocol.h"

namespace
{

// Turns command-line words into event identifiers, key codes and key values, and hands out the two
// name tables as pointer and count. The event and key parsers compare the text with the table
// names first, exactly and with case, and read it as a number through sim_parse_int only when no
// row matches. Results are written to the output argument on success alone. The tables are
// constant and static, so the pointers stay valid for the whole run.
const EventName kEvents[] = {
    {"key", VELOX_KEY_EVENT_ID, "key input (use the key command)"},
    {"sd-no-card", VELOX_EV_SD_NO_CARD, "SD notice: no card"},
    {"sd-no-card-2", VELOX_EV_SD_NO_CARD_2, "SD notice: no card"},
    {"sd-no-card-3", VELOX_EV_SD_NO_CARD_3, "SD notice: no card"},
    {"sd-ok", VELOX_EV_SD_OK, "SD notice removed"},
    {"sd-ok-2", VELOX_EV_SD_OK_2, "SD notice removed"},
    {"sd-error", VELOX_EV_SD_ERROR, "SD notice: card error"},
    {"sd-error-2", VELOX_EV_SD_ERROR_2, "SD notice: card error"},
    {"sd-low-storage", VELOX_EV_SD_LOW_STORAGE, "SD notice: low storage"},
    {"sd-format", VELOX_EV_SD_FORMAT, "SD notice: card needs formatting"},
    {"sd-format-2", VELOX_EV_SD_FORMAT_2, "SD notice: card needs formatting"},
    {"app-on", VELOX_EV_APP_ON, "phone app connected (overlay on)"},
    {"app-off", VELOX_EV_APP_OFF, "phone app disconnected (overlay off)"},
    {"emerg-start", VELOX_EV_EMERG_START, "emergency recording started"},
    {"emerg-end", VELOX_EV_EMERG_END, "emergency recording ended"},
    {"rec-start", VELOX_EV_REC_START, "recording started"},
    {"rec-start-2", VELOX_EV_REC_START_2, "recording started"},
    {"rec-stop", VELOX_EV_REC_STOP, "recording stopped"},
    {"fatigue", VELOX_EV_FATIGUE, "fatigue reminder"},
    {"mic-on", VELOX_EV_MIC_ON, "microphone on"},
    {"mic-off", VELOX_EV_MIC_OFF, "microphone off"},
    {"rear-cam", VELOX_EV_REAR_CAM, "rear camera changed (set eRearCam first)"},
    {"park-mode", VELOX_EV_PARK_MODE, "parking mode notice"},
    {"page-hud", VELOX_EV_PAGE_HUD, "open the HUD clock page"},
    {"page-home", VELOX_EV_PAGE_HOME, "back to the home page"},
};

// The command line's own spelling of the keys (all lower case, unlike the user
// interface's log names).
const KeyName kKeys[] = {
    {"enter", VELOX_KEY_ENTER},   {"home", VELOX_KEY_HOME},       {"up", VELOX_KEY_UP},
    {"left", VELOX_KEY_LEFT},     {"right", VELOX_KEY_RIGHT},     {"down", VELOX_KEY_DOWN},
    {"macro", VELOX_KEY_MACRO},   {"power", VELOX_KEY_POWER},     {"menu", VELOX_KEY_MENU},
    {"zoomin", VELOX_KEY_ZOOMIN}, {"zoomout", VELOX_KEY_ZOOMOUT},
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

// "rec-start", "0x01070007" and "17235975" all give the same identifier.
bool sim_parse_event(const std::string &text, std::uint32_t &id)
{
    for (const auto &e : kEvents) {
        if (text == e.name) {
            id = e.id;
            return true;
        }
    }
    long long v = 0;
    // The upper bound is the full unsigned 32-bit range, so the cast below loses nothing. A number
    // is not checked against the table: 0x01070003 is accepted although no row has it.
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
    // The bound of 767 fits 16 bits, so the cast cannot cut the value: "116" gives the same code
    // as "power", while "768" is refused.
    if (!sim_parse_int(text, 0, VELOX_KEY_CODE_MAX, v)) {
        return false;
    }
    code = static_cast<std::uint16_t>(v);
    return true;
}

// Takes the three words only, with no numeric form: "1" is refused although press has that value.
bool sim_parse_key_action(const std::string &text, std::int32_t &value)
{
    if (text == "press") {
        value = VELOX_KEY_PRESS;
    } else if (text == "release") {
        value = VELOX_KEY_RELEASE;
    } else if (text == "repeat") {
        value = VELOX_KEY_REPEAT;
    } else {
        return false;
    }
    return true;
}
