// Pictures on screen (size from the picture, tiling, picture opacity, unreadable
// files) and the log line layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lvgl_test_support.h"

namespace
{

/* A w x h RGB565 picture of one colour. */
struct SolidPicture {
    // The initialiser list uses the count and value constructor, so all w * h pixels start as c.
    // dsc.data then points into the vector's own storage, so the picture must outlive its use by
    // an image, and pixels must not be resized. A copied SolidPicture would still have its dsc
    // pointing at the pixels of the first one.
    SolidPicture(lv_coord_t w, lv_coord_t h, lv_color_t c) : pixels(static_cast<size_t>(w * h), c)
    {
        dsc.header.cf = LV_IMG_CF_TRUE_COLOR;
        dsc.header.always_zero = 0;
        dsc.header.w = static_cast<uint32_t>(w);
        dsc.header.h = static_cast<uint32_t>(h);
        // The size is in bytes, not pixels: a 10 x 6 picture at two bytes per pixel gives 120.
        dsc.data_size = static_cast<uint32_t>(pixels.size() * sizeof(lv_color_t));
        dsc.data = reinterpret_cast<const uint8_t *>(pixels.data());
    }
    std::vector<lv_color_t> pixels;
    lv_img_dsc_t dsc{};
};

class Image : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Lines logged before this test are drained here, so that a test counting lines sees just
        // its own.
        lvgl_test::take_log_lines();
        img = lv_img_create(display.screen());
        lv_obj_set_pos(img, 20, 30);
    }
    // Sizes are computed lazily, so the layout has to run before width and height are read;
    // without it they could still describe the previous source.
    lv_point_t size()
    {
        lv_obj_update_layout(img);
        return {lv_obj_get_width(img), lv_obj_get_height(img)};
    }

    lvgl_test::MemDisplay display;
    lv_obj_t *img = nullptr;
    SolidPicture red{10, 6, lv_color_hex(0xFF0000)};
};

// The picture is 10 x 6 at (20, 30), so it covers columns 20 to 29 and rows 30 to 35. Pixel (29,
// 35) is its last one, while (30, 35) and (29, 36) lie just outside and show the screen
// background.
TEST_F(Image, SizeComesFromThePictureAndItIsDrawnThere)
{
    EXPECT_EQ(size().x, 0) << "no picture yet";
    lv_img_set_src(img, &red.dsc);
    EXPECT_EQ(lv_img_get_src(img), &red.dsc);
    EXPECT_EQ(size().x, 10);
    EXPECT_EQ(size().y, 6);
    EXPECT_FALSE(lv_obj_has_flag(img, LV_OBJ_FLAG_CLICKABLE));
    display.refresh();
    EXPECT_EQ(display.pixel(20, 30), lv_color_hex(0xFF0000).full);
    EXPECT_EQ(display.pixel(29, 35), lv_color_hex(0xFF0000).full);
    EXPECT_EQ(display.pixel(30, 35), lv_color_hex(0xF5F5F5).full);
    EXPECT_EQ(display.pixel(29, 36), lv_color_hex(0xF5F5F5).full);
}

TEST_F(Image, ABiggerObjectRepeatsThePicture)
{
    SolidPicture blue(4, 4, lv_color_hex(0x0000FF));
    // Writing to the vector after construction still changes the picture, because dsc.data points
    // at these same elements.
    blue.pixels[0] = lv_color_hex(0x00FF00); /* top left corner marks each tile */
    lv_img_set_src(img, &blue.dsc);
    // Twice the picture's width and exactly its height gives two tiles side by side, starting at
    // columns 20 and 24. Column 25 is the second pixel of the second tile, so it is blue again.
    lv_obj_set_size(img, 8, 4);
    display.refresh();
    EXPECT_EQ(display.pixel(20, 30), lv_color_hex(0x00FF00).full);
    EXPECT_EQ(display.pixel(24, 30), lv_color_hex(0x00FF00).full);
    EXPECT_EQ(display.pixel(25, 30), lv_color_hex(0x0000FF).full);
}

