// The named fields of the status record that the substitute recorder can set.
#ifndef VELOX_SIM_FIELD_TABLE_H
#define VELOX_SIM_FIELD_TABLE_H

#include <cstddef>
#include <cstdint>
#include <string>

enum class FieldKind {
    Int32, // signed 32-bit little-endian
    Uint8, // one byte
    Bytes, // a row of bytes, given as comma-separated values
};

struct FieldInfo {
    const char *name;
    std::size_t offset;
    FieldKind kind;
    std::size_t width; // bytes
    const char *meaning;
};

// The field of that name, or nullptr.
const FieldInfo *sim_find_field(const std::string &name);
// All fields, in table order.
const FieldInfo *sim_fields(std::size_t &count);

// Parses a value for the field into its bytes (width bytes, little-endian). On failure
// returns false and puts the reason into error.
bool sim_encode_field(const FieldInfo &field, const std::string &text, std::uint8_t *out, std::string &error);
// The field's value in the record as text.
std::string sim_format_field(const FieldInfo &field, const std::uint8_t *record);

// Parses a whole-text integer (decimal, leading zeros allowed, or hex with 0x) within [lo, hi].
bool sim_parse_int(const std::string &text, long long lo, long long hi, long long &value);

#endif
