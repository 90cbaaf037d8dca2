// A program started by the end-to-end harness: its standard output and error go to one
// file, which the harness reads while the program runs.
#ifndef TESTS_VELOXUI_CHILD_PROCESS_H
#define TESTS_VELOXUI_CHILD_PROCESS_H

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess
{
  public:
    ChildProcess() = default;
    ~ChildProcess(); // kills a program that still runs
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // Starts argv[0] (a path, or a name looked up on PATH) with the environment plus the given
    // NAME=VALUE entries.
    bool start(const std::vector<std::string> &argv, const std::string &output_path,
               const std::vector<std::string> &extra_env = {});
    // True while the program runs (an ended program is reaped and its status kept).
    bool running();
    // Sends the signal and waits for the end, with SIGKILL after the timeout. Returns the
    // exit status, 128 + the signal number for a program a signal ended, or -1.
    int stop(int signal, std::chrono::milliseconds timeout);
    // Waits for the end; -1 when it has not ended within the timeout.
    int wait(std::chrono::milliseconds timeout);
    // Everything the program wrote so far.
    std::string output() const;
    pid_t pid() const
    {
        return pid_;
    }
    // How the program ended (see stop), or -1 while it runs or before it started.
    int status() const
    {
        return status_;
    }

  private:
    void reap(int wait_status);

    pid_t pid_ = -1;
    pid_t group_ = -1; // the program's process group (its own pid), kept after it ended
    int status_ = -1;
    std::string output_path_;
};

// Runs a program to its end (at most the timeout) and returns its status as above.
int run_program(const std::vector<std::string> &argv, const std::string &output_path,
                std::chrono::milliseconds timeout);

#endif
