// A stand-in test program for the guard's test: starts a shell that starts a sleep, writes
// both pids to a file, then ends as told (exit, kill or abort) with no teardown.
#include "test_spawn.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

extern char **environ;

// guard_probe <pid-file> exit|kill|abort
int main(int argc, char **argv)
{
    if (argc != 3) {
        return 2;
    }
    const std::string pid_file = argv[1];
    const std::string how = argv[2];
    // The shell's pid, then its sleep's, one a line; the line "ready" ends the file.
    char *sh_argv[] = {const_cast<char *>("sh"), const_cast<char *>("-c"),
                       const_cast<char *>("echo $$ > \"$0.tmp\"; sleep 300 & echo $! >> \"$0.tmp\"; "
                                          "echo ready >> \"$0.tmp\"; mv \"$0.tmp\" \"$0\"; wait"),
                       const_cast<char *>(pid_file.c_str()), nullptr};
    pid_t shell = -1;
    if (velox_test_spawn_host(&shell, "sh", nullptr, sh_argv, environ) != 0) {
        return 3;
    }
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(pid_file);
        if (in.is_open()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (how == "kill") {
        raise(SIGKILL);
    } else if (how == "abort") {
        std::abort();
    }
    std::exit(0); // "exit": as a library's exit() would end a test program
}
