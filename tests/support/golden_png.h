// Reference frames for the golden-image tests: RGB565 frames stored as 24-bit PNG files, expanded as
// velox_rgb565.h does (the way back to RGB565 is exact).
#ifndef GOLDEN_PNG_H
#define GOLDEN_PNG_H

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "velox_rgb565.h"

namespace golden
{

struct Frame {
    int w = 0;
    int h = 0;
    std::vector<uint16_t> px; /* RGB565, row after row */
};

struct FileCloser {
    void operator()(FILE *f) const
    {
        fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

inline bool write_png(const std::filesystem::path &path, const Frame &f)
{
    File fp(fopen(path.c_str(), "wb"));
    if (!fp) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(f.w) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, fp.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(f.w), static_cast<png_uint_32>(f.h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < f.h; y++) {
        for (int x = 0; x < f.w; x++) {
            velox::rgb565_to_rgb888(f.px[static_cast<size_t>(y * f.w + x)], &row[static_cast<size_t>(x) * 3]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

/* Reads a PNG written by write_png; false when missing or not 8-bit RGB. */
inline bool read_png(const std::filesystem::path &path, Frame &f)
{
    File fp(fopen(path.c_str(), "rb"));
    if (!fp) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<uint8_t> row;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, fp.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    f.w = static_cast<int>(png_get_image_width(png, info));
    f.h = static_cast<int>(png_get_image_height(png, info));
    f.px.assign(static_cast<size_t>(f.w) * static_cast<size_t>(f.h), 0);
    row.resize(static_cast<size_t>(f.w) * 3);
    for (int y = 0; y < f.h; y++) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < f.w; x++) {
            f.px[static_cast<size_t>(y * f.w + x)] =
                velox::rgb888_to_rgb565(&row[static_cast<size_t>(x) * 3]);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

/* The folder of the reference PNGs in the source tree (an absolute path from the build: __FILE__ may be
 * relative when the compiler runs under ccache). */
inline std::filesystem::path golden_dir()
{
    return std::filesystem::path(VELOX_GOLDEN_DIR);
}

/* Set VELOX_GOLDEN_UPDATE=1 to write the references instead of comparing with them. */
inline bool update_mode()
{
    const char *v = getenv("VELOX_GOLDEN_UPDATE");
    return v != nullptr && v[0] == '1';
}

/* Pixels that differ, and the first of them (for the failure message). */
struct Diff {
    long count = 0;
    int first_x = -1;
    int first_y = -1;
};

inline Diff compare(const Frame &a, const Frame &b)
{
    Diff d;
    if (a.w != b.w || a.h != b.h) {
        d.count = -1;
        return d;
    }
    for (int y = 0; y < a.h; y++) {
        for (int x = 0; x < a.w; x++) {
            const size_t i = static_cast<size_t>(y * a.w + x);
            if (a.px[i] != b.px[i]) {
                if (d.count == 0) {
                    d.first_x = x;
                    d.first_y = y;
                }
                d.count++;
            }
        }
    }
    return d;
}

} // namespace golden

#endif /* GOLDEN_PNG_H */
