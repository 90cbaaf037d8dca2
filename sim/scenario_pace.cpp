// Paced runs of a scenario's sending lines (see scenario_pace.h).
#include "scenario_pace.h"

#include "sim_signals.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr auto kSlice = std::chrono::milliseconds(10);
// How long after its time a run may go on sending the steps it owes: a loaded machine that
// held the sender up near the end still gets every step out.
constexpr auto kCatchUp = std::chrono::seconds(1);

// Sleeps until the time in short slices, so that a stop signal ends the wait. False when stopped.
bool sleep_until(Clock::time_point when)
{
    for (;;) {
        if (sim_stop_requested()) {
            return false;
        }
        const auto now = Clock::now();
        if (now >= when) {
            return true;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(when - now, kSlice));
    }
}

void count_sent(const ScenarioStep &step, PaceCounts &counts)
{
    switch (step.kind) {
    case StepKind::Event:
        ++counts.events[step.id];
        break;
    case StepKind::Key:
        ++counts.keys;
        break;
    case StepKind::Raw:
        ++counts.raw;
        break;
    default:
        ++counts.record_writes;
        break;
    }
}

} // namespace

bool sim_pace_check(const std::vector<ScenarioStep> &steps, const std::string &name, std::string &error)
{
    if (steps.empty()) {
        error = name + ": no lines to send";
        return false;
    }
    for (const auto &step : steps) {
        switch (step.kind) {
        case StepKind::Set:
        case StepKind::Reset:
        case StepKind::Event:
        case StepKind::Key:
        case StepKind::Raw:
            break;
        default:
            error = name + ":" + std::to_string(step.line) +
                    ": a paced run only sends and writes (set, reset, " + "event, key, raw): '" +
                    step.source + "'";
            return false;
        }
    }
    return true;
}

int sim_pace_scenario(const std::vector<ScenarioStep> &steps, int rate, int ms, PaceCounts &counts)
{
    counts = PaceCounts{};
    if (steps.empty() || rate <= 0) {
        return 1;
    }
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(ms) + kCatchUp;
    const long long total = static_cast<long long>(rate) * ms / 1000;
    for (long long i = 0; i < total; ++i) {
        if (Clock::now() >= end) {
            counts.not_run = total - i;
            break;
        }
        // Due times are computed from the start, so that rounding never adds up.
        const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(static_cast<double>(i) / rate));
        if (!sleep_until(due)) {
            break;
        }
        const long long late =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - due).count();
        counts.max_late_ms = std::max(counts.max_late_ms, late);
        const ScenarioStep &step = steps[static_cast<std::size_t>(i % static_cast<long long>(steps.size()))];
        std::string reason;
        ++counts.steps;
        if (sim_run_step(step, reason)) {
            count_sent(step, counts);
        } else {
            if (counts.failed == 0) {
                counts.first_failure = std::to_string(step.line) + ": " + reason;
            }
            ++counts.failed;
        }
    }
    counts.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return counts.failed == 0 && counts.steps == total ? 0 : 1;
}
