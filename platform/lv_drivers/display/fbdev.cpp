// Framebuffer display driver: a character device through the kernel's screen information and a
// shared mapping, or a regular file at the same path as a virtual RGB565 screen of FBDEV_FILE_HOR_RES
// x FBDEV_FILE_VER_RES pixels, mapped and written the same way.
#include "fbdev.h"

#if USE_FBDEV

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fbdev_pixels.h"
#include "velox_errno.h"

namespace
{

using fbdev_pixels::Channel;

struct Screen {
    int fd = -1;
    uint8_t *mem = nullptr; // mapped framebuffer, nullptr: draw into nothing
    size_t mem_size = 0;
    uint32_t xres = 0;
    uint32_t yres = 0;
    uint32_t xoffset = 0;
    uint32_t yoffset = 0;
    uint32_t bpp = 0;
    uint32_t line_length = 0; // bytes from one row to the next
    uint32_t width_mm = 0;
    bool is_file = false;    // a regular file stands in for the display
    bool file_short = false; // the file was found shorter than the mapping (said once)
    Channel red{11, 5};
    Channel green{5, 6};
    Channel blue{0, 5};
};

Screen screen;

void close_screen()
{
    if (screen.mem != nullptr) {
        munmap(screen.mem, screen.mem_size);
    }
    if (screen.fd >= 0) {
        close(screen.fd);
    }
    screen = Screen{};
}

fbdev_pixels::Layout layout()
{
    return {screen.bpp, screen.red, screen.green, screen.blue};
}

bool open_device(int fd)
{
    fb_fix_screeninfo finfo;
    fb_var_screeninfo vinfo;
    std::memset(&finfo, 0, sizeof(finfo));
    std::memset(&vinfo, 0, sizeof(vinfo));
    if (ioctl(fd, FBIOGET_FSCREENINFO, &finfo) == -1) {
        std::printf("fbdev: cannot read the fixed screen information of %s: %s\n", FBDEV_PATH,
                    velox_errno_text(errno));
        return false;
    }
    if (ioctl(fd, FBIOGET_VSCREENINFO, &vinfo) == -1) {
        std::printf("fbdev: cannot read the variable screen information of %s: %s\n", FBDEV_PATH,
                    velox_errno_text(errno));
        return false;
    }
    screen.xres = vinfo.xres;
    screen.yres = vinfo.yres;
    screen.xoffset = vinfo.xoffset;
    screen.yoffset = vinfo.yoffset;
    screen.bpp = vinfo.bits_per_pixel;
    screen.line_length = finfo.line_length;
    screen.width_mm = vinfo.width;
    if (vinfo.red.length != 0 && vinfo.green.length != 0 && vinfo.blue.length != 0) {
        screen.red = {vinfo.red.offset, vinfo.red.length};
        screen.green = {vinfo.green.offset, vinfo.green.length};
        screen.blue = {vinfo.blue.offset, vinfo.blue.length};
    } else if (screen.bpp >= 24) {
        screen.red = {16, 8};
        screen.green = {8, 8};
        screen.blue = {0, 8};
    }
    screen.mem_size = finfo.smem_len;
    if (screen.bpp != 16 && screen.bpp != 24 && screen.bpp != 32) {
        std::printf("fbdev: %s has %u bits per pixel; only 16, 24 and 32 are supported\n", FBDEV_PATH,
                    screen.bpp);
        return false;
    }
    if (!fbdev_pixels::supported(layout())) {
        std::printf("fbdev: %s has a colour layout this driver does not know\n", FBDEV_PATH);
        return false;
    }
    return true;
}

bool open_file(int fd, const struct stat &st)
{
    screen.is_file = true;
    screen.xres = FBDEV_FILE_HOR_RES;
    screen.yres = FBDEV_FILE_VER_RES;
    screen.bpp = 16;
    screen.line_length = FBDEV_FILE_HOR_RES * 2;
    screen.mem_size = static_cast<size_t>(screen.line_length) * FBDEV_FILE_VER_RES;
    // Readers expect the whole screen in the file from the start.
    if (static_cast<size_t>(st.st_size) < screen.mem_size &&
        ftruncate(fd, static_cast<off_t>(screen.mem_size)) != 0) {
        std::printf("fbdev: cannot size the screen file %s: %s\n", FBDEV_PATH, velox_errno_text(errno));
        return false;
    }
    return true;
}

// True when the mapped screen may be written. A character device keeps its memory; a
// screen file that someone cut shorter than the mapping would end the program with SIGBUS
// at the first pixel past its end, so such a flush is skipped, said once until the file
// is whole again.
bool screen_writable()
{
    if (!screen.is_file) {
        return true;
    }
    struct stat st;
    if (fstat(screen.fd, &st) != 0) {
        return false;
    }
    const bool whole = static_cast<size_t>(st.st_size) >= screen.mem_size;
    if (!whole && !screen.file_short) {
        std::printf("fbdev: screen file %s is shorter than the screen (%lld of %zu bytes); not drawn\n",
                    FBDEV_PATH, static_cast<long long>(st.st_size), screen.mem_size);
    }
    screen.file_short = !whole;
    return whole;
}

} // namespace