TEST_F(Image, PictureOpacityMixesWithTheBackground)
{
    SolidPicture black(10, 6, lv_color_black());
    lv_img_set_src(img, &black.dsc);
    lv_obj_set_style_img_opa(img, LV_OPA_50, 0);
    display.refresh();
    const lv_color_t expected = lv_color_mix(lv_color_black(), lv_color_hex(0xF5F5F5), LV_OPA_50);
    // In RGB565 red is the top five bits and green the six bits above the five of blue. One step
    // of difference is allowed for rounding in the blend.
    EXPECT_NEAR(display.pixel(22, 32) >> 11, expected.ch.red, 1);
    EXPECT_NEAR((display.pixel(22, 32) >> 5) & 0x3F, expected.ch.green, 1);
}

TEST_F(Image, AnUnreadableFileIsAnEmptyPictureWithOneLogLine)
{
    // A valid picture comes first, so the zero size below shows that the failed load replaced it
    // rather than left it in place.
    lv_img_set_src(img, &red.dsc);
    lvgl_test::take_log_lines();
    lv_img_set_src(img, "D:no_such_picture_anywhere.png");
    const std::vector<std::string> lines = lvgl_test::take_log_lines();
    // This has to be an ASSERT, since lines[0] is read next and would be out of range for an empty
    // vector.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_picture_anywhere.png"), std::string::npos) << lines[0];
    EXPECT_EQ(size().x, 0);
    EXPECT_EQ(size().y, 0);
    EXPECT_STREQ(static_cast<const char *>(lv_img_get_src(img)), "D:no_such_picture_anywhere.png");
    display.refresh();
    EXPECT_EQ(display.pixel(20, 30), lv_color_hex(0xF5F5F5).full);
    EXPECT_TRUE(lvgl_test::take_log_lines().empty()) << "drawing adds no more lines";

    /* The path is a copy: the caller's buffer may go. */
    std::string path = "D:also_missing.png";
    lv_img_set_src(img, path.c_str());
    // If the image had kept the caller's pointer instead of a copy, the comparison below would not
    // find the old path.
    path.assign("overwritten");
    EXPECT_STREQ(static_cast<const char *>(lv_img_get_src(img)), "D:also_missing.png");
    lv_img_set_src(img, nullptr);
    EXPECT_EQ(lv_img_get_src(img), nullptr);
}

/* Log lines: "[Level]\t(s.ms, +delta)\t function: text \t(in file line #n)\n". */
TEST(Log, LinesHaveTheLevelTimeFunctionTextAndPlace)
{
    lvgl_test::take_log_lines();
    lvgl_test::set_tick(12345);
    _lv_log_add(LV_LOG_LEVEL_WARN, "/a/b/some_file.c", 42, "my_func", "value %d", 7);
    // The delta is the time since the previous line: 12400 - 12345 = 55, printed as +55 after the
    // time 12.400.
    lvgl_test::set_tick(12400);
    _lv_log_add(LV_LOG_LEVEL_ERROR, "other.c", 9, "f2", "%s", "bad");
    _lv_log_add(LV_LOG_LEVEL_USER, "u.c", 1, "f3", "user");
    _lv_log_add(LV_LOG_LEVEL_INFO, "i.c", 1, "f4", "below the level");
    _lv_log_add(LV_LOG_LEVEL_TRACE, "t.c", 1, "f5", "below the level");
    const std::vector<std::string> lines = lvgl_test::take_log_lines();
    // Five calls give three lines, because INFO and TRACE are below the level in use.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "[Error]\t(12.400, +55)\t f2: bad \t(in other.c line #9)\n");
    // The delta of the first line depends on when something was last logged before this test, so
    // only the 17 characters up to the plus sign are compared.
    EXPECT_EQ(lines[0].substr(0, 17), "[Warn]\t(12.345, +");
    EXPECT_NE(lines[0].find("\t my_func: value 7 \t(in some_file.c line #42)\n"), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[2].substr(0, 6), "[User]");
}

TEST(Log, WithoutACallbackLinesGoToStandardOutput)
{
    lv_log_register_print_cb(nullptr);
    testing::internal::CaptureStdout();
    LV_LOG_WARN("to stdout %s", "ok");
    LV_LOG_INFO("not shown");
    const std::string out = testing::internal::GetCapturedStdout();
    // The print callback is global, so capturing is switched on again before the checks; otherwise
    // later tests in this process would find no lines to take.
    lvgl_test::capture_log_lines();
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(out.rfind("[Warn]\t(", 0), 0u) << out;
    EXPECT_NE(out.find(": to stdout ok \t(in img_log_test.cpp line #"), std::string::npos) << out;
    EXPECT_EQ(out.find("not shown"), std::string::npos);
}

} // namespace
