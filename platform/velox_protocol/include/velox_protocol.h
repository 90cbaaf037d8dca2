// The recorder's wire protocol in one place: what the recorder and the user interface say
// to each other, shared by the user interface, the substitute recorder, the fuzz targets
// and the benchmarks. Identifiers are written 0xCCGGNNNN: message class, group, number.
#ifndef VELOX_PROTOCOL_H
#define VELOX_PROTOCOL_H

#include "le_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---- Message classes: the top byte of an identifier; the command queue's message type ----

constexpr std::uint32_t VELOX_MSG_CLASS_EVENT = 0x01;   // recorder to user interface
constexpr std::uint32_t VELOX_MSG_CLASS_COMMAND = 0x03; // user interface to recorder

constexpr std::uint32_t velox_msg_class(std::uint32_t id)
{
    return id >> 24;
}

// ---- Events the user interface listens to (class 0x01) ----
// Named by what the user interface does with them. Identifiers of the same meaning are
// numbered _2, _3. Registered identifiers that the user interface takes no action on are
// named by their group and number only.

// Key input (group 0x01): carries one input event record (see below).
constexpr std::uint32_t VELOX_KEY_EVENT_ID = 0x01010001;

// SD-card state (group 0x03).
constexpr std::uint32_t VELOX_EV_SD_0001 = 0x01030001;
constexpr std::uint32_t VELOX_EV_SD_NO_CARD = 0x01030002;
constexpr std::uint32_t VELOX_EV_SD_OK = 0x01030003; // the SD-card notice is taken away
constexpr std::uint32_t VELOX_EV_SD_NO_CARD_2 = 0x01030004;
constexpr std::uint32_t VELOX_EV_SD_0006 = 0x01030006;
constexpr std::uint32_t VELOX_EV_SD_OK_2 = 0x01030007;
constexpr std::uint32_t VELOX_EV_SD_0008 = 0x01030008;
constexpr std::uint32_t VELOX_EV_SD_ERROR = 0x01030009;
constexpr std::uint32_t VELOX_EV_SD_NO_CARD_3 = 0x0103000A;
constexpr std::uint32_t VELOX_EV_SD_ERROR_2 = 0x0103000B;
constexpr std::uint32_t VELOX_EV_SD_000C = 0x0103000C;
constexpr std::uint32_t VELOX_EV_SD_LOW_STORAGE = 0x0103000D;
constexpr std::uint32_t VELOX_EV_SD_FORMAT = 0x0103000E; // the card needs formatting
constexpr std::uint32_t VELOX_EV_SD_FORMAT_2 = 0x0103000F;
constexpr std::uint32_t VELOX_EV_SD_0010 = 0x01030010;

// Phone app status (group 0x04).
constexpr std::uint32_t VELOX_EV_APP_ON = 0x01040003;  // app connected: overlay on
constexpr std::uint32_t VELOX_EV_APP_OFF = 0x01040004; // app disconnected: overlay off
constexpr std::uint32_t VELOX_EV_APP_0005 = 0x01040005;
constexpr std::uint32_t VELOX_EV_APP_0006 = 0x01040006;
constexpr std::uint32_t VELOX_EV_APP_0007 = 0x01040007;
constexpr std::uint32_t VELOX_EV_APP_0008 = 0x01040008;
constexpr std::uint32_t VELOX_EV_APP_0009 = 0x01040009;
constexpr std::uint32_t VELOX_EV_APP_000A = 0x0104000A;
constexpr std::uint32_t VELOX_EV_APP_000B = 0x0104000B;
constexpr std::uint32_t VELOX_EV_APP_000C = 0x0104000C;
constexpr std::uint32_t VELOX_EV_APP_000D = 0x0104000D;
constexpr std::uint32_t VELOX_EV_APP_000E = 0x0104000E;
constexpr std::uint32_t VELOX_EV_APP_000F = 0x0104000F;

