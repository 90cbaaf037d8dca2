// Benchmarks of the HUD and the Home key on the running veloxui (relocated build, real clock),
// driven by velox-sim, with events and keys sent straight to veloxui's message socket.
//
// Commands:
//   hud_bench latency [count]      HUD page event to the HUD's pixels on the screen file
//   hud_bench screenshot [count]   Home key event to the closed PNG file on the card
//   hud_bench cpu [seconds]        veloxui's CPU on the HUD page
// Do not run it while the same build's end-to-end tests run: both use the build's root.
#include "running_veloxui.h"

#include "ipc_msg_to_ui.h"
#include "le_codec.h"
#include "velox_protocol.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const fs::path kRoot = bench::root();
const fs::path kWork = BENCH_WORK_DIR;
constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 172;
constexpr std::size_t SCREEN_BYTES = SCREEN_W * SCREEN_H * 2;
constexpr std::uint16_t HUD_BG = 0x0861;

// Recording with the card in; the card folder starts empty, so the screenshots count from 01.
bool start(bench::RunningVeloxui &p)
{
    return p.start({"sd_ready", "1", "rec_switch", "1"}, true, std::chrono::seconds(3));
}

// The screen file, mapped for reading.
class Screen
{
  public:
    Screen()
    {
        fd_ = open((kRoot / "dev" / "fb0").c_str(), O_RDONLY | O_CLOEXEC);
        void *map = fd_ >= 0 ? mmap(nullptr, SCREEN_BYTES, PROT_READ, MAP_SHARED, fd_, 0) : MAP_FAILED;
        px_ = map != MAP_FAILED ? static_cast<const std::uint8_t *>(map) : nullptr;
    }
    ~Screen()
    {
        if (px_ != nullptr) {
            munmap(const_cast<std::uint8_t *>(px_), SCREEN_BYTES);
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    bool ok() const
    {
        return px_ != nullptr;
    }
    std::uint16_t at(int x, int y) const
    {
        return le_get_u16(px_ + (static_cast<std::size_t>(y) * SCREEN_W + static_cast<std::size_t>(x)) * 2);
    }
    // The HUD is up: its background in the four corners and in the middle of each side.
    bool shows_hud() const
    {
        const int xs[] = {1, SCREEN_W / 2, SCREEN_W - 2};
        const int ys[] = {1, SCREEN_H - 2};
        for (int x : xs) {
            for (int y : ys) {
                if (at(x, y) != HUD_BG) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    int fd_ = -1;
    const std::uint8_t *px_ = nullptr;
};

void report(const char *what, std::vector<double> ms, int failures, const char *target)
{
    std::printf("%s: %s; %d without a result within 2 s (target: %s)\n", what,
                bench::latency_summary(std::move(ms)).c_str(), failures, target);
}

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

template <typename Pred>
bool wait_for(Pred done, milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
    }
    return true;
}

int bench_latency(int count)
{
    bench::RunningVeloxui p(kWork);
    if (!start(p)) {
        std::puts("the programs did not start");
        return 1;
    }
    const Screen screen; // once veloxui has sized the screen file
    if (!screen.ok()) {
        std::puts("cannot map the screen file");
        return 1;
    }
    std::vector<double> ms;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(milliseconds(300 + 37 * (i % 7)));
        const auto sent = Clock::now();
        IPC_MsgToUI_Send(VELOX_EV_PAGE_HUD, 0, nullptr, 0);
        if (wait_for([&] { return screen.shows_hud(); }, milliseconds(2000))) {
            ms.push_back(ms_since(sent));
        } else {
            ++failures;
        }
        std::this_thread::sleep_for(milliseconds(300));
        IPC_MsgToUI_Send(VELOX_EV_PAGE_HOME, 0, nullptr, 0);
        wait_for([&] { return screen.at(1, 1) != HUD_BG; }, milliseconds(2000));
    }
    char what[64];
    // NOLINTNEXTLINE(cert-err33-c) the text fits
    snprintf(what, sizeof what, "page event 0x%08X to the HUD's pixels",
             static_cast<unsigned>(VELOX_EV_PAGE_HUD));
    report(what, ms, failures, "under 20 ms");
    return p.ui_running() ? 0 : 1;
}

int bench_screenshot(int count)
{
    bench::RunningVeloxui p(kWork);
    if (!start(p)) {
        std::puts("the programs did not start");
        return 1;
    }
    IPC_MsgToUI_Send(VELOX_EV_PAGE_HUD, 0, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, (kRoot / "mnt" / "mmc").c_str(), IN_CLOSE_WRITE) < 0) {
        std::puts("cannot watch the card folder");
        return 1;
    }
    std::uint8_t event[VELOX_INPUT_EVENT_SIZE] = {};
    velox_input_event_encode(event, {0, 0, VELOX_INPUT_EV_KEY, VELOX_KEY_HOME, VELOX_KEY_PRESS});
    std::vector<double> ms;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(milliseconds(300 + 37 * (i % 7)));
        const auto sent = Clock::now();
        IPC_MsgToUI_Send(VELOX_KEY_EVENT_ID, 0, event, sizeof event);
        pollfd pfd{watch, POLLIN, 0};
        if (poll(&pfd, 1, 2000) == 1) {
            ms.push_back(ms_since(sent));
            alignas(inotify_event) char buf[4096];
            while (read(watch, buf, sizeof buf) > 0) {
            }
        } else {
            ++failures;
        }
    }
    close(watch);
    report("Home key event to the closed PNG on the card", ms, failures, "under 30 ms");
    return p.ui_running() ? 0 : 1;
}

int bench_cpu(int seconds)
{
    bench::RunningVeloxui p(kWork);
    if (!start(p)) {
        std::puts("the programs did not start");
        return 1;
    }
    IPC_MsgToUI_Send(VELOX_EV_PAGE_HUD, 0, nullptr, 0);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long hz = sysconf(_SC_CLK_TCK);
    const long before = bench::cpu_ticks(p.ui_pid());
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long ticks = bench::cpu_ticks(p.ui_pid()) - before;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("HUD page, %.1f s: %ld ticks of %ld Hz, veloxui %.3f %% of one core (target: under 1 %%)\n",
                wall, ticks, hz, 100.0 * static_cast<double>(ticks) / static_cast<double>(hz) / wall);
    return p.ui_running() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "latency") {
        return bench_latency(n > 0 ? n : 40);
    }
    if (mode == "screenshot") {
        return bench_screenshot(n > 0 ? n : 40);
    }
    if (mode == "cpu") {
        return bench_cpu(n > 0 ? n : 60);
    }
    std::fputs("usage: hud_bench latency [count] | screenshot [count] | cpu [seconds]\n", stderr);
    return 2;
}
