// The framebuffer driver on a screen file (virtual framebuffer) and on a missing device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lv_drivers/display/fbdev.h"

namespace fs = std::filesystem;

namespace
{

constexpr int kW = FBDEV_FILE_HOR_RES;
constexpr int kH = FBDEV_FILE_VER_RES;

std::vector<uint8_t> read_screen()
{
    std::ifstream in(FBDEV_PATH, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint16_t pixel_at(const std::vector<uint8_t> &screen, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 2;
    return static_cast<uint16_t>(screen[at] | (screen[at + 1] << 8));
}

class Fbdev : public ::testing::Test
{
  protected:
    lv_disp_draw_buf_t draw_buf{};
    lv_disp_drv_t drv{};
    lv_color_t buf[64]{};

    void SetUp() override
    {
        lv_disp_draw_buf_init(&draw_buf, buf, nullptr, 64);
        lv_disp_drv_init(&drv);
        drv.draw_buf = &draw_buf;
        drv.hor_res = kW;
        drv.ver_res = kH;
        fs::create_directories(fs::path(FBDEV_PATH).parent_path());
    }

    void TearDown() override
    {
        fbdev_exit();
    }

    // Flushes a w x h area whose pixel values are 0x1000 + index.
    void flush(lv_coord_t x1, lv_coord_t y1, lv_coord_t w, lv_coord_t h)
    {
        std::vector<lv_color_t> px(static_cast<size_t>(w * h));
        for (size_t i = 0; i < px.size(); i++) {
            px[i].full = static_cast<uint16_t>(0x1000 + i);
        }
        const lv_area_t area = {x1, y1, static_cast<lv_coord_t>(x1 + w - 1),
                                static_cast<lv_coord_t>(y1 + h - 1)};
        draw_buf.flushing = 1;
        draw_buf.flushing_last = 1;
        fbdev_flush(&drv, &area, px.data());
        EXPECT_EQ(draw_buf.flushing, 0) << "lv_disp_flush_ready was not called";
    }
};

TEST_F(Fbdev, ScreenFileIsSizedAndHoldsTheFlushedArea)
{
    fs::remove(FBDEV_PATH);
    {
        std::ofstream(FBDEV_PATH, std::ios::binary);
    } // an empty file stands for the display
    fbdev_init();
    EXPECT_EQ(fs::file_size(FBDEV_PATH), static_cast<uintmax_t>(kW * kH * 2));
    uint32_t w = 0, h = 0, dpi = 0;
    fbdev_get_sizes(&w, &h, &dpi);
    EXPECT_EQ(w, static_cast<uint32_t>(kW));
    EXPECT_EQ(h, static_cast<uint32_t>(kH));
    EXPECT_GT(dpi, 0u);

    flush(10, 20, 4, 3);
    const std::vector<uint8_t> screen = read_screen();
    ASSERT_EQ(screen.size(), static_cast<size_t>(kW * kH * 2));
    for (int y = 0; y < 3; y++) {
        for (int x = 0; x < 4; x++) {
            EXPECT_EQ(pixel_at(screen, 10 + x, 20 + y), 0x1000 + y * 4 + x) << x << "," << y;
        }
    }
    // Neighbours untouched (little-endian RGB565, row after row).
    EXPECT_EQ(pixel_at(screen, 9, 20), 0);
    EXPECT_EQ(pixel_at(screen, 14, 20), 0);
    EXPECT_EQ(pixel_at(screen, 10, 23), 0);
    EXPECT_EQ(screen[(20 * kW + 10) * 2], 0x00);
    EXPECT_EQ(screen[(20 * kW + 10) * 2 + 1], 0x10);
}

TEST_F(Fbdev, AreasReachingOffTheScreenAreClipped)
{
    fs::remove(FBDEV_PATH);
    {
        std::ofstream(FBDEV_PATH, std::ios::binary);
    }
    fbdev_init();
    flush(kW - 2, kH - 1, 4, 2); // two columns and one row lie outside
    flush(-3, -1, 4, 2);         // only (0,0) lies inside
    const std::vector<uint8_t> screen = read_screen();
    ASSERT_EQ(screen.size(), static_cast<size_t>(kW * kH * 2));
    EXPECT_EQ(pixel_at(screen, kW - 2, kH - 1), 0x1000);
    EXPECT_EQ(pixel_at(screen, kW - 1, kH - 1), 0x1001);
    EXPECT_EQ(pixel_at(screen, 0, 0), 0x1000 + 4 + 3);
    EXPECT_EQ(pixel_at(screen, 1, 0), 0);
}

TEST_F(Fbdev, LargerScreenFileKeepsItsSize)
{
    fs::remove(FBDEV_PATH);
    std::vector<char> big(kW * kH * 2 + 100, 0);
    {
        std::ofstream out(FBDEV_PATH, std::ios::binary);
        out.write(big.data(), static_cast<std::streamsize>(big.size()));
    }
    fbdev_init();
    flush(0, 0, 2, 1);
    EXPECT_EQ(fs::file_size(FBDEV_PATH), big.size());
}

TEST_F(Fbdev, ScreenFileCutShortIsNotDrawnUntilWholeAgain)
{
    fs::remove(FBDEV_PATH);
    {
        std::ofstream(FBDEV_PATH, std::ios::binary);
    }
    fbdev_init();
    // `: > fb0` while the program runs. Writing the mapping past the file's new end raises
    // SIGBUS: the flushes run in a child, where that shows as a failure of this test.
    fs::resize_file(FBDEV_PATH, 0);
    EXPECT_EXIT(
        {
            flush(0, 0, 4, 4);
            flush(0, kH - 1, kW, 1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    // Cut to half: not a row is drawn, not even one that would fit, and it is said once.
    fs::resize_file(FBDEV_PATH, static_cast<uintmax_t>(kW * kH));
    testing::internal::CaptureStdout();
    flush(0, 0, 4, 4);
    flush(0, kH - 1, kW, 1);
    flush(0, 0, 4, 4);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::string("fbdev: screen file ") + FBDEV_PATH + " is shorter than the screen (" +
                       std::to_string(kW * kH) + " of " + std::to_string(kW * kH * 2) +
                       " bytes); not drawn\n");
    std::vector<uint8_t> screen = read_screen();
    ASSERT_EQ(screen.size(), static_cast<size_t>(kW * kH));
    EXPECT_EQ(pixel_at(screen, 0, 0), 0) << "a shorter file is not drawn into";

    // Whole again: drawn again, with nothing said; cut again: said again.
    fs::resize_file(FBDEV_PATH, static_cast<uintmax_t>(kW * kH * 2));
    testing::internal::CaptureStdout();
    flush(0, kH - 1, 2, 1);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    screen = read_screen();
    ASSERT_EQ(screen.size(), static_cast<size_t>(kW * kH * 2));
    EXPECT_EQ(pixel_at(screen, 1, kH - 1), 0x1001);
    fs::resize_file(FBDEV_PATH, 0);
    testing::internal::CaptureStdout();
    flush(0, 0, 4, 4);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("is shorter than the screen (0 of"), std::string::npos) << out;
}

TEST_F(Fbdev, MissingDisplayDrawsIntoNothing)
{
    fs::remove(FBDEV_PATH);
    testing::internal::CaptureStdout();
    fbdev_init();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("fbdev"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    flush(0, 0, 4, 4); // no crash, flush still reported ready
    EXPECT_FALSE(fs::exists(FBDEV_PATH));
    uint32_t w = 1, h = 1, dpi = 1;
    fbdev_get_sizes(&w, &h, &dpi);
    EXPECT_EQ(w, 0u);
    EXPECT_EQ(dpi, 0u);
}

} // namespace