// Group 0x05: registered, no action.
constexpr std::uint32_t VELOX_EV_G05_0003 = 0x01050003;
constexpr std::uint32_t VELOX_EV_G05_0004 = 0x01050004;
constexpr std::uint32_t VELOX_EV_G05_0005 = 0x01050005;

// Group 0x06: registered, no action.
constexpr std::uint32_t VELOX_EV_G06_0002 = 0x01060002;
constexpr std::uint32_t VELOX_EV_G06_0004 = 0x01060004;

// Recording state (group 0x07).
constexpr std::uint32_t VELOX_EV_EMERG_START = 0x01070001; // emergency recording started
constexpr std::uint32_t VELOX_EV_EMERG_END = 0x01070002;
constexpr std::uint32_t VELOX_EV_REC_START = 0x01070007;
constexpr std::uint32_t VELOX_EV_REC_STOP = 0x01070008;
constexpr std::uint32_t VELOX_EV_REC_START_2 = 0x01070009;
constexpr std::uint32_t VELOX_EV_REC_000B = 0x0107000B;
constexpr std::uint32_t VELOX_EV_FATIGUE = 0x0107000C; // fatigue reminder

// Group 0x08: registered, no action.
constexpr std::uint32_t VELOX_EV_G08_0002 = 0x01080002;
constexpr std::uint32_t VELOX_EV_G08_0003 = 0x01080003;

// Microphone and rear camera (group 0x09).
constexpr std::uint32_t VELOX_EV_MIC_ON = 0x01090001;
constexpr std::uint32_t VELOX_EV_MIC_OFF = 0x01090002;
constexpr std::uint32_t VELOX_EV_MIC_CAM_0003 = 0x01090003;
constexpr std::uint32_t VELOX_EV_MIC_CAM_0005 = 0x01090005;
constexpr std::uint32_t VELOX_EV_REAR_CAM = 0x0109000A; // rear camera changed: read the capture part
constexpr std::uint32_t VELOX_EV_MIC_CAM_000C = 0x0109000C;
constexpr std::uint32_t VELOX_EV_MIC_CAM_000F = 0x0109000F;

// Parking mode (group 0x0C).
constexpr std::uint32_t VELOX_EV_PARK_0007 = 0x010C0007;
constexpr std::uint32_t VELOX_EV_PARK_000B = 0x010C000B;
constexpr std::uint32_t VELOX_EV_PARK_MODE = 0x010C000C; // parking mode notice

// Group 0x0E: registered, no action.
constexpr std::uint32_t VELOX_EV_G0E_0001 = 0x010E0001;
constexpr std::uint32_t VELOX_EV_G0E_0002 = 0x010E0002;

// Main-page choice (group 0x0F).
constexpr std::uint32_t VELOX_EV_PAGE_0001 = 0x010F0001;
constexpr std::uint32_t VELOX_EV_PAGE_0002 = 0x010F0002;
constexpr std::uint32_t VELOX_EV_PAGE_0003 = 0x010F0003;
constexpr std::uint32_t VELOX_EV_PAGE_0004 = 0x010F0004;
constexpr std::uint32_t VELOX_EV_PAGE_HUD = 0x010F0005;  // open the HUD clock page
constexpr std::uint32_t VELOX_EV_PAGE_HOME = 0x010F0006; // back to the home page
constexpr std::uint32_t VELOX_EV_PAGE_0007 = 0x010F0007;

// Group 0x11: registered, no action.
constexpr std::uint32_t VELOX_EV_G11_0001 = 0x01110001;
constexpr std::uint32_t VELOX_EV_G11_0002 = 0x01110002;
constexpr std::uint32_t VELOX_EV_G11_0003 = 0x01110003;

