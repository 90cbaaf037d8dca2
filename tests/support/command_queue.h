// The recorder's command queue, started afresh for a test.
#ifndef TESTS_COMMAND_QUEUE_H
#define TESTS_COMMAND_QUEUE_H

#include <string>

// Makes key_file a new, empty file (and its folder) and removes any queue on its key, so that whoever opens
// the queue next makes a new, empty one. A System V queue outlives the programs that used it:
// one left by an earlier test (a recorder killed, or a user interface that made the queue
// while no recorder read it) still holds its records, and a new key file may get the old
// one's inode and with it the old key. Returns "" or why it could not.
std::string fresh_command_queue(const std::string &key_file);

#endif
