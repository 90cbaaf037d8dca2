// Starting the project's own programs from tests, natively or through the emulator
// that runs the test programs of a cross build.
#ifndef VELOX_TEST_SPAWN_H
#define VELOX_TEST_SPAWN_H

#include <spawn.h>
#include <sys/types.h>

// posix_spawn for a program built by this project. Under emulation the emulator is
// started instead, with the program and argv (argv[0] kept as the program's own).
int velox_test_spawn(pid_t *pid, const char *program, const posix_spawn_file_actions_t *actions,
                     char *const argv[], char *const envp[]);

// True when the test programs run under an emulator (a cross build's tests).
bool velox_test_emulated();

#endif