// The 64 events of the event handler in the order they are registered: the order of the
// receiver's handler list, which the user interface keeps. The key event comes after them.
constexpr std::uint32_t velox_ui_event_ids[] = {
    VELOX_EV_SD_0001,      VELOX_EV_SD_OK,        VELOX_EV_SD_NO_CARD_2, VELOX_EV_SD_NO_CARD,
    VELOX_EV_SD_0006,      VELOX_EV_SD_OK_2,      VELOX_EV_SD_0008,      VELOX_EV_SD_ERROR,
    VELOX_EV_SD_NO_CARD_3, VELOX_EV_SD_ERROR_2,   VELOX_EV_SD_000C,      VELOX_EV_SD_LOW_STORAGE,
    VELOX_EV_SD_FORMAT,    VELOX_EV_SD_FORMAT_2,  VELOX_EV_PARK_0007,    VELOX_EV_G06_0002,
    VELOX_EV_G0E_0001,     VELOX_EV_G0E_0002,     VELOX_EV_MIC_CAM_000C, VELOX_EV_G08_0002,
    VELOX_EV_G08_0003,     VELOX_EV_MIC_CAM_0003, VELOX_EV_EMERG_START,  VELOX_EV_EMERG_END,
    VELOX_EV_REC_START_2,  VELOX_EV_REC_000B,     VELOX_EV_PAGE_0001,    VELOX_EV_PAGE_0002,
    VELOX_EV_PAGE_0003,    VELOX_EV_PAGE_0004,    VELOX_EV_PAGE_HUD,     VELOX_EV_PAGE_HOME,
    VELOX_EV_PAGE_0007,    VELOX_EV_REAR_CAM,     VELOX_EV_MIC_CAM_0005, VELOX_EV_APP_ON,
    VELOX_EV_APP_OFF,      VELOX_EV_APP_0005,     VELOX_EV_APP_0006,     VELOX_EV_APP_0007,
    VELOX_EV_APP_0008,     VELOX_EV_APP_0009,     VELOX_EV_APP_000A,     VELOX_EV_MIC_CAM_000F,
    VELOX_EV_APP_000B,     VELOX_EV_APP_000C,     VELOX_EV_APP_000D,     VELOX_EV_APP_000E,
    VELOX_EV_APP_000F,     VELOX_EV_G06_0004,     VELOX_EV_SD_0010,      VELOX_EV_MIC_ON,
    VELOX_EV_MIC_OFF,      VELOX_EV_G05_0003,     VELOX_EV_G05_0005,     VELOX_EV_G05_0004,
    VELOX_EV_REC_STOP,     VELOX_EV_REC_START,    VELOX_EV_FATIGUE,      VELOX_EV_G11_0001,
    VELOX_EV_G11_0002,     VELOX_EV_G11_0003,     VELOX_EV_PARK_000B,    VELOX_EV_PARK_MODE,
};
constexpr std::size_t VELOX_UI_EVENT_COUNT = sizeof velox_ui_event_ids / sizeof velox_ui_event_ids[0];
static_assert(VELOX_UI_EVENT_COUNT == 64);

// ---- The key event's parameters: one Linux input event in its 32-bit layout ----
// Decoded from the bytes, since the host's own struct input_event may be laid out
// differently.

constexpr std::size_t VELOX_INPUT_EVENT_SIZE = 16;
constexpr std::size_t VELOX_INPUT_EVENT_OFF_SEC = 0;    // u32 seconds
constexpr std::size_t VELOX_INPUT_EVENT_OFF_USEC = 4;   // u32 microseconds
constexpr std::size_t VELOX_INPUT_EVENT_OFF_TYPE = 8;   // u16 event type
constexpr std::size_t VELOX_INPUT_EVENT_OFF_CODE = 10;  // u16 key code
constexpr std::size_t VELOX_INPUT_EVENT_OFF_VALUE = 12; // s32 key value

constexpr std::uint16_t VELOX_INPUT_EV_KEY = 1; // the input layer's EV_KEY
// Key values, as the input layer defines them.
constexpr std::int32_t VELOX_KEY_RELEASE = 0;
constexpr std::int32_t VELOX_KEY_PRESS = 1;
constexpr std::int32_t VELOX_KEY_REPEAT = 2;

