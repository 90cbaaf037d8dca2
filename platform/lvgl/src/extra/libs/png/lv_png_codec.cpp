// PNG encoding and decoding in memory through libpng's simplified interface.
#include "lv_png_codec.h"

#include <cstring>
#include <png.h>

#include "../../../misc/lv_log.h"
#include "../../../misc/lv_mem.h"

namespace lv_png_codec
{

namespace
{

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Assembles the bytes by shifts, so the result does not depend on the host's byte order or on
// alignment: 00 00 01 40 gives 320.
uint32_t be32(const uint8_t *p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Frees what the simplified libpng interface holds on every path out.
struct ImageGuard {
    png_image *image;
    ~ImageGuard()
    {
        png_image_free(image);
    }
};

} // namespace

// Must match the allocator used in resize; the default delete would be wrong for this memory.
void Buffer::Free::operator()(uint8_t *p) const
{
    lv_mem_free(p);
}

bool Buffer::resize(size_t n)
{
    if (n == size_) {
        return true;
    }
    auto *grown = static_cast<uint8_t *>(lv_mem_realloc(bytes_.get(), n));
    if (grown == nullptr) {
        LV_LOG_WARN("out of memory for %zu bytes", n);
        return false;
    }
    // After a successful realloc the old pointer is no longer valid. It is released first because
    // reset alone would free it a second time.
    static_cast<void>(bytes_.release()); /* now owned through grown */
    bytes_.reset(grown);
    size_ = n;
    return true;
}

// Appends chunks until a read returns zero bytes, so the file size need not be known beforehand.
// On false, out may hold the part read so far.
bool read_file(const char *path, Buffer &out)
{
    out.resize(0);
    lv_fs_file_t f;
    if (lv_fs_open(&f, path, LV_FS_MODE_RD) != LV_FS_RES_OK) {
        return false;
    }
    bool ok = true;
    uint8_t chunk[4096];
    for (;;) {
        uint32_t rn = 0;
        if (lv_fs_read(&f, chunk, sizeof(chunk), &rn) != LV_FS_RES_OK) {
            ok = false;
            break;
        }
        if (rn == 0) {
            break;
        }
        const size_t at = out.size();
        // Checked before growing, so the buffer never exceeds the limit: 33,550,336 + 4,096 bytes
        // just fits, one byte more fails.
        if (at + rn > kMaxFileBytes || !out.resize(at + rn)) {
            ok = false;
            break;
        }
        std::memcpy(out.data() + at, chunk, rn);
    }
    lv_fs_close(&f);
    return ok;
}

// Checks only these fixed fields, so true does not mean that the rest of the file decodes. w and h
// are written only on success and may be zero.
bool probe(const uint8_t *data, size_t size, uint32_t *w, uint32_t *h)
{
    // Signature, then the IHDR chunk: length (13), "IHDR", width, height (big endian).
    if (data == nullptr || size < 24) {
        return false;
    }
    if (std::memcmp(data, kSignature, sizeof(kSignature)) != 0) {
        return false;
    }
    if (std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    *w = be32(data + 16);
    *h = be32(data + 20);
    return true;
}

bool decode_rgba(const uint8_t *data, size_t size, Buffer &rgba, uint32_t *w, uint32_t *h, std::string &error)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    // Set up after the structure is zeroed, so freeing is harmless even when libpng has allocated
    // nothing.
    ImageGuard guard{&image};
    if (png_image_begin_read_from_memory(&image, data, size) == 0) {
        error = image.message;
        return false;
    }
    // Must be set between begin and finish: begin fills in the picture's own format, and the size
    // below is computed from this one. A 320 x 240 picture needs 307,200 bytes.
    image.format = PNG_FORMAT_RGBA;
    const size_t bytes = PNG_IMAGE_SIZE(image);
    if (!rgba.resize(bytes)) {
        error = "out of memory";
        return false;
    }
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = image.message;
        return false;
    }
    *w = image.width;
    *h = image.height;
    return true;
}

// The caller must pass tightly packed rows, as the zero stride tells libpng, and channels must be
// 3 or 4. On failure, png may already have been resized.
Encoded encode(const uint8_t *pixels, uint32_t w, uint32_t h, unsigned channels, Buffer &png)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    ImageGuard guard{&image};

    // First pass asks for the size, the second writes.
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, pixels, 0, nullptr) == 0) {
        return Encoded::failed;
    }
    if (!png.resize(size)) {
        return Encoded::out_of_memory;
    }
    // size is both input and output: it gives the buffer's capacity and comes back as the number
    // of bytes written.
    if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr) == 0) {
        return Encoded::failed;
    }
    png.resize(size); /* the second pass may need less; shrinking keeps the bytes */
    return Encoded::ok;
}

} // namespace lv_png_codec
