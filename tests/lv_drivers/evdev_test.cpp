// The event-device pointer: absolute and relative motion, touch and left button, missing devices.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "le_codec.h"
#include "lv_drivers/indev/evdev.h"

namespace fs = std::filesystem;

namespace
{

input_event ev(uint16_t type, uint16_t code, int32_t value)
{
    input_event e;
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

std::vector<uint8_t> records(std::initializer_list<input_event> events)
{
    std::vector<uint8_t> out;
    for (const input_event &e : events) {
        const auto *p = reinterpret_cast<const uint8_t *>(&e);
        out.insert(out.end(), p, p + sizeof(e));
    }
    return out;
}

class Evdev : public ::testing::Test
{
  protected:
    fs::path dir =
        fs::path(LV_DRIVERS_TEST_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    lv_indev_drv_t drv{};

    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        lv_indev_drv_init(&drv);
        drv.type = LV_INDEV_TYPE_POINTER;
    }

    void TearDown() override
    {
        evdev_set_file(nullptr);
    }

    lv_indev_data_t read()
    {
        lv_indev_data_t data{};
        data.state = LV_INDEV_STATE_PRESSED; // must be overwritten
        evdev_read(&drv, &data);
        return data;
    }

    bool use(const fs::path &p)
    {
        std::string name = p.string();
        return evdev_set_file(name.data());
    }
};

TEST_F(Evdev, MissingDeviceReadsReleased)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(use(dir / "event9"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    const lv_indev_data_t d = read();
    EXPECT_EQ(d.state, LV_INDEV_STATE_RELEASED);
    EXPECT_EQ(d.point.x, 0);
    EXPECT_EQ(d.point.y, 0);
}

TEST_F(Evdev, ConfiguredPathMissingReadsReleased)
{
    if (fs::exists(EVDEV_NAME)) {
        GTEST_SKIP() << EVDEV_NAME << " exists in this build root";
    }
    testing::internal::CaptureStdout();
    evdev_init();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(read().state, LV_INDEV_STATE_RELEASED);
}

TEST_F(Evdev, TouchWithAbsolutePositions)
{
    const fs::path file = dir / "touch";
    std::ofstream(file, std::ios::binary) << "";
    ASSERT_TRUE(use(file));
    auto append = [&](std::initializer_list<input_event> events) {
        const std::vector<uint8_t> b = records(events);
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    EXPECT_EQ(read().state, LV_INDEV_STATE_RELEASED);

    append(
        {ev(EV_ABS, ABS_X, 100), ev(EV_ABS, ABS_Y, 50), ev(EV_KEY, BTN_TOUCH, 1), ev(EV_SYN, SYN_REPORT, 0)});
    lv_indev_data_t d = read();
    EXPECT_EQ(d.state, LV_INDEV_STATE_PRESSED);
    EXPECT_EQ(d.point.x, 100);
    EXPECT_EQ(d.point.y, 50);

    // Nothing new: the last state holds.
    d = read();
    EXPECT_EQ(d.state, LV_INDEV_STATE_PRESSED);

    append({ev(EV_ABS, ABS_MT_POSITION_X, 120), ev(EV_KEY, BTN_TOUCH, 0), ev(EV_SYN, SYN_REPORT, 0)});
    d = read();
    EXPECT_EQ(d.state, LV_INDEV_STATE_RELEASED);
    EXPECT_EQ(d.point.x, 120);
    EXPECT_EQ(d.point.y, 50);
}

TEST_F(Evdev, MouseWithRelativeMotionThroughAPipe)
{
    const fs::path fifo = dir / "mouse";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    ASSERT_TRUE(use(fifo)); // a non-blocking reader opens without a writer
    const int wfd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(wfd, 0) << std::strerror(errno);

    const std::vector<uint8_t> b = records({ev(EV_REL, REL_X, 5), ev(EV_REL, REL_Y, 7), ev(EV_REL, REL_X, 5),
                                            ev(EV_KEY, BTN_LEFT, 1), ev(EV_SYN, SYN_REPORT, 0)});
    // The last record arrives in two pieces: the press only counts once it is whole.
    const size_t cut = b.size() - sizeof(input_event) - 5;
    ASSERT_EQ(write(wfd, b.data(), cut), static_cast<ssize_t>(cut));
    lv_indev_data_t d = read();
    EXPECT_EQ(d.point.x, 10);
    EXPECT_EQ(d.point.y, 7);
    EXPECT_EQ(d.state, LV_INDEV_STATE_RELEASED);
    ASSERT_EQ(write(wfd, b.data() + cut, b.size() - cut), static_cast<ssize_t>(b.size() - cut));
    d = read();
    EXPECT_EQ(d.state, LV_INDEV_STATE_PRESSED);

    // Motion below zero stays on the screen.
    const std::vector<uint8_t> left = records({ev(EV_REL, REL_X, -50), ev(EV_KEY, BTN_LEFT, 0)});
    ASSERT_EQ(write(wfd, left.data(), left.size()), static_cast<ssize_t>(left.size()));
    d = read();
    EXPECT_EQ(d.point.x, 0);
    EXPECT_EQ(d.state, LV_INDEV_STATE_RELEASED);
    close(wfd);
}

// The device's records by their bytes, as the kernel writes them: two time words of the
// C long, then type, code and value. On the camera's 32-bit board that is the 16-byte
// record with type at 8, code at 10 and value at 12 (the layout the recorder forwards in
// its key events); on a 64-bit host it is 24 bytes. Sizes and offsets are numbers here, so
// a driver that read another shape (say a 64-bit time on the board) would decode garbage.
TEST_F(Evdev, DecodesTheDevicesRecordsByTheirByteLayout)
{
    struct Layout {
        std::size_t size, type, code, value;
    };
    const Layout layout = sizeof(long) == 4 ? Layout{16, 8, 10, 12} : Layout{24, 16, 18, 20};
    auto record = [&](uint16_t type, uint16_t code, int32_t value) {
        std::vector<uint8_t> r(layout.size, 0xA5); // a time that is not zero
        le_put_u16(r.data() + layout.type, type);
        le_put_u16(r.data() + layout.code, code);
        le_put_i32(r.data() + layout.value, value);
        return r;
    };
    std::vector<uint8_t> bytes;
    for (const auto &r : {record(EV_ABS, ABS_X, 300), record(EV_ABS, ABS_Y, 0x10005),
                          record(EV_KEY, BTN_TOUCH, 1), record(EV_REL, REL_Y, -0x10000)}) {
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    const fs::path file = dir / "board";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(use(file));
    drv.disp = nullptr; // no display: no clamping to a screen size
    const lv_indev_data_t d = read();
    EXPECT_EQ(d.state, LV_INDEV_STATE_PRESSED);
    EXPECT_EQ(d.point.x, 300);
    EXPECT_EQ(d.point.y, 5) << "the value is a signed 32-bit word: 0x10005 - 0x10000";
}

} // namespace
