// veloxui and velox-sim running on the bench build's relocated root, and what the benchmarks of
// the running program read from them (CPU ticks, resident memory, latency summaries).
#ifndef BENCH_RUNNING_VELOXUI_H
#define BENCH_RUNNING_VELOXUI_H

#include "child_process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench
{

// The build's relocated root (the same for every benchmark of one build).
std::filesystem::path root();

// Runs one velox-sim command (e.g. {"set", "mic_on", "1"}) to its end; true when it succeeded.
// Its output goes to velox-sim-command.log in the work folder.
bool sim_command(const std::filesystem::path &work, const std::vector<std::string> &args);

// velox-sim serving the queue and veloxui on the root's screen file, for the life of the object.
// Events and keys sent with IPC_MsgToUI_Send go to this veloxui's message socket.
class RunningVeloxui
{
  public:
    explicit RunningVeloxui(std::filesystem::path work) : work_(std::move(work)) {}
    ~RunningVeloxui();
    RunningVeloxui(const RunningVeloxui &) = delete;
    RunningVeloxui &operator=(const RunningVeloxui &) = delete;

    // Starts both on a fresh record holding record_fields (velox-sim "set" pairs); with
    // empty_card the card folder starts empty. Waits settle after veloxui started.
    bool start(const std::vector<std::string> &record_fields, bool empty_card,
               std::chrono::milliseconds settle);
    bool sim(const std::vector<std::string> &args) const
    {
        return sim_command(work_, args);
    }
    pid_t ui_pid() const
    {
        return ui_.pid();
    }
    bool ui_running()
    {
        return ui_.running();
    }

  private:
    std::filesystem::path work_;
    ChildProcess sim_;
    ChildProcess ui_;
};

// User plus system CPU ticks of a process so far (from /proc/<pid>/stat).
long cpu_ticks(pid_t pid);
// Resident memory of a process in KiB, or -1.
long rss_kib(pid_t pid);
// "N events, median X ms, 90th percentile Y ms, max Z ms", or "nothing seen".
std::string latency_summary(std::vector<double> ms);

} // namespace bench

#endif
