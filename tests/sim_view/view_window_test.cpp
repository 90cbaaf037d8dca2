// velox-sim view on a virtual X server: the window, the keys pressed in it and its title.
//
// The window shows the framebuffer at three times its size, a key pressed in it reaches the
// user interface as the camera's key, the window follows the framebuffer the key changed, and
// the title follows the commands on the queue and the status record. The test itself plays the user
// interface: it listens for keys on the message socket and redraws the framebuffer file when one is pressed.
#include "command_queue.h"
#include "fb_capture.h"
#include "ipc_msg_to_ui.h"
#include "le_codec.h"
#include "tav_shareinfo.h"
#include "tav_ui_msg_to_velox.h"
#include "test_spawn.h"
#include "velox_config.h"
#include "x_display.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

namespace fs = std::filesystem;

constexpr int kScale = 3;
constexpr int kWidth = SIM_FB_WIDTH * kScale;
constexpr int kHeight = SIM_FB_HEIGHT * kScale;
constexpr std::uint32_t kKeyEventId = 0x01010001;
constexpr std::uint16_t kKeyDown = 108;

const fs::path kFbPath = VELOX_PATH("/dev/fb0");

// A screen of RGB565 pixels; the second one differs from the first in every pixel.
std::vector<std::uint8_t> screen(bool second)
{
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(SIM_FB_WIDTH) * SIM_FB_HEIGHT * 2);
    for (int y = 0; y < SIM_FB_HEIGHT; ++y) {
        for (int x = 0; x < SIM_FB_WIDTH; ++x) {
            unsigned p =
                (x * 31 / (SIM_FB_WIDTH - 1)) << 11 | (y * 63 / (SIM_FB_HEIGHT - 1)) << 5 | ((x ^ y) & 31);
            if (second) {
                p ^= 0xFFFF;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * SIM_FB_WIDTH + x) * 2;
            raw[at] = static_cast<std::uint8_t>(p);
            raw[at + 1] = static_cast<std::uint8_t>(p >> 8);
        }
    }
    return raw;
}

// What the window must show for a screen: each pixel as a 3 x 3 square.
std::vector<std::uint32_t> shown(const std::vector<std::uint8_t> &raw)
{
    const std::vector<std::uint8_t> rgb = sim_rgb565_to_rgb888(raw.data(), SIM_FB_WIDTH * SIM_FB_HEIGHT);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t *p =
                &rgb[(static_cast<std::size_t>(y / kScale) * SIM_FB_WIDTH + x / kScale) * 3];
            out.push_back(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    }
    return out;
}

void write_fb(const std::vector<std::uint8_t> &raw)
{
    // Written in place, as the display driver writes the mapped framebuffer.
    const int fd = open(kFbPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, raw.data(), raw.size(), 0), static_cast<ssize_t>(raw.size()));
    close(fd);
}

