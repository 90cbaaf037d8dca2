// PNG files written through the drives, under lodepng's names.
#include "lodepng.h"

#if LV_USE_PNG

#include <cstddef>

#include "../../../misc/lv_fs.h"
#include "lv_png_codec.h"

namespace
{

// lodepng's error numbers for what can go wrong here.
constexpr unsigned kErrOpenWrite = 79;
constexpr unsigned kErrAlloc = 83;
constexpr unsigned kErrNullInput = 48;
constexpr unsigned kErrZeroSize = 93;
constexpr unsigned kErrTooLarge = 92;
constexpr unsigned kErrEncode = 100;

// Writes the finished PNG bytes to a drive path, replacing an existing file. Failures to open,
// write or close share one error number, and a file that was only partly written is not removed.
unsigned save_png(const char *filename, const lv_png_codec::Buffer &png)
{
    lv_fs_file_t f;
    if (lv_fs_open(&f, filename, LV_FS_MODE_WR) != LV_FS_RES_OK) {
        return kErrOpenWrite;
    }
    uint32_t bw = 0;
    const lv_fs_res_t wres = lv_fs_write(&f, png.data(), static_cast<uint32_t>(png.size()), &bw);
    // Closed before the results are judged, so the handle is released after a failed write too.
    // The close result counts because a drive may report delayed write errors only there.
    const lv_fs_res_t cres = lv_fs_close(&f);
    // A short write (a full card) must not pass for a saved picture.
    if (wres != LV_FS_RES_OK || cres != LV_FS_RES_OK || bw != png.size()) {
        return kErrOpenWrite;
    }
    return 0;
}

// Shared path of both public encoders: check the arguments, encode fully in memory, then write.
// The file is opened only after encoding succeeded, so a failed encode leaves an existing picture
// untouched.
unsigned encode_file(const char *filename, const unsigned char *image, unsigned w, unsigned h,
                     unsigned channels)
{
    if (filename == nullptr || image == nullptr) {
        return kErrNullInput;
    }
    if (w == 0 || h == 0) {
        return kErrZeroSize;
    }
    // libpng's simplified interface takes row strides as int.
    if (static_cast<uint64_t>(w) * channels > 0x7FFFFFFFu ||
        static_cast<uint64_t>(w) * h * channels > 0xFFFFFFFFu) {
        return kErrTooLarge;
    }
    lv_png_codec::Buffer png;
    switch (lv_png_codec::encode(image, w, h, channels, png)) {
    case lv_png_codec::Encoded::ok:
        break;
    case lv_png_codec::Encoded::out_of_memory:
        return kErrAlloc;
    default:
        return kErrEncode;
    }
    return save_png(filename, png);
}

} // namespace

extern "C" unsigned lodepng_encode24_file(const char *filename, const unsigned char *image, unsigned w,
                                          unsigned h)
{
    return encode_file(filename, image, w, h, 3);
}

extern "C" unsigned lodepng_encode32_file(const char *filename, const unsigned char *image, unsigned w,
                                          unsigned h)
{
    return encode_file(filename, image, w, h, 4);
}

// Returns string literals, so the caller must not free them. A number not listed here gets the
// default text.
extern "C" const char *lodepng_error_text(unsigned code)
{
    switch (code) {
    case 0:
        return "no error, everything went ok";
    case kErrNullInput:
        return "empty input buffer given to decoder";
    case kErrOpenWrite:
        return "failed to open file for writing";
    case kErrAlloc:
        return "memory allocation failed";
    case kErrTooLarge:
        return "integer overflow due to too many pixels";
    case kErrZeroSize:
        return "zero width or height is invalid";
    case kErrEncode:
        return "PNG encoding failed";
    default:
        return "unknown error code";
    }
}

#endif /* LV_USE_PNG */
