// Starting programs from tests, natively or through the emulator that runs the test
// programs of a cross build, so that none of them outlives the test that started it.
//
// Every program started here runs in a process group of its own. A small guard process,
// forked on the first start, holds the list of those groups and ends them all with SIGKILL
// as soon as the test program ends, however it ends: a pass, a failed assertion, exit()
// from a library, a crash, or the SIGKILL of a test runner's time-out. Teardown code ends a
// program's group itself with velox_test_end_group; the guard is the net under it.
#ifndef VELOX_TEST_SPAWN_H
#define VELOX_TEST_SPAWN_H

#include <spawn.h>
#include <sys/types.h>

// posix_spawn for a program built by this project. Under emulation the emulator is
// started instead, with the program and argv (argv[0] kept as the program's own).
int velox_test_spawn(pid_t *pid, const char *program, const posix_spawn_file_actions_t *actions,
                     char *const argv[], char *const envp[]);

// posix_spawnp for a program of the machine (a virtual X server, a shell), never emulated.
int velox_test_spawn_host(pid_t *pid, const char *file, const posix_spawn_file_actions_t *actions,
                          char *const argv[], char *const envp[]);

// Ends the process group of a program started above: SIGKILL to the group, which also ends
// what the program started itself. Reaping the program stays with the caller.
void velox_test_end_group(pid_t pid);

// Puts a process the test forked itself on the guard's list (the process alone, not a group).
void velox_test_guard_pid(pid_t pid);

// True when the test programs run under an emulator (a cross build's tests).
bool velox_test_emulated();

// The environment entry that marks every process a test run starts, so that a check after the
// run can name the ones still running (tests/support/no_leftovers.sh).
#define VELOX_TEST_OWNER_VAR "VELOX_TEST_OWNER"

#endif