bool wait_until(const std::function<bool()> &done, int timeout_ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::size_t differing(const std::vector<std::uint32_t> &a, const std::vector<std::uint32_t> &b)
{
    if (a.size() != b.size()) {
        return std::max(a.size(), b.size());
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

// The keys the user interface received, and the screen it draws for a pressed key.
std::mutex s_keys_mutex;
std::vector<std::pair<std::uint16_t, std::int32_t>> s_keys;

void on_record(UiMsgRecord *record)
{
    const std::uint8_t *b = record->bytes;
    if (le_get_u32(b + IPC_MSGTOUI_OFF_MSGID) != kKeyEventId) {
        return;
    }
    // The 16-byte input event: code (16 bits) at 10, value at 12.
    const std::uint8_t *ev = b + IPC_MSGTOUI_OFF_PARAM;
    const std::uint16_t code = le_get_u16(ev + 10);
    const std::int32_t value = le_get_i32(ev + 12);
    if (code == kKeyDown && value == 1) {
        write_fb(screen(true));
    }
    std::lock_guard<std::mutex> lock(s_keys_mutex);
    s_keys.emplace_back(code, value);
}

class ViewWindow : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fs::create_directories(fs::path(VELOX_PATH("/tmp")));
        fs::create_directories(kFbPath.parent_path());
        fs::remove(VELOX_PATH(TAV_SHAREINFO_FILE));
        ASSERT_EQ(fresh_command_queue(VELOX_PATH(TAV_VELOX_QUEUE_KEY_FILE)), "");
        write_fb(screen(false));
        {
            std::lock_guard<std::mutex> lock(s_keys_mutex);
            s_keys.clear();
        }
        ASSERT_EQ(IPC_MsgToUI_Init(), 0);
        IPC_MsgToUI_RegisterMsgHandler(on_record);
        ASSERT_EQ(IPC_MsgToUI_CreateThread(), 0);
    }
    void TearDown() override
    {
        if (view_ > 0) {
            kill(view_, SIGKILL);
            waitpid(view_, nullptr, 0);
            velox_test_end_group(view_);
        }
        tav_ui_msg_to_velox_deinit();
        IPC_MsgToUI_DeInit();
    }

    void start_view()
    {
        std::vector<std::string> env_text;
        std::string asan_options = "ASAN_OPTIONS=";
        for (char **e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
                asan_options = entry + ":";
            } else if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0) {
                env_text.push_back(entry);
            }
        }
        env_text.push_back("DISPLAY=" + x_.name());
        env_text.push_back("SDL_VIDEODRIVER=x11");
        // In sanitizer builds: SDL's video driver loads system libraries (D-Bus, X11) that
        // keep allocations until exit and are unloaded again by SDL_Quit, so their leak
        // reports name no library a suppression could match. The window's own parts are
        // leak-checked in sim_view_parts_tests; every other check stays on here.
        env_text.push_back(asan_options + "detect_leaks=0");
        std::vector<char *> env;
        for (auto &e : env_text) {
            env.push_back(e.data());
        }
        env.push_back(nullptr);
        const std::string out = std::string(TEST_WORK_DIR) + "/view.out";
        fs::create_directories(TEST_WORK_DIR);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char *argv[] = {const_cast<char *>(VELOX_SIM_BINARY), const_cast<char *>("view"), nullptr};
        ASSERT_EQ(velox_test_spawn(&view_, VELOX_SIM_BINARY, &actions, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // The window of velox-sim view once it is mapped and of its full size: only then does
    // reading it give what it draws. Looked up anew each time, as the window a program
    // shows first may be replaced by another of the same title.
    XWindowId view_window()
    {
        const XWindowId w = x_.find_window("velox-sim view");
        return w != 0 && x_.viewable(w, kWidth, kHeight) ? w : 0;
    }

    // Waits until the window shows the screen; on failure says how many pixels differ.
    void expect_picture(const std::vector<std::uint8_t> &raw, const char *what)
    {
        const std::vector<std::uint32_t> want = shown(raw);
        std::vector<std::uint32_t> got;
        const bool same = wait_until(
            [&] {
                const XWindowId w = view_window();
                got = w != 0 ? x_.picture(w, kWidth, kHeight) : std::vector<std::uint32_t>{};
                return got == want;
            },
            10000);
        EXPECT_TRUE(same) << what << ": " << differing(got, want) << " of " << want.size()
                          << " pixels differ";
    }

    XDisplay x_;
    pid_t view_ = -1;
};

TEST_F(ViewWindow, ShowsTheFramebufferSendsKeysAndNamesTheStateInItsTitle)
{
    ASSERT_TRUE(x_.ok()) << "cannot start Xvfb";
    start_view();
    XWindowId w = 0;
    ASSERT_TRUE(wait_until([&] { return (w = view_window()) != 0; }, 20000))
        << "no window titled velox-sim view shown at its full size";
    expect_picture(screen(false), "framebuffer before the key");

    // A key pressed in the window reaches the user interface as Down, press then release,
    // and the screen it draws for it appears in the window.
    x_.press_key(w, XK_Down);
    ASSERT_TRUE(wait_until(
        [] {
            std::lock_guard<std::mutex> lock(s_keys_mutex);
            return s_keys.size() >= 2;
        },
        10000));
    {
        std::lock_guard<std::mutex> lock(s_keys_mutex);
        const std::vector<std::pair<std::uint16_t, std::int32_t>> want = {{kKeyDown, 1}, {kKeyDown, 0}};
        EXPECT_EQ(s_keys, want);
    }
    expect_picture(screen(true), "framebuffer after the key");
    w = view_window();
    ASSERT_NE(w, 0u);

    // The title: the page the user interface announced, the recorder's recording switch,
    // the last command.
    ASSERT_TRUE(wait_until([] { return fs::exists(VELOX_PATH(TAV_VELOX_QUEUE_KEY_FILE)); }, 10000));
    ASSERT_EQ(tav_ui_msg_to_velox_init(), 0);
    const char cmd[] = "ui_mode 8";
    ASSERT_EQ(tav_ui_msg_to_velox_sendmsg(0x03010001, 0, 0, cmd, sizeof cmd, 0), 0);
    {
        std::fstream record(VELOX_PATH(TAV_SHAREINFO_FILE), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(record.is_open());
        std::uint8_t on[4] = {};
        tav_rec_put_i32(on, 0, 1);
        record.seekp(static_cast<std::streamoff>(TAV_OFF_REC_SWITCH));
        record.write(reinterpret_cast<const char *>(on), sizeof on);
    }
    const std::string want_title = "velox-sim view | page: hud | recording | last command: ui_mode 8";
    EXPECT_TRUE(wait_until([&] { return x_.title(w) == want_title; }, 10000)) << x_.title(w);

    // Esc closes the window and ends velox-sim.
    x_.press_key(w, XK_Escape);
    int status = -1;
    ASSERT_TRUE(wait_until([&] { return waitpid(view_, &status, WNOHANG) == view_; }, 10000));
    view_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
