// The stop flag raised by SIGINT and SIGTERM.
#include "sim_signals.h"

#include <atomic>
#include <csignal>

namespace
{

// Turns SIGINT and SIGTERM into one atomic flag that running code polls; once raised, by a signal
// or by sim_request_stop, it is not lowered again.
std::atomic<bool> s_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set in a signal handler");

void on_stop_signal(int)
{
    s_stop.store(true);
}

} // namespace

void sim_install_stop_handler()
{
    // The zeroed sa_flags leave out SA_RESTART, so a signal can end a blocking call with EINTR.
    struct sigaction sa {
    };
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool sim_stop_requested()
{
    return s_stop.load();
}

void sim_request_stop()
{
    s_stop.store(true);
}
