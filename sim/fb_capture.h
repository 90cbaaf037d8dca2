// Capture of the virtual framebuffer (320 x 172 RGB565, row after row) to a PNG file.
#ifndef VELOX_SIM_FB_CAPTURE_H
#define VELOX_SIM_FB_CAPTURE_H

#include <cstdint>
#include <string>
#include <vector>

constexpr int SIM_FB_WIDTH = 320;
constexpr int SIM_FB_HEIGHT = 172;

// Converts little-endian RGB565 pixels to 8-bit RGB as velox_rgb565.h expands them (shifted, not
// stretched: white is 248, 252, 248), so a capture matches the test pictures byte for byte.
std::vector<std::uint8_t> sim_rgb565_to_rgb888(const std::uint8_t *pixels, int count);

// Reads one whole screen (SIM_FB_WIDTH x SIM_FB_HEIGHT RGB565 pixels) from the
// framebuffer file into raw. False with the reason when the file is missing or short.
bool sim_read_fb(const std::string &fb_path, std::vector<std::uint8_t> &raw, std::string &error);

// Reads the framebuffer file (default VELOX_PATH("/dev/fb0")) and writes the PNG.
bool sim_capture_fb(const std::string &fb_path, const std::string &png_path, std::string &error);
std::string sim_default_fb_path();

#endif
