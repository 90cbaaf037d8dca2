// Shared support of the picture, font and drive tests (see res_support.h).
#include "res_support.h"

#include <cstring>
#include <fstream>
#include <png.h>
#include <stdexcept>

#include "velox_config.h"

namespace res_test
{

// Starts the library's file system and decoders for the tests and makes their fixture files on the
// host. Pixels go through png_bytes, which encodes them in memory with libpng, and write_png hands
// the result to write_bytes. Problems while making a fixture throw, so they are not mistaken for a
// decoder result.
void init_resources(uint16_t cache_size)
{
    _lv_fs_init();
    lv_fs_posix_init();
    lv_fs_stdio_init();
    _lv_img_decoder_init();
    lv_img_cache_set_size(cache_size);
    // Must come after _lv_img_decoder_init, which sets up the list the PNG decoder is added to.
    lv_png_init();
}

std::filesystem::path asset_dir()
{
    return std::filesystem::path(VELOX_ASSET_DIR);
}

std::filesystem::path root_dir()
{
    return std::filesystem::path(VELOX_ROOT);
}

void write_bytes(const std::filesystem::path &path, const std::vector<uint8_t> &bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<uint8_t> read_bytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an exception.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> png_bytes(uint32_t w, uint32_t h, uint32_t png_format,
                               const std::vector<uint8_t> &pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = png_format;
    png_alloc_size_t size = 0;
    // The first call only finds the size, and the second encodes into a buffer of that size. A row
    // stride of 0 means tightly packed rows.
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error("libpng cannot size the fixture");
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error("libpng cannot write the fixture");
    }
    out.resize(size);
    png_image_free(&image);
    return out;
}

void write_png(const std::filesystem::path &path, uint32_t w, uint32_t h, uint32_t png_format,
               const std::vector<uint8_t> &pixels)
{
    write_bytes(path, png_bytes(w, h, png_format, pixels));
}

uint16_t rgb565(uint8_t r, uint8_t g, uint8_t b)
{
    // Drops the low bits without rounding: 250, 128, 4 gives 31, 32, 0, which packs to 0xFC00.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

} // namespace res_test
