// Conversion of RGB565 draw-buffer pixels to a framebuffer's pixel layout.
// Internal to the framebuffer driver (C++ only).
#ifndef FBDEV_PIXELS_H
#define FBDEV_PIXELS_H

#include <cstdint>

#ifdef LV_LVGL_H_INCLUDE_SIMPLE
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif

namespace fbdev_pixels
{

/** One colour channel of a device pixel: its lowest bit and its number of bits. */
struct Channel {
    uint32_t offset;
    uint32_t length;
};

/** A device pixel: bits per pixel (16, 24 or 32) and where its channels sit, little endian in memory. */
struct Layout {
    uint32_t bpp;
    Channel red;
    Channel green;
    Channel blue;
};

/** RGB565 little endian, the draw buffer's own layout. */
constexpr Layout kRgb565 = {16, {11, 5}, {5, 6}, {0, 5}};

/** Whether convert_row can write this layout. */
bool supported(const Layout &layout);

/** Writes count pixels of src at dst in the device's layout; unused bits of 32-bit pixels are set (opaque).
 */
void convert_row(uint8_t *dst, const lv_color_t *src, int32_t count, const Layout &layout);

} // namespace fbdev_pixels

#endif
