// PNG reading and writing on memory buffers (libpng), shared by the decoder
// and the encoder. Not part of the public interface.
#ifndef LV_PNG_CODEC_H
#define LV_PNG_CODEC_H

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../../../misc/lv_fs.h"

namespace lv_png_codec
{

/** Largest PNG file read into memory. */
constexpr uint32_t kMaxFileBytes = 32u * 1024u * 1024u;

/** Reads a whole file through the drives; false on any error or when it is larger than kMaxFileBytes. */
bool read_file(const char *path, std::vector<uint8_t> &out);

/** Width and height from the signature and IHDR chunk at the start of a PNG; false if it is not one. */
bool probe(const uint8_t *data, size_t size, uint32_t *w, uint32_t *h);

/** Decodes PNG data into 8-bit R, G, B, A pixels, rows top to bottom. */
bool decode_rgba(const uint8_t *data, size_t size, std::vector<uint8_t> &rgba, uint32_t *w, uint32_t *h,
                 std::string &error);

/** Encodes 8-bit pixels (3: RGB, 4: RGBA) as PNG data. */
bool encode(const uint8_t *pixels, uint32_t w, uint32_t h, unsigned channels, std::vector<uint8_t> &png);

} // namespace lv_png_codec
#endif

#endif /* LV_PNG_CODEC_H */
