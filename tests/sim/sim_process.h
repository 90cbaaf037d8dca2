// Runs the velox-sim binary with its output captured in files.
#ifndef TESTS_SIM_PROCESS_H
#define TESTS_SIM_PROCESS_H

#include "test_spawn.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// The constructor starts the child and wait() collects it. The output files have fixed names and
// are emptied at each start, so objects with the same work_dir share them: read one's output
// before starting the next.
class SimProcess
{
  public:
    SimProcess(const std::string &work_dir, const std::vector<std::string> &args)
        : out_path_(work_dir + "/sim.out"), err_path_(work_dir + "/sim.err")
    {
        std::vector<std::string> all{VELOX_SIM_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        // These pointers lead into the strings of "all", which must stay unchanged until the spawn
        // has returned.
        for (auto &a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failed start is kept as pid -1: started() is then false and wait() returns -1 at once.
        if (velox_test_spawn(&pid_, VELOX_SIM_BINARY, &actions, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~SimProcess()
    {
        if (pid_ > 0) {
            // The child is ended first, because wait() blocks until it is gone and "serve" would
            // not end by itself.
            velox_test_end_group(pid_);
            wait();
        }
    }
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    bool started() const
    {
        return pid_ > 0;
    }
    // Exit status, or -1 when it did not exit normally.
    int wait()
    {
        if (pid_ <= 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        // The pid may be reused once the child is collected, so it is forgotten here; terminate()
        // and the destructor then do nothing, and a second wait() returns -1.
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
    }
    void terminate()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
        }
    }
    std::string out() const
    {
        // Read from the file at each call, so it is complete only after wait().
        return slurp(out_path_);
    }
    std::string err() const
    {
        return slurp(err_path_);
    }

  private:
    static std::string slurp(const std::string &path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string out_path_;
    std::string err_path_;
    pid_t pid_ = -1;
    int status_ = -1;
};

#endif
