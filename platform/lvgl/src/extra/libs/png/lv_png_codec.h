// PNG reading and writing on memory buffers (libpng), shared by the decoder
// and the encoder. Not part of the public interface.
#ifndef LV_PNG_CODEC_H
#define LV_PNG_CODEC_H

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "../../../misc/lv_fs.h"

namespace lv_png_codec
{

/* Bytes whose amount comes from a file or a picture. They are taken from the library's allocator, so
 * that a size the memory cannot hold is an error result, not an exception. */
class Buffer
{
  public:
    /* Resizes to n bytes, keeping the first ones; false (and unchanged) when memory is short. */
    bool resize(size_t n);

    uint8_t *data()
    {
        return bytes_.get();
    }
    const uint8_t *data() const
    {
        return bytes_.get();
    }
    size_t size() const
    {
        return size_;
    }

  private:
    struct Free {
        void operator()(uint8_t *p) const;
    };
    std::unique_ptr<uint8_t, Free> bytes_;
    size_t size_ = 0;
};

/** Largest PNG file read into memory. */
constexpr uint32_t kMaxFileBytes = 32u * 1024u * 1024u;

/** Reads a whole file through the drives; false on any error or when it is larger than kMaxFileBytes. */
bool read_file(const char *path, Buffer &out);

/** Width and height from the signature and IHDR chunk at the start of a PNG; false if it is not one. */
bool probe(const uint8_t *data, size_t size, uint32_t *w, uint32_t *h);

/** Decodes PNG data into 8-bit R, G, B, A pixels, rows top to bottom. */
bool decode_rgba(const uint8_t *data, size_t size, Buffer &rgba, uint32_t *w, uint32_t *h,
                 std::string &error);

enum class Encoded { ok, failed, out_of_memory };

/** Encodes 8-bit pixels (3: RGB, 4: RGBA) as PNG data. */
Encoded encode(const uint8_t *pixels, uint32_t w, uint32_t h, unsigned channels, Buffer &png);

} // namespace lv_png_codec
#endif

#endif /* LV_PNG_CODEC_H */
