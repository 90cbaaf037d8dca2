// Screenshot capture: the exact pixel conversion, the numbered file names, and the result line,
// with drive D: a test drive whose "/../../../../mnt/mmc/" is a card folder of this test.
#include "tav_screenshot.h"

#include "folder_drive.h"
#include "lvgl_test_support.h"
#include "stdout_capture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct PixelCase {
    uint16_t rgb565;
    std::array<uint8_t, 3> rgb;
};

TEST(ScreenshotPixels, ChannelBitsMoveToTheTopWithoutReplication)
{
    const PixelCase cases[] = {
        {0xF800, {0xF8, 0x00, 0x00}}, {0x07E0, {0x00, 0xFC, 0x00}}, {0x001F, {0x00, 0x00, 0xF8}},
        {0xFFFF, {0xF8, 0xFC, 0xF8}}, {0x0000, {0x00, 0x00, 0x00}}, {0x0861, {0x08, 0x0C, 0x08}},
        {0x8000, {0x80, 0x00, 0x00}}, {0x18C6, {0x18, 0x18, 0x30}}, {0x0821, {0x08, 0x04, 0x08}},
    };
    // All cases in one buffer, each with a different alpha, converted in one call.
    std::vector<uint8_t> data;
    for (const PixelCase &c : cases) {
        data.push_back(static_cast<uint8_t>(c.rgb565 & 0xFF));
        data.push_back(static_cast<uint8_t>(c.rgb565 >> 8));
        data.push_back(static_cast<uint8_t>(data.size() * 7));
    }
    tav_screenshot_rgb565a_to_rgb888(data.data(), static_cast<uint32_t>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); i++) {
        const std::array<uint8_t, 3> got = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2]};
        EXPECT_EQ(got, cases[i].rgb) << std::hex << cases[i].rgb565;
    }
}

class Screenshot : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        work_ = fs::path(TEST_WORK_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work_);
        fs::create_directories(work_ / "usr/share/velox/pic");
        fs::create_directories(card());
        test_drive::install('D', work_ / "usr/share/velox/pic", work_);
        tav_screenshot_set_folders((work_ / "usr/share/velox/pic/").c_str(), (card().string() + "/").c_str());
    }
    void TearDown() override
    {
        test_drive::faults() = {};
        tav_screenshot_set_card_calls(nullptr);
        tav_screenshot_set_folders(nullptr, nullptr);
        test_drive::uninstall();
    }

    fs::path card() const
    {
        return work_ / "mnt/mmc";
    }

    struct Result {
        int number;
        std::string name;
        int ret;
    };
    // One capture and its result line, whose file name starts with the card folder as drive
    // D: reaches it.
    static Result capture(const std::string &card_on_drive = "D:/../../../../mnt/mmc/")
    {
        StdoutCapture out;
        tav_screenshot_capture();
        const std::string line = out.take();
        const std::string head = " screenshot_capture file_name_buf = " + card_on_drive + "screenshot";
        const size_t digits_end = line.find(".png  ret = ");
        const std::string tail = line.size() > 3 ? line.substr(line.size() - 3) : "";
        if (line.rfind(head, 0) != 0 || digits_end == std::string::npos || tail != " \r\n" ||
            line.size() != digits_end + std::string(".png  ret = 1 \r\n").size()) {
            ADD_FAILURE() << "result line: " << line;
            return {-1, "", -1};
        }
        const std::string digits = line.substr(head.size(), digits_end - head.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            ADD_FAILURE() << "result line: " << line;
            return {-1, "", -1};
        }
        const char ret = line[digits_end + std::string(".png  ret = ").size()];
        if (ret != '0' && ret != '1') {
            ADD_FAILURE() << "result line: " << line;
            return {-1, "", -1};
        }
        return {std::stoi(digits), "screenshot" + digits + ".png", ret - '0'};
    }

    fs::path work_;
};

// Reads a PNG as 8-bit RGB.
std::vector<uint8_t> read_png_rgb(const fs::path &path, uint32_t &w, uint32_t &h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << "not a PNG: " << path;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    w = image.width;
    h = image.height;
    return pixels;
}

