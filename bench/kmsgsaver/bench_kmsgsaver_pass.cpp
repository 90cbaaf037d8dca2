// Time of one save pass of the kernel log saver moving a full 6144-byte
// buffer to the card, and of the card test that every pass starts with.
//
// The kernel log is a FIFO filled before each pass; "df" is a small script
// that lists an mmcblk device; the card is a folder of the build tree.
#include "kmsg_paths.h"
#include "kmsg_save.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

class SaveSetup
{
  public:
    SaveSetup()
    {
        dir_ = fs::path(BENCH_SCRATCH) / ("pass-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "mmc");
        fs::create_directories(dir_ / "bin");
        kmsg_ = (dir_ / "kmsg").string();
        new_ = (dir_ / "mmc/.kmsg_new.txt").string();
        old_ = (dir_ / "mmc/.kmsg_old.txt").string();
        mkfifo(kmsg_.c_str(), 0600);
        // A FIFO's buffer holds 64 KiB by default: room for one pass and more.
        rw_ = open(kmsg_.c_str(), O_RDWR | O_NONBLOCK);
        const std::string df = (dir_ / "bin/df").string();
        std::ofstream(df) << "#!/bin/sh\necho '/dev/root 1000 500 500 50% /'\n"
                             "echo '/dev/mmcblk0p1 30000000 100 29999900 1% /mnt/mmc'\n";
        chmod(df.c_str(), 0755);
        const char *path = getenv("PATH");
        setenv("PATH", ((dir_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(),
               1);
        paths_ = {"unused", kmsg_.c_str(), new_.c_str(), old_.c_str()};
        TavKmsgSetPaths(&paths_);
    }
    ~SaveSetup()
    {
        TavKmsgSetPaths(nullptr);
        close(rw_);
        fs::remove_all(dir_);
    }
    bool fill(const std::vector<char> &bytes)
    {
        return write(rw_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

  private:
    fs::path dir_;
    std::string kmsg_, new_, old_;
    KmsgPaths paths_{};
    int rw_ = -1;
};

void BM_SavePass6144(benchmark::State &state)
{
    SaveSetup setup;
    std::vector<char> line(KMSG_READ_BUF_SIZE, 'k');
    std::vector<char> buf(KMSG_READ_BUF_SIZE);
    for (auto _ : state) {
        state.PauseTiming();
        if (!setup.fill(line)) {
            state.SkipWithError("could not fill the kernel log FIFO");
            break;
        }
        state.ResumeTiming();
        if (TavLogSave(buf.data(), 0) != KMSG_READ_BUF_SIZE) {
            state.SkipWithError("the pass did not move 6144 bytes");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * KMSG_READ_BUF_SIZE);
}
BENCHMARK(BM_SavePass6144)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CardTest(benchmark::State &state)
{
    SaveSetup setup;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TavIsTfMounted());
    }
}
BENCHMARK(BM_CardTest)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
