// Benchmarks of the running veloxui (relocated build, real clock), driven by velox-sim.
//
// Commands:
//   veloxui_bench cpu [seconds]       CPU use on the home page while recording, without and
//                                     with a speed-camera alert (default 60 s each)
//   veloxui_bench memory [minutes]    resident memory once a minute while the page is busy
//                                     (alert rebuilt every second, notices, page changes)
//   veloxui_bench latency [count]     time from a recorder event to changed screen pixels
// Do not run it while the same build's end-to-end tests run: both use the build's root.
#include "golden_png.h"
#include "running_veloxui.h"

#include "ipc_msg_to_ui.h"
#include "velox_protocol.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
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
constexpr int SCREEN_BYTES = 320 * 172 * 2;

// The recorder records in 4K with the card in, GPS, Wi-Fi and microphone on.
const std::vector<std::string> kRecording = {"sd_ready",  "1", "rec_switch", "1", "res_4k", "1",
                                             "gps_state", "2", "wifi_on",    "1", "mic_on", "1"};

bool sim(const std::vector<std::string> &args)
{
    return bench::sim_command(kWork, args);
}

// Keeps the screen as a picture in the work folder, to see what was measured.
void keep_screen(const char *name)
{
    std::ifstream in(kRoot / "dev" / "fb0", std::ios::binary);
    std::vector<char> bytes(SCREEN_BYTES);
    in.read(bytes.data(), SCREEN_BYTES);
    golden::Frame f;
    f.w = 320;
    f.h = 172;
    f.px.resize(320 * 172);
    for (std::size_t i = 0; i < f.px.size(); ++i) {
        f.px[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    const fs::path path = kWork / (std::string(name) + ".png");
    golden::write_png(path, f);
    std::printf("  the screen: %s\n", path.c_str());
}

double cpu_percent(pid_t pid, int seconds)
{
    const long hz = sysconf(_SC_CLK_TCK);
    const long before = bench::cpu_ticks(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = bench::cpu_ticks(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("  %ld ticks of %ld Hz in %.1f s\n", after - before, hz, wall);
    return 100.0 * static_cast<double>(after - before) / static_cast<double>(hz) / wall;
}

int bench_cpu(int seconds)
{
    bench::RunningVeloxui p(kWork);
    if (!p.start(kRecording, false, milliseconds(0))) {
        std::puts("the programs did not start");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(5)); // start-up and first page
    std::printf("home page, recording, no alert, %d s:\n", seconds);
    const double plain = cpu_percent(p.ui_pid(), seconds);
    std::printf("  veloxui: %.3f %% of one core (target: under 1 %%)\n", plain);
    keep_screen("cpu_no_alert");

    // A fixed speed camera ahead: limit 60, driving 120, 300 m.
    sim({"set", "edog_type", "1", "edog_value", "300", "edog_limit", "60", "edog_speed", "120"});
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::printf("home page, recording, speed-camera alert, %d s:\n", seconds);
    const double alert = cpu_percent(p.ui_pid(), seconds);
    std::printf("  veloxui: %.3f %% of one core (target: under 3 %%)\n", alert);
    keep_screen("cpu_alert");
    return p.ui_running() ? 0 : 1;
}

int bench_memory(int minutes)
{
    bench::RunningVeloxui p(kWork);
    if (!p.start(kRecording, false, milliseconds(0))) {
        std::puts("the programs did not start");
        return 1;
    }
    sim({"set", "edog_type", "1", "edog_value", "300", "edog_limit", "60", "edog_speed", "120"});
    // Busy page: the alert is rebuilt every second; every 10 s one more round of notices,
    // the app overlay and a trip to the HUD and back.
    const std::vector<std::vector<std::string>> rounds = {
        {"event", "sd-no-card"}, {"event", "sd-ok"},     {"event", "rear-cam"}, {"event", "park-mode"},
        {"event", "fatigue"},    {"event", "app-on"},    {"event", "app-off"},  {"event", "page-hud"},
        {"event", "page-home"},  {"event", "rec-start"}, {"event", "mic-off"},  {"event", "mic-on"},
    };
    std::vector<long> rss;
    const auto start = Clock::now();
    std::size_t next = 0;
    for (int minute = 0; minute <= minutes; ++minute) {
        const auto mark = start + std::chrono::minutes(minute);
        while (Clock::now() < mark) {
            sim(rounds[next % rounds.size()]);
            ++next;
            std::this_thread::sleep_for(milliseconds(10000 / static_cast<long>(rounds.size())));
        }
        rss.push_back(bench::rss_kib(p.ui_pid()));
        std::printf("minute %2d: resident %ld KiB, CPU so far %ld ticks\n", minute, rss.back(),
                    bench::cpu_ticks(p.ui_pid()));
        std::fflush(stdout);
    }
    if (rss.size() > 2) {
        std::printf("growth from minute 1 to minute %d: %ld KiB (target: none; under 8192 KiB at the end)\n",
                    minutes, rss.back() - rss[1]);
    }
    return p.ui_running() ? 0 : 1;
}

struct Region {
    int x0, y0, x1, y1; // x1, y1 excluded
};

bool region_differs(const unsigned char *screen, const std::vector<unsigned char> &before, Region r)
{
    for (int y = r.y0; y < r.y1; ++y) {
        const std::size_t from = static_cast<std::size_t>(y * 640 + r.x0 * 2);
        if (std::memcmp(screen + from, before.data() + from, static_cast<std::size_t>((r.x1 - r.x0) * 2)) !=
            0) {
            return true;
        }
    }
    return false;
}

// Waits until the screen file differs from `before` in the region; the time it took, or a
// negative value after a second.
double wait_change(const unsigned char *screen, const std::vector<unsigned char> &before, Region r,
                   Clock::time_point sent)
{
    while (Clock::now() - sent < milliseconds(1000)) {
        if (region_differs(screen, before, r)) {
            return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        }
    }
    return -1;
}

void report(const char *what, std::vector<double> ms)
{
    std::printf("%s: %s\n", what, bench::latency_summary(std::move(ms)).c_str());
}

int bench_latency(int count)
{
    bench::RunningVeloxui p(kWork);
    if (!p.start(kRecording, false, milliseconds(0))) {
        std::puts("the programs did not start");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const int fd = open((kRoot / "dev" / "fb0").c_str(), O_RDONLY);
    void *map = fd >= 0 ? mmap(nullptr, SCREEN_BYTES, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (map == MAP_FAILED) {
        std::puts("cannot map the screen file");
        return 1;
    }
    const auto *screen = static_cast<const unsigned char *>(map);

    // The microphone icon (top right, 36 pixels from the edge): the event hands the picture to
    // the main loop at once. The record follows right after, so that the one-second refresh
    // agrees with the event.
    const Region mic_icon{320 - 36 - 24, 4, 320 - 36 + 4, 32};
    const Region page_middle{0, 40, 320, 130};
    std::vector<double> mic;
    std::vector<double> pages;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const bool on = i % 2 == 1;
        std::this_thread::sleep_for(milliseconds(1200 + 37 * (i % 7)));
        std::vector<unsigned char> before(screen, screen + SCREEN_BYTES);
        const auto sent = Clock::now();
        IPC_MsgToUI_Send(on ? VELOX_EV_MIC_ON : VELOX_EV_MIC_OFF, 0, nullptr, 0);
        const double t = wait_change(screen, before, mic_icon, sent);
        t >= 0 ? mic.push_back(t) : static_cast<void>(++failures);
        sim({"set", "mic_on", on ? "1" : "0"});
    }
    // A page change: the HUD replaces the home page and back.
    for (int i = 0; i < count; ++i) {
        const bool hud = i % 2 == 0;
        std::this_thread::sleep_for(milliseconds(300 + 37 * (i % 7)));
        std::vector<unsigned char> before(screen, screen + SCREEN_BYTES);
        const auto sent = Clock::now();
        IPC_MsgToUI_Send(hud ? VELOX_EV_PAGE_HUD : VELOX_EV_PAGE_HOME, 0, nullptr, 0);
        const double t = wait_change(screen, before, page_middle, sent);
        t >= 0 ? pages.push_back(t) : static_cast<void>(++failures);
    }
    IPC_MsgToUI_SenderClose();
    munmap(map, SCREEN_BYTES);
    close(fd);
    report("microphone event to changed icon pixels", mic);
    report("page event to changed page pixels", pages);
    std::printf("events without a change within 1 s: %d (target: under 20 ms)\n", failures);
    return p.ui_running() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "cpu") {
        return bench_cpu(n > 0 ? n : 60);
    }
    if (mode == "memory") {
        return bench_memory(n > 0 ? n : 10);
    }
    if (mode == "latency") {
        return bench_latency(n > 0 ? n : 40);
    }
    std::fputs("usage: veloxui_bench cpu [seconds] | memory [minutes] | latency [count]\n", stderr);
    return 2;
}
