// The recorder's end of the command queue: creates the key path and the queue, takes
// every record off it on a thread of its own, prints it, answers acknowledgements and
// keeps the records for the scenario's expectations.
#ifndef VELOX_SIM_QUEUE_READER_H
#define VELOX_SIM_QUEUE_READER_H

#include <cstdint>
#include <functional>
#include <string>

struct QueueRecord {
    long mtype = 0;
    std::uint32_t id = 0;
    std::uint32_t wait_ack = 0;
    std::uint32_t uptime100ms = 0;
    std::uint32_t param_len = 0;
    std::string text; // the parameter bytes up to the first zero byte
};

// Creates VELOX_PATH("/tmp/velox_recv_msg") if needed and opens (creates) the queue.
bool sim_queue_open(std::string &error);
// Starts the reader thread (after sim_queue_open).
bool sim_queue_start(std::string &error);
// Stops the reader; with remove, also removes the queue from the system.
void sim_queue_stop(bool remove);

// Waits up to timeout_ms for a record that matches and that no earlier expectation
// took; takes it out of the backlog. False when none came in time.
bool sim_queue_expect(const std::function<bool(const QueueRecord &)> &match, int timeout_ms,
                      QueueRecord &found);

// Decodes a 280-byte body (shorter bodies give false).
bool sim_queue_decode(long mtype, const std::uint8_t *body, std::size_t len, QueueRecord &out);
// The record as the reader prints it (without the newline).
std::string sim_queue_describe(const QueueRecord &r);

#endif