struct VeloxInputEvent {
    std::uint32_t sec;
    std::uint32_t usec;
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
};

inline void velox_input_event_encode(std::uint8_t out[VELOX_INPUT_EVENT_SIZE], const VeloxInputEvent &ev)
{
    le_put_u32(out + VELOX_INPUT_EVENT_OFF_SEC, ev.sec);
    le_put_u32(out + VELOX_INPUT_EVENT_OFF_USEC, ev.usec);
    le_put_u16(out + VELOX_INPUT_EVENT_OFF_TYPE, ev.type);
    le_put_u16(out + VELOX_INPUT_EVENT_OFF_CODE, ev.code);
    le_put_i32(out + VELOX_INPUT_EVENT_OFF_VALUE, ev.value);
}

inline VeloxInputEvent velox_input_event_decode(const std::uint8_t in[VELOX_INPUT_EVENT_SIZE])
{
    return {le_get_u32(in + VELOX_INPUT_EVENT_OFF_SEC), le_get_u32(in + VELOX_INPUT_EVENT_OFF_USEC),
            le_get_u16(in + VELOX_INPUT_EVENT_OFF_TYPE), le_get_u16(in + VELOX_INPUT_EVENT_OFF_CODE),
            le_get_i32(in + VELOX_INPUT_EVENT_OFF_VALUE)};
}

// ---- Key codes (Linux key codes) the camera's keys send, and their names in the log ----

constexpr std::uint16_t VELOX_KEY_ENTER = 28;
constexpr std::uint16_t VELOX_KEY_HOME = 102;
constexpr std::uint16_t VELOX_KEY_UP = 103;
constexpr std::uint16_t VELOX_KEY_LEFT = 105;
constexpr std::uint16_t VELOX_KEY_RIGHT = 106;
constexpr std::uint16_t VELOX_KEY_DOWN = 108;
constexpr std::uint16_t VELOX_KEY_MACRO = 112;
constexpr std::uint16_t VELOX_KEY_POWER = 116;
constexpr std::uint16_t VELOX_KEY_MENU = 139;
constexpr std::uint16_t VELOX_KEY_ZOOMIN = 418;
constexpr std::uint16_t VELOX_KEY_ZOOMOUT = 419;
// The input layer's KEY_MAX: the largest key code there is.
constexpr std::uint16_t VELOX_KEY_CODE_MAX = 767;

struct VeloxKeyName {
    std::uint16_t code;
    const char *name; // as the key handler logs it (the mixed case is the system's own: keep it)
};
constexpr VeloxKeyName velox_key_names[] = {
    {VELOX_KEY_ENTER, "Enter"},   {VELOX_KEY_HOME, "home"},       {VELOX_KEY_UP, "Up"},
    {VELOX_KEY_LEFT, "Left"},     {VELOX_KEY_RIGHT, "Right"},     {VELOX_KEY_DOWN, "Down"},
    {VELOX_KEY_MACRO, "macro"},   {VELOX_KEY_POWER, "Power"},     {VELOX_KEY_MENU, "Menu"},
    {VELOX_KEY_ZOOMIN, "zoomin"}, {VELOX_KEY_ZOOMOUT, "zoomout"},
};
// The name the key handler logs for any other code. It reads like a leftover of code, but it
// is the system's own text, relied on by log readers: keep it.
constexpr const char *VELOX_KEY_NAME_OTHER = "pevent->code";

// The key's name in the log: its name in the table, else VELOX_KEY_NAME_OTHER.
constexpr const char *velox_key_name(int code)
{
    for (const VeloxKeyName &k : velox_key_names) {
        if (k.code == code) {
            return k.name;
        }
    }
    return VELOX_KEY_NAME_OTHER;
}

// ---- ui_mode numbers: what the recorder is told when a work opens ----