extern "C" void fbdev_init(void)
{
    close_screen();
    const int fd = open(FBDEV_PATH, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        std::printf("fbdev: cannot open the display %s: %s\n", FBDEV_PATH, velox_errno_text(errno));
        return;
    }
    screen.fd = fd;

    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (ok) {
        ok = S_ISREG(st.st_mode) ? open_file(fd, st) : open_device(fd);
    }
    if (ok && screen.mem_size == 0) {
        ok = false;
    }
    if (ok) {
        void *mem = mmap(nullptr, screen.mem_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mem == MAP_FAILED) {
            std::printf("fbdev: cannot map the display %s: %s\n", FBDEV_PATH, velox_errno_text(errno));
            ok = false;
        } else {
            screen.mem = static_cast<uint8_t *>(mem);
        }
    }
    if (!ok) {
        close_screen();
        return;
    }
    std::printf("fbdev: %ux%u, %ubpp\n", screen.xres, screen.yres, screen.bpp);
}

extern "C" void fbdev_exit(void)
{
    close_screen();
}

extern "C" void fbdev_flush(lv_disp_drv_t *drv, const lv_area_t *area, lv_color_t *color_p)
{
    if (screen.mem != nullptr && area != nullptr && color_p != nullptr && area->x2 >= area->x1 &&
        area->y2 >= area->y1 && screen_writable()) {
        const int32_t area_w = area->x2 - area->x1 + 1;
        // Only the part of the area that lies on the screen is copied.
        const int32_t x1 = area->x1 < 0 ? 0 : area->x1;
        const int32_t y1 = area->y1 < 0 ? 0 : area->y1;
        const int32_t x2 = area->x2 > static_cast<int32_t>(screen.xres) - 1
                               ? static_cast<int32_t>(screen.xres) - 1
                               : area->x2;
        const int32_t y2 = area->y2 > static_cast<int32_t>(screen.yres) - 1
                               ? static_cast<int32_t>(screen.yres) - 1
                               : area->y2;
        const uint32_t bytes = screen.bpp / 8;
        for (int32_t y = y1; y <= y2 && x1 <= x2; y++) {
            const size_t row =
                static_cast<size_t>(y + static_cast<int32_t>(screen.yoffset)) * screen.line_length;
            const size_t col = static_cast<size_t>(x1 + static_cast<int32_t>(screen.xoffset)) * bytes;
            const size_t len = static_cast<size_t>(x2 - x1 + 1) * bytes;
            if (row + col + len > screen.mem_size) {
                break; // never past the mapping
            }
            const lv_color_t *src = color_p + static_cast<size_t>(y - area->y1) * area_w + (x1 - area->x1);
            fbdev_pixels::convert_row(screen.mem + row + col, src, x2 - x1 + 1, layout());
        }
    }
    lv_disp_flush_ready(drv);
}

extern "C" void fbdev_get_sizes(uint32_t *width, uint32_t *height, uint32_t *dpi)
{
    if (width != nullptr) {
        *width = screen.xres;
    }
    if (height != nullptr) {
        *height = screen.yres;
    }
    if (dpi != nullptr) {
        if (screen.mem == nullptr) {
            *dpi = 0;
        } else if (screen.width_mm == 0 || screen.width_mm == 0xFFFFFFFFu) {
            *dpi = LV_DPI_DEF;
        } else {
            *dpi = (screen.xres * 254 + screen.width_mm * 10 - 1) / (screen.width_mm * 10);
        }
    }
}

extern "C" void fbdev_set_offset(uint32_t xoffset, uint32_t yoffset)
{
    screen.xoffset = xoffset;
    screen.yoffset = yoffset;
}

#endif /* USE_FBDEV */
