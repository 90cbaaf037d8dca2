// The recorder's end of the command queue: creates the key path and the queue, takes
// every record off it on a thread of its own, prints it, answers acknowledgements and
// keeps the records for the scenario's expectations.
//
// The kept records (the backlog) are those that came after the record the last
// expectation took, in the order they came; at most SIM_QUEUE_BACKLOG_LIMIT of them, the
// oldest dropped first with a line. An expectation that takes a record also drops every
// record before it, so expectations are met in the order the records came.
#ifndef VELOX_SIM_QUEUE_READER_H
#define VELOX_SIM_QUEUE_READER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

constexpr std::size_t SIM_QUEUE_BACKLOG_LIMIT = 256;

struct QueueRecord {
    long mtype = 0;
    std::uint32_t id = 0;
    std::uint32_t wait_ack = 0;
    std::uint32_t uptime100ms = 0;
    std::uint32_t param_len = 0;
    std::string text; // the parameter bytes up to the first zero byte
};

// Creates the key file (sim_queue_key_path()) if needed and opens (creates) the queue.
bool sim_queue_open(std::string &error);
// Starts the reader thread (after sim_queue_open).
bool sim_queue_start(std::string &error);
// Stops the reader; with remove, also removes the queue from the system.
void sim_queue_stop(bool remove);

// Called on the reader thread with every record it takes off the queue, after the
// record is printed; an empty function removes the listener.
void sim_queue_set_listener(std::function<void(const QueueRecord &)> listener);

// The path the queue key is made from.
const char *sim_queue_key_path();

enum class QueueTake { Yes, No };
// Waits up to timeout_ms for a record of the backlog that matches (one that is already
// there counts). With QueueTake::Yes the record and every record before it leave the
// backlog. False when none came in time.
bool sim_queue_expect(const std::function<bool(const QueueRecord &)> &match, int timeout_ms,
                      QueueRecord &found, QueueTake take = QueueTake::Yes);

// Decodes a 280-byte body (shorter bodies give false).
bool sim_queue_decode(long mtype, const std::uint8_t *body, std::size_t len, QueueRecord &out);
// The record as the reader prints it (without the newline).
std::string sim_queue_describe(const QueueRecord &r);

#endif
