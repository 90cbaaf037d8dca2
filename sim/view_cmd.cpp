// velox-sim view: serves the queue, shows the framebuffer at three times its size, sends
// the keyboard's keys as the camera's keys and names the state in the title bar.
#include "view_cmd.h"

#include "fb_capture.h"
#include "queue_reader.h"
#include "sim_signals.h"
#include "status_record.h"
#include "ui_sender.h"
#include "velox_protocol.h"
#include "view_keys.h"
#include "view_state.h"
#include "view_window.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <thread>

namespace
{

// How often the framebuffer and the status record are looked at (about 30 times a second).
constexpr int kFrameMs = 33;

std::mutex s_state_mutex;
ViewState s_state;

void print_keys()
{
    std::size_t n = 0;
    const ViewKey *keys = sim_view_keys(n);
    printf("view: keys:");
    for (std::size_t i = 0; i < n; ++i) {
        printf(" %s=%u", keys[i].keyboard, static_cast<unsigned>(keys[i].code));
    }
    printf("\nview: Esc or closing the window ends the view\n");
    fflush(stdout);
}

// Runs the steps one at a time, so that the page events it sends reach the title.
void run_steps(const std::vector<ScenarioStep> &steps, const std::string &name)
{
    for (const ScenarioStep &step : steps) {
        if (sim_stop_requested()) {
            return;
        }
        if (step.kind == StepKind::Event) {
            std::lock_guard<std::mutex> lock(s_state_mutex);
            sim_view_on_event(s_state, step.id);
        }
        std::string error;
        if (sim_run_scenario({step}, name, true, error) != 0) {
            fprintf(stderr, "velox-sim: %s\n", error.c_str());
            return;
        }
    }
    printf("scenario: %s passed\n", name.c_str());
    fflush(stdout);
}

void send_key(std::uint16_t code, std::int32_t value)
{
    if (!sim_send_key(code, value)) {
        printf("view: key %u value %d not delivered (is the user interface running?)\n",
               static_cast<unsigned>(code), value);
        fflush(stdout);
    }
}

} // namespace

int sim_view_run(const std::vector<ScenarioStep> &steps, const std::string &name, bool keep_queue)
{
    std::string error;
    if (!sim_record_open(error) || !sim_queue_start(error)) {
        fprintf(stderr, "velox-sim: %s\n", error.c_str());
        return 1;
    }
    sim_queue_set_listener([](const QueueRecord &r) {
        std::lock_guard<std::mutex> lock(s_state_mutex);
        sim_view_on_command(s_state, r);
    });
    if (!sim_view_open(error)) {
        fprintf(stderr, "velox-sim: %s\n", error.c_str());
        sim_queue_set_listener({});
        sim_queue_stop(!keep_queue);
        return 1;
    }
    print_keys();
    std::thread scenario;
    if (!steps.empty()) {
        scenario = std::thread(run_steps, std::cref(steps), std::cref(name));
    }

    const std::string fb_path = sim_default_fb_path();
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> shown;
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    std::string title;
    while (!sim_stop_requested() && sim_view_poll(kFrameMs, send_key)) {
        const bool have_fb = sim_read_fb(fb_path, raw, error);
        if (have_fb && raw != shown) {
            sim_view_show(sim_rgb565_to_rgb888(raw.data(), SIM_FB_WIDTH * SIM_FB_HEIGHT).data());
            shown = raw;
        }
        const bool recording =
            sim_record_read(record.data(), error) && tav_rec_i32(record.data(), TAV_OFF_REC_SWITCH) != 0;
        std::string now;
        {
            std::lock_guard<std::mutex> lock(s_state_mutex);
            s_state.have_fb = have_fb;
            s_state.recording = recording;
            now = sim_view_title(s_state);
        }
        if (now != title) {
            sim_view_set_title(now);
            title = now;
        }
    }

    // The scenario ends at its next step or wait once the flag is up.
    sim_request_stop();
    if (scenario.joinable()) {
        scenario.join();
    }
    sim_view_close();
    sim_queue_set_listener({});
    sim_queue_stop(!keep_queue);
    return 0;
}
