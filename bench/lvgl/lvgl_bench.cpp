// Timing benchmarks of the graphics library on a home-page-like scene (see bench/README.md).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_scene.h"

namespace
{

/* One full-screen render and flush. */
void BM_FullFrameRender(benchmark::State &state)
{
    bench::setup();
    for (auto _ : state) {
        bench::render_full_frame();
    }
    state.counters["ns_per_px"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bench::hor_res * bench::ver_res,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullFrameRender)->Unit(benchmark::kMicrosecond);

/* A clock label rewritten once a second: pixels handed to the display per simulated second. */
void BM_ClockLabelSecond(benchmark::State &state)
{
    bench::Display &d = bench::setup();
    lv_obj_t *label = bench::clock_label();
    uint32_t second = 0;
    uint64_t px_before = d.flushed_px;
    uint64_t seconds = 0;
    for (auto _ : state) {
        second++;
        lv_label_set_text_fmt(label, "2026/12/16 09:%02u:%02u", (second / 60) % 60, second % 60);
        bench::run_main_loop(1000);
        seconds++;
    }
    lv_obj_update_layout(label);
    const double label_area = static_cast<double>(lv_obj_get_width(label)) * lv_obj_get_height(label);
    const double px_per_s = static_cast<double>(d.flushed_px - px_before) / static_cast<double>(seconds);
    state.counters["px_per_s"] = px_per_s;
    state.counters["label_area"] = label_area;
    state.counters["ratio"] = px_per_s / label_area;
}
BENCHMARK(BM_ClockLabelSecond)->Unit(benchmark::kMicrosecond);

/* One simulated second of the idle main loop (200 runs of lv_timer_handler, nothing changes). */
void BM_IdleLoopSecond(benchmark::State &state)
{
    bench::Display &d = bench::setup();
    bench::run_main_loop(1000);
    const uint64_t px_before = d.flushed_px;
    for (auto _ : state) {
        bench::run_main_loop(1000);
    }
    state.counters["flushed_px"] = static_cast<double>(d.flushed_px - px_before);
}
BENCHMARK(BM_IdleLoopSecond)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