constexpr int VELOX_UI_MODE_HOME = 1;
constexpr int VELOX_UI_MODE_BROWSER = 2;
constexpr int VELOX_UI_MODE_PLAYBACK = 3;
constexpr int VELOX_UI_MODE_MENU = 4;
constexpr int VELOX_UI_MODE_USER_GUIDE = 5;
constexpr int VELOX_UI_MODE_FACTORY = 6;
constexpr int VELOX_UI_MODE_HUD = 8; // no work sends 7

struct VeloxUiModeName {
    int ui_mode;
    const char *work;
};
// In the order of the work table.
constexpr VeloxUiModeName velox_ui_mode_names[] = {
    {VELOX_UI_MODE_USER_GUIDE, "user_guide"},
    {VELOX_UI_MODE_HOME, "home"},
    {VELOX_UI_MODE_BROWSER, "browser"},
    {VELOX_UI_MODE_PLAYBACK, "playback"},
    {VELOX_UI_MODE_MENU, "menu"},
    {VELOX_UI_MODE_FACTORY, "factory"},
    {VELOX_UI_MODE_HUD, "hud"},
};

// ---- Text commands (class 0x03): "word param" and a zero byte, in one queue record ----

constexpr std::uint32_t VELOX_CMD_TEXT_ID = 0x03010001;
constexpr const char *VELOX_CMD_UI_MODE = "ui_mode";            // the ui_mode number in decimal
constexpr const char *VELOX_CMD_COLOR_KEY_EN = "SetColorKeyEn"; // "1" or "0"
constexpr const char *VELOX_CMD_ALPHA_EN = "SetAlphaEn";        // two decimal numbers, "%d %d"

// ---- The command queue: VeloxQueueMsg and VeloxQueueAck ----

// The file the queue key is made from, on the board (behind VELOX_ROOT in relocated builds).
#define TAV_VELOX_QUEUE_KEY_FILE "/tmp/velox_recv_msg"
// ftok project number; only its low eight bits (0x67) enter the key.
constexpr int TAV_VELOX_QUEUE_PROJ = 0x726D7367;

// VeloxQueueMsg body: the 280 bytes after mtype (the message class), at these offsets on
// every host.
constexpr std::size_t TAV_QMSG_BODY_SIZE = 280;
constexpr std::size_t TAV_QMSG_OFF_MSGID = 0;
constexpr std::size_t TAV_QMSG_OFF_RESERVED1 = 4;
constexpr std::size_t TAV_QMSG_OFF_RESERVED2 = 8;
constexpr std::size_t TAV_QMSG_OFF_WAIT_ACK = 12;
constexpr std::size_t TAV_QMSG_OFF_UPTIME = 16;
constexpr std::size_t TAV_QMSG_OFF_PARAM_LEN = 20;
constexpr std::size_t TAV_QMSG_OFF_PARAM = 24;
constexpr int TAV_QMSG_MAX_PARAM = 256;

// VeloxQueueAck body: the 8 bytes after mtype (33).
constexpr long TAV_QACK_MTYPE = 33;
constexpr std::size_t TAV_QACK_BODY_SIZE = 8;
constexpr std::size_t TAV_QACK_OFF_MSGID = 0;
constexpr std::size_t TAV_QACK_OFF_RET = 4;

// Message type of a record: the class byte of its identifier.
inline long tav_qmsg_mtype(std::uint32_t iMsgID)
{
    return static_cast<long>(velox_msg_class(iMsgID));
}

// Lays out a VeloxQueueMsg body: the identifier, iWaitAck, the boot time and paramLen, the
// reserved words zero, the parameter bytes followed by zeros. paramLen must be 0..256
// (checked by the caller).
inline void tav_qmsg_encode(std::uint8_t body[TAV_QMSG_BODY_SIZE], std::uint32_t iMsgID, int iWaitAck,
                            std::uint32_t uptime100ms, const void *param, int paramLen)
{
    std::memset(body, 0, TAV_QMSG_BODY_SIZE);
    le_put_u32(body + TAV_QMSG_OFF_MSGID, iMsgID);
    le_put_u32(body + TAV_QMSG_OFF_WAIT_ACK, static_cast<std::uint32_t>(iWaitAck));
    le_put_u32(body + TAV_QMSG_OFF_UPTIME, uptime100ms);
    le_put_u32(body + TAV_QMSG_OFF_PARAM_LEN, static_cast<std::uint32_t>(paramLen));
    if (paramLen > 0 && param != nullptr) {
        std::memcpy(body + TAV_QMSG_OFF_PARAM, param, static_cast<std::size_t>(paramLen));
    }
}

