#include "scenario.h"

#include "fb_capture.h"
#include "queue_reader.h"
#include "status_record.h"
#include "tav_carimpl_cmd.h"
#include "ui_sender.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

bool run_step(const ScenarioStep &step, std::string &reason)
{
    switch (step.kind) {
    case StepKind::Set:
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
        std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
        return true;
    case StepKind::ExpectCmd: {
        QueueRecord found;
        const std::string text = step.text;
        if (!sim_queue_expect(
                [&text](const QueueRecord &r) { return r.id == TAV_UI_FIFO_MSG_ID && r.text == text; },
                step.ms, found)) {
            reason = "expectation not met: no command \"" + step.text + "\" on the queue within " +
                     std::to_string(step.ms) + " ms";
            return false;
        }
        return true;
    }
    case StepKind::ExpectId: {
        QueueRecord found;
        const std::uint32_t id = step.id;
        if (!sim_queue_expect([id](const QueueRecord &r) { return r.id == id; }, step.ms, found)) {
            char hex[16];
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

} // namespace

int sim_run_scenario(const std::vector<ScenarioStep> &steps, const std::string &name, bool echo,
                     std::string &error)
{
    for (const auto &step : steps) {
        if (echo) {
            printf("scenario: %d: %s\n", step.line, step.source.c_str());
            fflush(stdout);
        }
        std::string reason;
        if (!run_step(step, reason)) {
            error = name + ":" + std::to_string(step.line) + ": " + reason;
            return 1;
        }
    }
    return 0;
}
