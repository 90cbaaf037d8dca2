// Starting the project's own programs from tests, natively or through the emulator.
#include "test_spawn.h"

#include "test_emulator.h"

#include <string>
#include <vector>

namespace
{

// The emulator's command, without the empty entry that ends the generated list.
std::vector<std::string> emulator_command()
{
    const char *const args[] = {VELOX_TEST_EMULATOR_ARGS};
    return std::vector<std::string>(std::begin(args), std::end(args) - 1);
}

} // namespace

bool velox_test_emulated()
{
    return !emulator_command().empty();
}

int velox_test_spawn(pid_t *pid, const char *program, const posix_spawn_file_actions_t *actions,
                     char *const argv[], char *const envp[])
{
    std::vector<std::string> words = emulator_command();
    if (words.empty()) {
        return posix_spawn(pid, program, actions, nullptr, argv, envp);
    }
    // A library to preload belongs to the emulated program, not to the emulator: it goes
    // to the program's environment through -E.
    std::vector<char *> host_env;
    for (char *const *e = envp; e != nullptr && *e != nullptr; ++e) {
        if (std::string(*e).rfind("LD_PRELOAD=", 0) == 0) {
            words.push_back("-E");
            words.push_back(*e);
        } else {
            host_env.push_back(*e);
        }
    }
    host_env.push_back(nullptr);
    // qemu-user: -0 sets the argv[0] the program sees, then the program and its arguments.
    const bool has_argv0 = argv != nullptr && argv[0] != nullptr;
    if (has_argv0) {
        words.push_back("-0");
        words.push_back(argv[0]);
    }
    words.push_back(program);
    if (has_argv0) {
        for (char *const *arg = argv + 1; *arg != nullptr; ++arg) {
            words.push_back(*arg);
        }
    }
    std::vector<char *> emulated_argv;
    for (std::string &w : words) {
        emulated_argv.push_back(w.data());
    }
    emulated_argv.push_back(nullptr);
    return posix_spawn(pid, emulated_argv[0], actions, nullptr, emulated_argv.data(),
                       envp != nullptr ? host_env.data() : nullptr);
}
