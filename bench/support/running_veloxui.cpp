// veloxui and velox-sim running on the bench build's relocated root for the benchmarks.
#include "running_veloxui.h"

#include "ipc_msg_to_ui.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace bench
{

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Runs velox-sim and veloxui as child processes on the folder tree under root() and provides the
// measuring helpers. start() clears leftovers, starts velox-sim, sets its record through one-shot
// commands, and only then starts veloxui and points this process's message sender at its socket.
// The destructor closes the sender first, then stops veloxui before velox-sim.
fs::path root()
{
    return BENCH_ROOT;
}

bool sim_command(const fs::path &work, const std::vector<std::string> &args)
{
    std::vector<std::string> argv{BENCH_SIM_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv, (work / "velox-sim-command.log").string(), milliseconds(10000)) == 0;
}

bool RunningVeloxui::start(const std::vector<std::string> &record_fields, bool empty_card,
                           milliseconds settle)
{
    const fs::path r = root();
    fs::create_directories(work_);
    fs::create_directories(r / "tmp");
    fs::create_directories(r / "dev");
    if (empty_card) {
        fs::remove_all(r / "mnt" / "mmc");
        fs::create_directories(r / "mnt" / "mmc");
    }
    // A file left by an earlier run would end the wait below at once.
    fs::remove(r / "tmp" / "velox_recv_msg");
    std::ofstream(r / "dev" / "fb0", std::ios::trunc).flush();
    if (!sim_.start({BENCH_SIM_BINARY, "serve"}, (work_ / "velox-sim.log").string())) {
        return false;
    }
    // Waits at most 500 * 20 ms = 10 s. If the file never appears, the commands below decide
    // whether start() fails.
    for (int i = 0; i < 500 && !fs::exists(r / "tmp" / "velox_recv_msg"); ++i) {
        std::this_thread::sleep_for(milliseconds(20));
    }
    std::vector<std::string> set{"set"};
    set.insert(set.end(), record_fields.begin(), record_fields.end());
    // The reset comes first, as it could otherwise undo the fields just set.
    if (!sim({"reset"}) || !sim(set)) {
        return false;
    }
    if (!ui_.start({BENCH_VELOXUI_BINARY}, (work_ / "veloxui.log").string())) {
        return false;
    }
    IPC_MsgToUI_SetSocketPath((r / "tmp" / "velox_ui_msg").c_str());
    // A fixed wait, so settle has to cover veloxui's start-up.
    std::this_thread::sleep_for(settle);
    return true;
}

RunningVeloxui::~RunningVeloxui()
{
    IPC_MsgToUI_SenderClose();
    ui_.stop(SIGTERM, milliseconds(5000));
    sim_.stop(SIGTERM, milliseconds(5000));
}

long cpu_ticks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    std::getline(in, all);
    // The program name may itself contain spaces or brackets, so the last one marks its end.
    const std::size_t name_end = all.rfind(')');
    if (name_end == std::string::npos) {
        return 0;
    }
    // Fields from the third on: state, ..., utime (14th), stime (15th).
    std::istringstream rest(all.substr(name_end + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

long rss_kib(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // std::stol skips the leading blanks and stops at the unit.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

std::string latency_summary(std::vector<double> ms)
{
    if (ms.empty()) {
        return "nothing seen";
    }
    std::sort(ms.begin(), ms.end());
    char text[160];
    // With 40 sorted values the median is index 20 and the 90th percentile index 36. Both stay in
    // range even for one value.
    std::snprintf(text, sizeof text, "%zu events, median %.1f ms, 90th percentile %.1f ms, max %.1f ms",
                  ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    return text;
}

} // namespace bench
