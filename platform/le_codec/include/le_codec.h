// Little-endian words at explicit offsets: the one codec of the records that cross
// between processes (UI messages, command queue records, the status record, input events).
#ifndef LE_CODEC_H
#define LE_CODEC_H

#include <cstdint>

inline std::uint16_t le_get_u16(const std::uint8_t *p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t le_get_u32(const std::uint8_t *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Two's complement, as every board writes it (and as C++20 defines the conversion).
inline std::int32_t le_get_i32(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(le_get_u32(p));
}

inline void le_put_u16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void le_put_u32(std::uint8_t *p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

inline void le_put_i32(std::uint8_t *p, std::int32_t v)
{
    le_put_u32(p, static_cast<std::uint32_t>(v));
}

#endif
