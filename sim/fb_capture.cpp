// Capture of the screen file to a PNG picture.
#include "fb_capture.h"

#include "le_codec.h"
#include "velox_config.h"
#include "velox_errno.h"
#include "velox_rgb565.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

// Reads one screen of 16-bit pixels from a file, widens each to three bytes and writes the result
// as a PNG. sim_capture_fb runs these steps in that order and stops at the first failure, leaving
// the reason in error.
std::string sim_default_fb_path()
{
    return VELOX_PATH("/dev/fb0");
}

// Needs 2 * count readable bytes: pixel 2 is read from byte 4 and written to bytes 6 to 8 of the
// result.
std::vector<std::uint8_t> sim_rgb565_to_rgb888(const std::uint8_t *pixels, int count)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        velox::rgb565_to_rgb888(le_get_u16(pixels + 2 * static_cast<std::ptrdiff_t>(i)),
                                &rgb[3 * static_cast<std::size_t>(i)]);
    }
    return rgb;
}

bool sim_read_fb(const std::string &fb_path, std::vector<std::uint8_t> &raw, std::string &error)
{
    const std::size_t size = static_cast<std::size_t>(SIM_FB_WIDTH) * SIM_FB_HEIGHT * 2;
    raw.resize(size);
    const int fd = open(fb_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the framebuffer " + fb_path + ": " + velox_errno_text(errno);
        return false;
    }
    // One read from offset 0 must deliver all 320 * 172 * 2 = 110080 bytes. A longer file passes
    // and its rest is ignored; a failed read is reported as 0 bytes.
    const ssize_t n = pread(fd, raw.data(), size, 0);
    close(fd);
    if (n != static_cast<ssize_t>(size)) {
        error = "framebuffer " + fb_path + " holds " + std::to_string(n < 0 ? 0 : n) + " bytes, expected " +
                std::to_string(size);
        return false;
    }
    return true;
}

bool sim_capture_fb(const std::string &fb_path, const std::string &png_path, std::string &error)
{
    std::vector<std::uint8_t> raw;
    if (!sim_read_fb(fb_path, raw, error)) {
        return false;
    }
    const std::vector<std::uint8_t> rgb = sim_rgb565_to_rgb888(raw.data(), SIM_FB_WIDTH * SIM_FB_HEIGHT);

    // libpng's simplified API: no setjmp in our code.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = SIM_FB_WIDTH;
    image.height = SIM_FB_HEIGHT;
    image.format = PNG_FORMAT_RGB;
    // The stride is 960, one row of 320 three-byte pixels without padding; being positive, it puts
    // the first row at the top.
    if (png_image_write_to_file(&image, png_path.c_str(), 0, rgb.data(), SIM_FB_WIDTH * 3, nullptr) == 0) {
        error = "cannot write " + png_path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
