// Screenshot capture: snapshot of the active screen, converted in place to 24-bit RGB and
// written as PNG through drive D:, which reaches the SD card from the asset folder.
#include "tav_screenshot.h"

#include "lvgl/lvgl.h"
#include "lvgl/src/extra/libs/png/lodepng.h"

#include <cstdio>

namespace
{

// Captures since start; the first file is number 01.
std::int32_t s_screenshot_count = 0;

constexpr const char *SCREENSHOT_DIR = "D:/../../../../mnt/mmc/";

} // namespace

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
    std::snprintf(file_name_buf, sizeof file_name_buf, "%sscreenshot%02d.png", SCREENSHOT_DIR,
                  static_cast<int>(s_screenshot_count));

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
        ret = lodepng_encode24_file(file_name_buf, pixels, w, h) == 0 ? 1 : 0;
        lv_snapshot_free(snapshot);
    }
    std::printf(" screenshot_capture file_name_buf = %s  ret = %d \r\n", file_name_buf, ret);
}
