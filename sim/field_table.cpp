// The status record's fields that velox-sim can set and print, with their values' checks.
#include "field_table.h"

#include "velox_protocol.h"

#include <cerrno>
#include <cstdlib>

namespace
{

// Ties field names to their place in the status record and converts values between text and the
// record's bytes. sim_find_field picks a row, which then steers the other two: sim_encode_field
// writes the value from the start of its output buffer, while sim_format_field looks it up at the
// field's offset in a whole record. Numbers in text pass through sim_parse_int, which the event
// and key parsers use too.
const FieldInfo kFields[] = {
    {"sd_ready", TAV_OFF_SD_READY, FieldKind::Uint8, 1, "1 card usable, 0 no card, other: fault"},
    {"sd_value", TAV_OFF_SD_VALUE, FieldKind::Int32, 4, "-1 counts as an SD-card fault"},
    {"sd_fault_a", TAV_OFF_SD_FAULT_A, FieldKind::Bytes, TAV_SD_FAULT_A_LEN, "2 bytes, any nonzero: fault"},
    {"sd_fault_b", TAV_OFF_SD_FAULT_B, FieldKind::Bytes, TAV_SD_FAULT_B_LEN, "4 bytes, any nonzero: fault"},
    {"sd_blocked", TAV_OFF_SD_BLOCKED, FieldKind::Int32, 4, "nonzero: card-out icon"},
    {"rec_kind", TAV_OFF_REC_KIND, FieldKind::Int32, 4, "2 or 128: emergency look"},
    {"rec_switch", TAV_OFF_REC_SWITCH, FieldKind::Int32, 4, "0 not recording, other: recording"},
    {"gps_state", TAV_OFF_GPS_STATE, FieldKind::Int32, 4, "greater than 1: GPS on"},
    {"wifi_on", TAV_OFF_WIFI_ON, FieldKind::Int32, 4, "nonzero: Wi-Fi on"},
    {"mic_on", TAV_OFF_MIC_ON, FieldKind::Int32, 4, "nonzero: microphone on"},
    {"eRearCam", TAV_OFF_REAR_CAM, FieldKind::Int32, 4, "0 disconnected, 2 connected"},
    {"edog_type", TAV_OFF_EDOG_TYPE, FieldKind::Int32, 4, "speed-camera alert type"},
    {"edog_value", TAV_OFF_EDOG_VALUE, FieldKind::Int32, 4, "alert value (small digits)"},
    {"edog_limit", TAV_OFF_EDOG_LIMIT, FieldKind::Int32, 4, "alert limit (small digits)"},
    {"edog_speed", TAV_OFF_EDOG_SPEED, FieldKind::Int32, 4, "speed (big digits)"},
    {"res_4k", TAV_OFF_RES_4K, FieldKind::Int32, 4, "1: recording in 4K"},
    {"res_2k", TAV_OFF_RES_2K, FieldKind::Int32, 4, "1: recording in 2K (when res_4k is not 1)"},
};

} // namespace

const FieldInfo *sim_fields(std::size_t &count)
{
    count = sizeof kFields / sizeof kFields[0];
    return kFields;
}

// The match is exact and minds case, so "eRearCam" needs its capitals. The result points into the
// static table and is null for an unknown name.
const FieldInfo *sim_find_field(const std::string &name)
{
    for (const auto &f : kFields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

bool sim_parse_int(const std::string &text, long long lo, long long hi, long long &value)
{
    if (text.empty()) {
        return false;
    }
    // Decimal, or hex after 0x. Not C's base 0: "060" is sixty here, not octal 48.
    const std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const bool hex = text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // Refuses overflow, text without digits such as "-", trailing characters as in "12a", and
    // values outside lo to hi, both of which are allowed themselves. value is left untouched then.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < lo || v > hi) {
        return false;
    }
    value = v;
    return true;
}

// out must have room for field.width bytes. Use it only after true: with "1,300" the first byte is
// already written when the second is refused.
bool sim_encode_field(const FieldInfo &field, const std::string &text, std::uint8_t *out, std::string &error)
{
    long long v = 0;
    switch (field.kind) {
    case FieldKind::Int32:
        // Negative values and 32-bit hex patterns (0xFFFFFFFF) are both accepted.
        if (!sim_parse_int(text, -2147483648LL, 4294967295LL, v)) {
            error = "value '" + text + "' of " + field.name + " is not a 32-bit integer";
            return false;
        }
        // Going through the unsigned type keeps the low 32 bits, so "0xFFFFFFFF" and "-1" store
        // the same four bytes.
        tav_rec_put_i32(out, 0, static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        return true;
    case FieldKind::Uint8:
        if (!sim_parse_int(text, 0, 255, v)) {
            error = "value '" + text + "' of " + field.name + " is not a byte (0 to 255)";
            return false;
        }
        out[0] = static_cast<std::uint8_t>(v);
        return true;
    case FieldKind::Bytes: {
        // "a,b,..." gives each byte; a single number sets the first byte and clears the rest.
        std::size_t i = 0;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = text.find(',', start);
            const std::string part =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // The width test comes before the write below, so a third part for a two-byte field is
            // refused. An empty part, as in "1,," or "1,", fails in sim_parse_int.
            if (i >= field.width || !sim_parse_int(part, 0, 255, v)) {
                error = "value '" + text + "' of " + field.name + " must be up to " +
                        std::to_string(field.width) + " comma-separated bytes (0 to 255)";
                return false;
            }
            out[i++] = static_cast<std::uint8_t>(v);
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        // Bytes not given become zero: "5" for a four-byte field gives 5,0,0,0.
        for (; i < field.width; ++i) {
            out[i] = 0;
        }
        return true;
    }
    }
    return false;
}

// Integers print as signed decimals, so a field set with 0xFFFFFFFF reads back as -1. Byte fields
// print in the comma form that sim_encode_field accepts.
std::string sim_format_field(const FieldInfo &field, const std::uint8_t *record)
{
    switch (field.kind) {
    case FieldKind::Int32:
        return std::to_string(tav_rec_i32(record, field.offset));
    case FieldKind::Uint8:
        return std::to_string(record[field.offset]);
    case FieldKind::Bytes: {
        std::string s;
        for (std::size_t i = 0; i < field.width; ++i) {
            if (i != 0) {
                s += ',';
            }
            s += std::to_string(record[field.offset + i]);
        }
        return s;
    }
    }
    return {};
}
