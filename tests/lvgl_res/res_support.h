// Shared helpers of the resource tests: start-up of the file system and
// decoders, host files under the build's root and PNG fixtures made with libpng.
#ifndef LVGL_RES_SUPPORT_H
#define LVGL_RES_SUPPORT_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lvgl.h"

namespace res_test
{

/** Registers the drives and decoders as lv_init does, with a cache of cache_size entries. */
void init_resources(uint16_t cache_size);

/** <root>/usr/share/velox (the folder behind VELOX_ASSET_DIR). */
std::filesystem::path asset_dir();

/** The relocation root of this build. */
std::filesystem::path root_dir();

void write_bytes(const std::filesystem::path &path, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> read_bytes(const std::filesystem::path &path);

/** Writes a PNG with libpng; pixels are 8-bit channels in the given libpng simplified format. */
void write_png(const std::filesystem::path &path, uint32_t w, uint32_t h, uint32_t png_format,
               const std::vector<uint8_t> &pixels);

/** PNG bytes in memory (same arguments). */
std::vector<uint8_t> png_bytes(uint32_t w, uint32_t h, uint32_t png_format,
                               const std::vector<uint8_t> &pixels);

/** RGB565 of 8-bit channels as the display stores it (truncating each channel). */
uint16_t rgb565(uint8_t r, uint8_t g, uint8_t b);

} // namespace res_test

#endif
