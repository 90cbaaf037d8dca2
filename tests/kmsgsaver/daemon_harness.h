// Runs the real kmsgsaver built relocated: its kernel log is a FIFO the test
// writes into, its "df" is a script that lists a card while a flag file
// exists, its output is collected line by line.
#ifndef KMSG_DAEMON_HARNESS_H
#define KMSG_DAEMON_HARNESS_H

#include "scratch_dir.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

using Seconds = std::chrono::duration<double>;

// Paths of the relocated build.
struct RootPaths {
    std::string fifo, kmsg, card, logNew, logOld, level;
};
const RootPaths &root_paths();

class SaverProcess
{
  public:
    SaverProcess() = default;
    ~SaverProcess();
    SaverProcess(const SaverProcess &) = delete;
    SaverProcess &operator=(const SaverProcess &) = delete;

    // Starts the daemon with bin_dir first on its PATH.
    void start(const std::string &bin_dir);

    // Waits until the output holds needle at or after from; returns the
    // position just after it, or std::string::npos at the timeout.
    size_t wait_output(const std::string &needle, size_t from = 0, Seconds timeout = Seconds(20));
    std::string output();

    // Writes text into the control FIFO (opened and closed again for this text).
    // The first call waits until the daemon has made its FIFO, which must not
    // be the inode stale_fifo.
    bool send(const std::string &text, ino_t stale_fifo = 0);
    // Opens the control FIFO and closes it without writing.
    bool open_and_close();

    // Exit status, or -1 when the daemon has not ended within the timeout.
    int wait_exit(Seconds timeout = Seconds(20));
    // User plus system CPU time of the daemon so far, in clock ticks.
    long cpu_ticks() const;
    pid_t pid() const
    {
        return pid_;
    }

  private:
    int open_fifo(ino_t stale_fifo);
    void collect(int fd);

    pid_t pid_ = -1;
    bool reaped_ = false;
    std::thread reader_;
    std::mutex lock_;
    std::condition_variable grew_;
    std::string out_;
    bool fifo_seen_ = false;
};

// True when pred() holds within the timeout (checked every 20 ms).
template <typename Pred>
bool eventually(Pred pred, Seconds timeout = Seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pred()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

#endif