TEST_F(Screenshot, TheFileHoldsTheScreenPixelForPixel)
{
    lvgl_test::MemDisplay display;
    lv_obj_t *scr = display.screen();
    lv_obj_set_style_bg_color(scr, lv_color_hex(0x0C0C08), 0);
    lv_obj_t *box = lv_obj_create(scr);
    lv_obj_set_pos(box, 20, 30);
    lv_obj_set_size(box, 120, 60);
    lv_obj_set_style_bg_color(box, lv_color_hex(0xFF0000), 0);
    lv_obj_t *label = lv_label_create(scr);
    lv_label_set_text(label, "12:34");
    lv_obj_align(label, LV_ALIGN_BOTTOM_RIGHT, -10, -10);
    display.refresh();

    const Result r = capture();
    EXPECT_EQ(r.ret, 1);
    uint32_t w = 0;
    uint32_t h = 0;
    const std::vector<uint8_t> rgb = read_png_rgb(card() / r.name, w, h);
    ASSERT_EQ(w, 320u);
    ASSERT_EQ(h, 172u);
    long wrong = 0;
    for (int y = 0; y < 172; y++) {
        for (int x = 0; x < 320; x++) {
            const uint16_t v = display.pixel(x, y);
            const uint8_t *p = &rgb[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 3];
            const bool same =
                p[0] == ((v >> 11) << 3) && p[1] == (((v >> 5) & 0x3F) << 2) && p[2] == ((v & 0x1F) << 3);
            wrong += same ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    lv_obj_del(box);
    lv_obj_del(label);
}

TEST_F(Screenshot, NamesCountUpAcrossFailuresWithTwoDigitsAtLeast)
{
    lvgl_test::MemDisplay display;
    // No card: every capture fails, and still takes the next number.
    test_drive::faults().open = LV_FS_RES_NOT_EX;
    Result r = capture();
    EXPECT_EQ(r.ret, 0);
    const int first = r.number;
    if (first < 10) {
        EXPECT_EQ(r.name, "screenshot0" + std::to_string(first) + ".png");
    }
    while (r.number < 98) {
        const int before = r.number;
        r = capture();
        ASSERT_EQ(r.number, before + 1);
        EXPECT_EQ(r.ret, 0);
    }
    EXPECT_EQ(capture().name, "screenshot99.png");
    EXPECT_EQ(capture().name, "screenshot100.png");
    test_drive::faults() = {};
    r = capture();
    EXPECT_EQ(r.name, "screenshot101.png");
    EXPECT_EQ(r.ret, 1);
    EXPECT_TRUE(fs::exists(card() / "screenshot101.png"));
}

TEST_F(Screenshot, AnExistingFileOfTheSameNameIsReplaced)
{
    lvgl_test::MemDisplay display;
    display.refresh();
    const Result first = capture();
    const std::string next = "screenshot" + std::string(first.number + 1 < 10 ? "0" : "") +
                             std::to_string(first.number + 1) + ".png";
    std::ofstream(card() / next, std::ios::binary) << std::string(400000, 'x');
    const Result second = capture();
    ASSERT_EQ(second.name, next);
    EXPECT_EQ(second.ret, 1);
    EXPECT_EQ(fs::file_size(card() / next), fs::file_size(card() / first.name));
    uint32_t w = 0;
    uint32_t h = 0;
    read_png_rgb(card() / next, w, h);
    EXPECT_EQ(w, 320u);
}

TEST_F(Screenshot, WithoutADisplayTheCaptureFails)
{
    ASSERT_EQ(lv_disp_get_default(), nullptr);
    const Result r = capture();
    EXPECT_EQ(r.ret, 0);
    EXPECT_TRUE(fs::is_empty(card()));
}

} // namespace

namespace
{

// A card with room for only a few bytes: the write that goes past them fails with EFBIG
// (SIGXFSZ ignored), as a full card's fails with ENOSPC, after part of the file was written.
class SmallCard
{
  public:
    explicit SmallCard(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SmallCard()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    SmallCard(const SmallCard &) = delete;
    SmallCard &operator=(const SmallCard &) = delete;

  private:
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
};

constexpr rlim_t kSmallCard = 256;

std::vector<std::string> card_files(const fs::path &card)
{
    std::vector<std::string> names;
    if (fs::exists(card)) {
        for (const auto &entry : fs::directory_iterator(card)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

} // namespace

TEST_F(Screenshot, AFullCardFailsTheCaptureAndLeavesNoPicture)
{
    lvgl_test::MemDisplay display;
    display.refresh();
    Result r{};
    {
        // Room for the result line on standard output (a file here too), not for the picture.
        const SmallCard card_full(kSmallCard);
        r = capture();
    }
    EXPECT_EQ(r.ret, 0);
    EXPECT_EQ(card_files(card()), std::vector<std::string>{}) << "no cut PNG under any name";
    EXPECT_EQ(test_drive::open_files(), 0);

    // Room again: the next capture is saved whole.
    r = capture();
    EXPECT_EQ(r.ret, 1);
    EXPECT_EQ(card_files(card()), std::vector<std::string>{r.name});
    EXPECT_GT(fs::file_size(card() / r.name), kSmallCard) << "the picture did not fit the small card";
}

TEST_F(Screenshot, ACardPulledDuringTheCaptureIsAFailure)
{
    lvgl_test::MemDisplay display;
    display.refresh();
    // The card goes away after the file was opened on it, before its bytes are written.
    test_drive::faults().before_write = [this] { fs::remove_all(card()); };
    const Result r = capture();
    test_drive::faults() = {};
    EXPECT_EQ(r.ret, 0) << "a picture that is not on the card is not saved";
    EXPECT_FALSE(fs::exists(card()));

    // The card comes back: the capture after it is saved.
    fs::create_directories(card());
    const Result next = capture();
    EXPECT_EQ(next.ret, 1);
    EXPECT_EQ(card_files(card()), std::vector<std::string>{next.name});
}

namespace
{

// What the capture asked of the card, in order: "fsync PATH" (the path of the flushed
// descriptor as the system names it) and "rename FROM TO".
std::vector<std::string> g_card_calls;

std::string fd_path(int fd)
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

int recording_fsync(int fd)
{
    g_card_calls.push_back("fsync " + fd_path(fd));
    return ::fsync(fd);
}

int recording_rename(const char *from, const char *to)
{
    g_card_calls.push_back(std::string("rename ") + from + " " + to);
    return std::rename(from, to);
}

bool is_folder(int fd)
{
    struct stat st {
    };
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

int failing_fsync_of_file(int fd)
{
    if (is_folder(fd)) {
        return ::fsync(fd);
    }
    errno = EIO;
    return -1;
}

int failing_fsync_of_folder(int fd)
{
    if (!is_folder(fd)) {
        return ::fsync(fd);
    }
    errno = EIO;
    return -1;
}

struct FlushFailure {
    const char *what;
    int (*fsync)(int fd);
    bool named; // the picture is left under its name
};

} // namespace

// On the card's FAT file system data and folder entries reach the card in no fixed order: the
// picture's bytes are flushed before it gets its name, and the folder after, so a power cut
// never leaves an empty or cut PNG under the name.
TEST_F(Screenshot, TheDataReachesTheCardBeforeItsNameAndTheNameAfterIt)
{
    lvgl_test::MemDisplay display;
    display.refresh();
    const TavScreenshotCardCalls recording = {recording_fsync, recording_rename};
    tav_screenshot_set_card_calls(&recording);
    g_card_calls.clear();
    const Result r = capture();
    EXPECT_EQ(r.ret, 1);
    const std::string dir = fs::canonical(card()).string();
    const std::string named = card().string() + "/" + r.name;
    EXPECT_EQ(g_card_calls, (std::vector<std::string>{"fsync " + dir + "/" + r.name + ".part",
                                                      "rename " + named + ".part " + named, "fsync " + dir}));

    // A flush that fails is a failed capture: the card holds no picture that may not be whole.
    const FlushFailure failures[] = {
        {"the file's flush fails", failing_fsync_of_file, false},
        {"the folder's flush fails", failing_fsync_of_folder, true},
    };
    for (const FlushFailure &f : failures) {
        SCOPED_TRACE(f.what);
        fs::remove_all(card());
        fs::create_directories(card());
        const TavScreenshotCardCalls failing = {f.fsync, std::rename};
        tav_screenshot_set_card_calls(&failing);
        const Result failed = capture();
        EXPECT_EQ(failed.ret, 0);
        EXPECT_EQ(card_files(card()),
                  f.named ? std::vector<std::string>{failed.name} : std::vector<std::string>{});
    }
}

struct DriveDepth {
    const char *drive;         // the folder of drive D: under the test's root
    const char *card_on_drive; // the card folder as the drive reaches it
};

// The picture is written through drive D: and renamed on the card's mount point: both name
// the same folder whatever the depth of the asset folder.
TEST_F(Screenshot, TheCardIsReachedFromAnAssetFolderOfAnyDepth)
{
    lvgl_test::MemDisplay display;
    display.refresh();
    fs::create_directories(work_ / "deep/a/b");
    fs::create_directory_symlink(work_ / "deep/a/b", work_ / "linked");
    const DriveDepth cases[] = {
        {"pic", "D:/../mnt/mmc/"},
        {"usr/share/velox/pic", "D:/../../../../mnt/mmc/"},
        {"deep/a/b/c/d/pic", "D:/../../../../../../mnt/mmc/"},
        {"linked/pic", "D:/../../../../mnt/mmc/"}, // deep/a/b/pic, where the drive's ".." leads
    };
    for (const DriveDepth &c : cases) {
        SCOPED_TRACE(c.drive);
        const fs::path drive = work_ / c.drive;
        fs::create_directories(drive);
        test_drive::uninstall();
        test_drive::install('D', drive, work_);
        tav_screenshot_set_folders((drive.string() + "/").c_str(), (card().string() + "/").c_str());
        const Result r = capture(c.card_on_drive);
        EXPECT_EQ(r.ret, 1);
        EXPECT_EQ(card_files(card()), std::vector<std::string>{r.name}) << "no .part file left";
        fs::remove(card() / r.name);
    }
}
