// RGB565 pixels as 8-bit RGB, the way screenshots, captures and reference frames store them: each channel
// shifted up (red and blue by 3 bits, green by 2), so shifting back down gives the exact RGB565 pixel.
#ifndef VELOX_RGB565_H
#define VELOX_RGB565_H

#include <cstdint>

namespace velox
{

inline void rgb565_to_rgb888(std::uint16_t c, std::uint8_t *rgb)
{
    rgb[0] = static_cast<std::uint8_t>((c >> 11) << 3);
    rgb[1] = static_cast<std::uint8_t>(((c >> 5) & 0x3F) << 2);
    rgb[2] = static_cast<std::uint8_t>((c & 0x1F) << 3);
}

inline std::uint16_t rgb888_to_rgb565(const std::uint8_t *rgb)
{
    return static_cast<std::uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
}

} // namespace velox

#endif
