// Wall time of one `tavset get` and one `tavset set` (process start, store open, the call
// and, for set, the synced commit) and of one in-process Tav_Settings_GetAndCompStr, on the
// build's relocated store filled to 1000 settings.
//
// Each figure is the median of repeated runs.
#include "tav_settings.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace
{

constexpr int kSettings = 1000;
constexpr int kRepetitions = 15;

std::string key_of(int i)
{
    char key[32];
    std::snprintf(key, sizeof key, "Bench.Key%04d", i);
    return key;
}

// Fills the store to kSettings settings besides the defaults.
bool fill_store()
{
    if (Tav_Settings_Start(0) != 0) {
        return false;
    }
    for (int i = 0; i < kSettings; ++i) {
        const std::string key = key_of(i);
        if (Tav_Settings_GetAndCompStr(key.c_str(), "value") != 0 &&
            Tav_Settings_Set(key.c_str(), "value") != 0) {
            return false;
        }
    }
    return Tav_Settings_Stop(0) == 0;
}

// Runs one program to its end with its output thrown away.
bool run(const char *path, std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, path, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ProcessStartBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        if (!run("/bin/true", {"true"})) {
            state.SkipWithError("/bin/true failed");
            break;
        }
    }
}

// tavset printing its usage: the program's start without the store.
void BM_TavsetUsage(benchmark::State &state)
{
    for (auto _ : state) {
        if (!run(TAVSET_PATH, {"tavset"})) {
            state.SkipWithError("tavset failed");
            break;
        }
    }
}

void BM_TavsetGet(benchmark::State &state)
{
    for (auto _ : state) {
        if (!run(TAVSET_PATH, {"tavset", "get", key_of(kSettings / 2)})) {
            state.SkipWithError("tavset get failed");
            break;
        }
    }
}

void BM_TavsetSet(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        if (!run(TAVSET_PATH,
                 {"tavset", "set", key_of(kSettings / 2), "value" + std::to_string(round++ % 2)})) {
            state.SkipWithError("tavset set failed");
            break;
        }
    }
}

// The store's share of one `tavset get`: open, read, close.
void BM_StartGetKeysStop(benchmark::State &state)
{
    const std::string key = key_of(kSettings / 2);
    char value[1024];
    for (auto _ : state) {
        Tav_Settings_Start(0);
        benchmark::DoNotOptimize(Tav_Settings_GetKeys(key.c_str(), value, sizeof value));
        Tav_Settings_Stop(0);
    }
}

void BM_GetAndCompStr(benchmark::State &state)
{
    Tav_Settings_Start(0);
    const std::string key = key_of(kSettings / 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tav_Settings_GetAndCompStr(key.c_str(), "value"));
    }
    Tav_Settings_Stop(0);
}

} // namespace

BENCHMARK(BM_ProcessStartBaseline)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TavsetUsage)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TavsetGet)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TavsetSet)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartGetKeysStop)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GetAndCompStr)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (!fill_store()) {
        std::fprintf(stderr, "bench_settings: cannot fill the settings store\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
