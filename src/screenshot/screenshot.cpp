// Screenshot capture: snapshot of the active screen, converted in place to 24-bit RGB and
// written as PNG through drive D:, which reaches the SD card from the asset folder, then
// flushed and given its name.
#include "tav_screenshot.h"

#include "lvgl/lvgl.h"
#include "velox_config.h"

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// The graphics library's PNG encoder (LV_USE_PNG), a C function. Declared here rather than
// through lodepng.h: LVGL's copy of that header has no C-linkage block, so from C++ it would
// name a C++ function that no library defines.
extern "C" unsigned lodepng_encode24_file(const char *filename, const unsigned char *image, unsigned w,
                                          unsigned h);

namespace
{

// Captures since start; the first file is number 01.
std::int32_t s_screenshot_count = 0;

// The card's mount point. The encoder reaches it through drive D: by climbing from the
// drive's folder; renaming, removing and flushing use it as it is.
constexpr const char *CARD_DIR = VELOX_PATH("/mnt/mmc/");
constexpr const char *DRIVE_DIR = LV_FS_POSIX_PATH;
// The picture is written under its name with this ending and renamed when it is whole, so
// that a full card or a card pulled while it is written never leaves a cut PNG under the
// name of a good one.
constexpr const char *PART_SUFFIX = ".part";

std::string s_card_dir = CARD_DIR;
std::string s_drive_dir = DRIVE_DIR;
TavScreenshotCardCalls s_calls = {::fsync, std::rename};

// A descriptor closed when it goes out of scope.
class Fd
{
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const
    {
        return fd_;
    }

  private:
    int fd_;
};

// A folder path without its trailing slashes ("/" stays).
std::filesystem::path folder(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

// The card folder as drive D: reaches it, with a trailing '/': "D:/../../../../mnt/mmc/" from
// the camera's /usr/share/velox/pic/. Worked out from both folders as the system resolves
// them, so an asset folder of any depth (or behind a link) leads to the same card folder that
// the picture is renamed in.
std::string card_on_drive()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path drive = fs::weakly_canonical(folder(s_drive_dir), ec);
    if (ec) {
        drive = folder(s_drive_dir).lexically_normal();
    }
    fs::path card = fs::weakly_canonical(folder(s_card_dir), ec);
    if (ec) {
        card = folder(s_card_dir).lexically_normal();
    }
    return "D:/" + card.lexically_relative(drive).generic_string() + "/";
}

// Flushes what was written to the file at path to the card. The name is not followed if it
// is a link, and must be a regular file.
bool sync_file(const std::string &path)
{
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {
    };
    return fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
           s_calls.fsync(fd.get()) == 0;
}

// Flushes the folder's entries (a rename) to the card.
bool sync_folder(const std::string &dir)
{
    const Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && s_calls.fsync(fd.get()) == 0;
}

// Gives the finished picture its name; removes what was written when the encoder failed.
// On the card's FAT file system the data and the folder entry reach the card in no fixed
// order, so the data is flushed before the rename and the folder after it: a power cut
// leaves either no picture under the name or the whole picture. The rename replaces a link
// planted under the final name and never follows it. Returns 1 when the picture is on the
// card under its name.
int finish_file(const std::string &base, bool encoded)
{
    const std::string part = s_card_dir + base + PART_SUFFIX;
    if (encoded && sync_file(part) && s_calls.rename(part.c_str(), (s_card_dir + base).c_str()) == 0) {
        // Named, but not known to stay so after a power cut unless the folder reached the card.
        return sync_folder(s_card_dir) ? 1 : 0;
    }
    // NOLINTNEXTLINE(cert-err33-c) nothing there (no card) is fine
    std::remove(part.c_str());
    return 0;
}

} // namespace

void tav_screenshot_set_folders(const char *drive_dir, const char *card_dir)
{
    s_drive_dir = drive_dir != nullptr ? drive_dir : DRIVE_DIR;
    s_card_dir = card_dir != nullptr ? card_dir : CARD_DIR;
}

void tav_screenshot_set_card_calls(const TavScreenshotCardCalls *calls)
{
    s_calls = calls != nullptr ? *calls : TavScreenshotCardCalls{::fsync, std::rename};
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
    const int name_len = std::snprintf(file_name_buf, sizeof file_name_buf, "%sscreenshot%02d.png",
                                       card_on_drive().c_str(), static_cast<int>(s_screenshot_count));
    // A name cut by the buffer would not be the one renamed on the card: nothing is written.
    const bool name_whole = name_len > 0 && static_cast<std::size_t>(name_len) < sizeof file_name_buf;

    char base[64];
    // NOLINTNEXTLINE(cert-err33-c) the name and an int fit in 64 bytes
    std::snprintf(base, sizeof base, "screenshot%02d.png", static_cast<int>(s_screenshot_count));
    const std::string part_name = std::string(file_name_buf) + PART_SUFFIX;

    int ret = 0;
    // No display, no screen: the graphics library's snapshot asserts on a null object.
    lv_obj_t *screen = lv_disp_get_scr_act(lv_disp_get_default());
    lv_img_dsc_t *snapshot =
        screen != nullptr && name_whole ? lv_snapshot_take(screen, LV_IMG_CF_TRUE_COLOR_ALPHA) : nullptr;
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
