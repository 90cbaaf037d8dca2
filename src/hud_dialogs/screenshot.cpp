// Screenshot capture: snapshot of the active screen, converted in place to 24-bit RGB and
// written as PNG through drive D:, which reaches the SD card from the asset folder.
#include "tav_screenshot.h"

#include "lvgl/lvgl.h"
#include "velox_config.h"

#include <cstdio>
#include <string>

// The graphics library's PNG encoder (LV_USE_PNG), a C function. Declared here rather than
// through lodepng.h: LVGL's copy of that header has no C-linkage block, so from C++ it would
// name a C++ function that no library defines.
extern "C" unsigned lodepng_encode24_file(const char *filename, const unsigned char *image, unsigned w,
                                          unsigned h);

namespace
{

// Captures since start; the first file is number 01.
std::int32_t s_screenshot_count = 0;

constexpr const char *SCREENSHOT_DIR = "D:/../../../../mnt/mmc/";
// The same card folder as the system names it: the graphics library's file system can
// neither rename nor remove a file, so the finished picture is renamed here.
constexpr const char *CARD_DIR = VELOX_PATH("/mnt/mmc/");
// The picture is written under its name with this ending and renamed when it is whole, so
// that a full card or a card pulled while it is written never leaves a cut PNG under the
// name of a good one.
constexpr const char *PART_SUFFIX = ".part";

std::string s_card_dir = CARD_DIR;

// Gives the finished picture its name; removes what was written when the encoder failed.
// Returns 1 when the picture is on the card under its name.
int finish_file(const std::string &base, bool encoded)
{
    const std::string part = s_card_dir + base + PART_SUFFIX;
    if (encoded && std::rename(part.c_str(), (s_card_dir + base).c_str()) == 0) {
        return 1;
    }
    // NOLINTNEXTLINE(cert-err33-c) nothing there (no card) is fine
    std::remove(part.c_str());
    return 0;
}

} // namespace

void tav_screenshot_set_card_dir(const char *dir)
{
    s_card_dir = dir != nullptr ? dir : CARD_DIR;
}

void tav_screenshot_rgb565a_to_rgb888(std::uint8_t *data, std::uint32_t pixels)
{
    for (std::uint32_t i = 0; i < pixels; i++) {
        std::uint8_t *p = data + static_cast<std::size_t>(i) * 3;
        const unsigned low = p[0];
        const unsigned high = p[1];
        const unsigned value = high << 8 | low;
        p[0] = static_cast<std::uint8_t>(high & 0xF8);
        p[1] = static_cast<std::uint8_t>(((value >> 5) << 2) & 0xFF);
        p[2] = static_cast<std::uint8_t>((low << 3) & 0xFF);
    }
}

void tav_screenshot_capture(void)
{
    s_screenshot_count++;
    char file_name_buf[1024];
    // NOLINTNEXTLINE(cert-err33-c) a fixed folder and a number fit in 1024 bytes
    std::snprintf(file_name_buf, sizeof file_name_buf, "%sscreenshot%02d.png", SCREENSHOT_DIR,
                  static_cast<int>(s_screenshot_count));

    char base[64];
    // NOLINTNEXTLINE(cert-err33-c) the name and an int fit in 64 bytes
    std::snprintf(base, sizeof base, "screenshot%02d.png", static_cast<int>(s_screenshot_count));
    const std::string part_name = std::string(file_name_buf) + PART_SUFFIX;

    int ret = 0;
    // No display, no screen: the graphics library's snapshot asserts on a null object.
    lv_obj_t *screen = lv_disp_get_scr_act(lv_disp_get_default());
    lv_img_dsc_t *snapshot =
        screen != nullptr ? lv_snapshot_take(screen, LV_IMG_CF_TRUE_COLOR_ALPHA) : nullptr;
    if (snapshot != nullptr) {
        const std::uint32_t w = snapshot->header.w;
        const std::uint32_t h = snapshot->header.h;
        // The snapshot's pixel buffer is its own allocation: converting it in place is fine.
        auto *pixels = const_cast<std::uint8_t *>(snapshot->data);
        tav_screenshot_rgb565a_to_rgb888(pixels, w * h);
        const bool encoded = lodepng_encode24_file(part_name.c_str(), pixels, w, h) == 0;
        lv_snapshot_free(snapshot);
        ret = finish_file(base, encoded);
    }
    std::printf(" screenshot_capture file_name_buf = %s  ret = %d \r\n", file_name_buf, ret);
}