// ---- The status record (ShareInfo): 1824 bytes, owned by the recorder ----

// The record's file on the board (behind VELOX_ROOT in relocated builds).
#define TAV_SHAREINFO_FILE "/tmp/tav_shareinfo"

constexpr int TAV_SHAREINFO_SIZE = 1824;

// The parts that are read (or, for the client part, written) in one call.
struct ShareInfoPart {
    int offset;
    int length;
};
constexpr ShareInfoPart TAV_PART_STORAGE{0, 96};
constexpr ShareInfoPart TAV_PART_CAPTURE{96, 76};
constexpr ShareInfoPart TAV_PART_RECORDING{172, 68};
constexpr ShareInfoPart TAV_PART_GPS{264, 472};
constexpr ShareInfoPart TAV_PART_REC_SWITCH{736, 84};
constexpr ShareInfoPart TAV_PART_NETWORK{820, 116};
constexpr ShareInfoPart TAV_PART_CLIENT{1544, 20};
constexpr ShareInfoPart TAV_PART_EDOG{1772, 32};
constexpr ShareInfoPart TAV_PART_VIDEO{1804, 16};

// Field offsets from the start of the record (widths in the comments).
constexpr std::size_t TAV_OFF_SD_VALUE = 64;     // int32
constexpr std::size_t TAV_OFF_SD_READY = 84;     // uint8
constexpr std::size_t TAV_OFF_SD_FAULT_A = 86;   // 2 x uint8
constexpr std::size_t TAV_OFF_SD_FAULT_B = 88;   // 4 x uint8
constexpr std::size_t TAV_OFF_REAR_CAM = 124;    // int32 eRearCam
constexpr std::size_t TAV_OFF_MIC_ON = 164;      // int32
constexpr std::size_t TAV_OFF_REC_KIND = 180;    // int32
constexpr std::size_t TAV_OFF_SD_BLOCKED = 196;  // int32
constexpr std::size_t TAV_OFF_GPS_STATE = 276;   // int32
constexpr std::size_t TAV_OFF_REC_SWITCH = 736;  // int32
constexpr std::size_t TAV_OFF_WIFI_ON = 932;     // int32
constexpr std::size_t TAV_OFF_EDOG_TYPE = 1772;  // int32
constexpr std::size_t TAV_OFF_EDOG_VALUE = 1776; // int32
constexpr std::size_t TAV_OFF_EDOG_LIMIT = 1780; // int32
constexpr std::size_t TAV_OFF_EDOG_SPEED = 1784; // int32
constexpr std::size_t TAV_OFF_RES_4K = 1804;     // int32
constexpr std::size_t TAV_OFF_RES_2K = 1808;     // int32
constexpr std::size_t TAV_SD_FAULT_A_LEN = 2;
constexpr std::size_t TAV_SD_FAULT_B_LEN = 4;

// Little-endian field readers over any record buffer of TAV_SHAREINFO_SIZE bytes.
inline std::uint8_t tav_rec_u8(const std::uint8_t *rec, std::size_t off)
{
    return rec[off];
}

inline std::int32_t tav_rec_i32(const std::uint8_t *rec, std::size_t off)
{
    return le_get_i32(rec + off);
}

inline void tav_rec_put_i32(std::uint8_t *rec, std::size_t off, std::int32_t v)
{
    le_put_i32(rec + off, v);
}

#endif
