// Running a scenario's steps in order, with the expectations on the command queue.
#include "scenario.h"

#include "fb_capture.h"
#include "queue_reader.h"
#include "sim_signals.h"
#include "status_record.h"
#include "ui_sender.h"
#include "velox_protocol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

// Carries out parsed steps one after another and ends at the first that fails or when the stop
// flag is up. sim_run_scenario puts the name and line before the reason that sim_run_step gives.
// Waits and expectations go in slices of at most 10 ms, so that a raised flag is noticed soon.
// Expectations share one queue: a met expect-cmd or expect-id takes its record and those before
// it, so the order of these steps matters, while expect-no-cmd looks without taking.
constexpr int kSliceMs = 10;

// Sleeps in short slices so that a stop signal ends the wait. False when stopped.
bool sleep_ms(int ms)
{
    // A fixed deadline on the steady clock, so neither slices that oversleep nor a changed system
    // time add up to a longer wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!sim_stop_requested()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0)) {
            return true;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(kSliceMs)));
    }
    return false;
}

// Waits for a matching queue record in short slices, so that a stop signal ends the wait.
// With QueueTake::Yes the record and those before it are taken (see queue_reader.h).
bool expect_record(const std::function<bool(const QueueRecord &)> &match, int ms,
                   QueueTake take = QueueTake::Yes)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    QueueRecord found;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        // Once the time is used up the slice is 0, so the queue gets one last look before the wait
        // is given up. With ms = 0 the queue is therefore still looked at once.
        const int slice = static_cast<int>(std::clamp<long long>(left, 0, kSliceMs));
        if (sim_queue_expect(match, slice, found, take)) {
            return true;
        }
        if (left <= 0 || sim_stop_requested()) {
            return false;
        }
    }
}

// Matches the text command TEXT (a VELOX_CMD_TEXT_ID record whose parameter text is TEXT).
std::function<bool(const QueueRecord &)> command_is(const std::string &text)
{
    // Captures a copy of the text, so the returned function does not depend on the caller's
    // string.
    return [text](const QueueRecord &r) { return r.id == VELOX_CMD_TEXT_ID && r.text == text; };
}

} // namespace

bool sim_run_step(const ScenarioStep &step, std::string &reason)
{
    switch (step.kind) {
    case StepKind::Set:
        // The parser refuses a line with an unknown field, so field is not null here, and it has
        // sized bytes to the field's width.
        return sim_record_set(*step.field, step.bytes.data(), reason);
    case StepKind::Reset:
        return sim_record_reset(reason);
    case StepKind::Event:
        if (!sim_send_event(step.id, step.word2)) {
            reason = "the event could not be sent (is the user interface running?)";
            return false;
        }
        return true;
    case StepKind::Key:
        if (!sim_send_key(step.code, step.value)) {
            reason = "the key could not be sent (is the user interface running?)";
            return false;
        }
        return true;
    case StepKind::Raw:
        if (!sim_send_raw(step.bytes)) {
            reason = "the record could not be sent (is the user interface running?)";
            return false;
        }
        return true;
    case StepKind::Wait:
        if (!sleep_ms(step.ms)) {
            reason = "stopped by a signal";
            return false;
        }
        return true;
    case StepKind::ExpectCmd: {
        if (!expect_record(command_is(step.text), step.ms)) {
            // expect_record gives false for a timeout and for a stop alike, so the flag tells
            // which it was.
            reason = sim_stop_requested() ? "stopped by a signal"
                                          : "expectation not met: no command \"" + step.text +
                                                "\" on the queue within " + std::to_string(step.ms) + " ms";
            return false;
        }
        return true;
    }
    case StepKind::ExpectNoCmd: {
        const bool came = expect_record(command_is(step.text), step.ms, QueueTake::No);
        // Tested before came: a stopped wait also gives false, which would otherwise pass as no
        // command having come. A pass takes the full step.ms.
        if (sim_stop_requested()) {
            reason = "stopped by a signal";
            return false;
        }
        if (came) {
            reason = "expectation not met: command \"" + step.text +
                     "\" came on the queue (none expected within " + std::to_string(step.ms) + " ms)";
            return false;
        }
        return true;
    }
    case StepKind::ExpectId: {
        const std::uint32_t id = step.id;
        if (!expect_record([id](const QueueRecord &r) { return r.id == id; }, step.ms)) {
            if (sim_stop_requested()) {
                reason = "stopped by a signal";
                return false;
            }
            char hex[16];
            // NOLINTNEXTLINE(cert-err33-c) ten characters and the terminator
            snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(step.id));
            reason = std::string("expectation not met: no record ") + hex + " on the queue within " +
                     std::to_string(step.ms) + " ms";
            return false;
        }
        return true;
    }
    case StepKind::Capture:
        return sim_capture_fb(sim_default_fb_path(), step.text, reason);
    }
    return false;
}

// Returns 0 when the steps all succeeded, also for an empty list, and 1 with error set otherwise.
int sim_run_scenario(const std::vector<ScenarioStep> &steps, const std::string &name, bool echo,
                     std::string &error)
{
    for (const auto &step : steps) {
        if (sim_stop_requested()) {
            error = name + ":" + std::to_string(step.line) + ": stopped by a signal";
            return 1;
        }
        if (echo) {
            printf("scenario: %d: %s\n", step.line, step.source.c_str());
            // Shows the line before a step that may block, also when stdout is a pipe and fully
            // buffered.
            fflush(stdout);
        }
        std::string reason;
        if (!sim_run_step(step, reason)) {
            error = name + ":" + std::to_string(step.line) + ": " + reason;
            return 1;
        }
    }
    return 0;
}
