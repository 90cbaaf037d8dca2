// Conversion of RGB565 draw-buffer pixels to a framebuffer's pixel layout.
#include <algorithm>
#include <initializer_list>

#include "fbdev_pixels.h"

namespace fbdev_pixels
{

namespace
{

uint32_t bits_of(const Channel &ch)
{
    return ch.length > 8 ? 8 : ch.length;
}

// Keeps the top bits of an 8-bit value that the device's channel has room for.
uint32_t place(uint32_t value8, const Channel &ch)
{
    return (value8 >> (8 - bits_of(ch))) << ch.offset;
}

bool same(const Layout &a, const Layout &b)
{
    return a.bpp == b.bpp && a.red.offset == b.red.offset && a.red.length == b.red.length &&
           a.green.offset == b.green.offset && a.green.length == b.green.length &&
           a.blue.offset == b.blue.offset && a.blue.length == b.blue.length;
}

} // namespace

bool supported(const Layout &layout)
{
    if (layout.bpp != 16 && layout.bpp != 24 && layout.bpp != 32) {
        return false;
    }
    const std::initializer_list<const Channel *> channels = {&layout.red, &layout.green, &layout.blue};
    return std::ranges::all_of(channels, [&](const Channel *ch) {
        return ch->length != 0 && ch->offset + bits_of(*ch) <= layout.bpp;
    });
}

void convert_row(uint8_t *dst, const lv_color_t *src, int32_t count, const Layout &layout)
{
    if (same(layout, kRgb565)) {
        for (int32_t i = 0; i < count; i++) {
            uint8_t *px = dst + 2 * static_cast<intptr_t>(i);
            px[0] = static_cast<uint8_t>(src[i].full & 0xFF);
            px[1] = static_cast<uint8_t>(src[i].full >> 8);
        }
        return;
    }
    // Bits no channel uses (the X of XRGB8888) are set so the pixel reads as opaque.
    uint32_t unused = 0;
    if (layout.bpp == 32) {
        uint32_t used = 0;
        for (const Channel *ch : {&layout.red, &layout.green, &layout.blue}) {
            used |= ((1u << bits_of(*ch)) - 1) << ch->offset;
        }
        unused = ~used;
    }
    const uint32_t bytes = layout.bpp / 8;
    for (int32_t i = 0; i < count; i++) {
        const uint32_t c = src[i].full;
        const uint32_t r5 = (c >> 11) & 0x1F;
        const uint32_t g6 = (c >> 5) & 0x3F;
        const uint32_t b5 = c & 0x1F;
        // Widen to 8 bits by repeating the top bits, so full intensity stays full.
        const uint32_t r8 = (r5 << 3) | (r5 >> 2);
        const uint32_t g8 = (g6 << 2) | (g6 >> 4);
        const uint32_t b8 = (b5 << 3) | (b5 >> 2);
        const uint32_t px = place(r8, layout.red) | place(g8, layout.green) | place(b8, layout.blue) | unused;
        for (uint32_t b = 0; b < bytes; b++) {
            dst[i * bytes + b] = static_cast<uint8_t>(px >> (8 * b));
        }
    }
}

} // namespace fbdev_pixels
