// Instruction counts of the graphics library under callgrind: only the measured part runs with
// instrumentation on (valgrind --tool=callgrind --instr-atstart=no).
//
// Modes:
//   frame N  - N full-screen renders of the home-page-like scene
//   cards N  - the same with the rounded widgets of bench::show_cards on top
//   clock N  - N simulated seconds with the clock label rewritten each second
//   idle N   - N simulated seconds of the idle main loop
// Prints the amount of work done so a script can divide the instruction count by it.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_scene.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s frame|cards|clock|idle COUNT\n", argv[0]);
        return 2;
    }
    const char *mode = argv[1];
    const int count = atoi(argv[2]);
    if (count <= 0) {
        fprintf(stderr, "COUNT must be positive\n");
        return 2;
    }
    bench::Display &d = bench::setup();
    if (strcmp(mode, "cards") == 0) {
        bench::show_cards();
    }
    lv_obj_t *label = bench::clock_label();
    bench::run_main_loop(1000);
    const uint64_t px_before = d.flushed_px;

    if (strcmp(mode, "frame") == 0 || strcmp(mode, "cards") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < count; i++) {
            bench::render_full_frame();
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        printf("pixels %llu\n", static_cast<unsigned long long>(count) * bench::hor_res * bench::ver_res);
    } else if (strcmp(mode, "clock") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        for (int s = 1; s <= count; s++) {
            lv_label_set_text_fmt(label, "2026/12/16 09:%02d:%02d", (s / 60) % 60, s % 60);
            bench::run_main_loop(1000);
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        printf("seconds %d\n", count);
    } else if (strcmp(mode, "idle") == 0) {
        CALLGRIND_START_INSTRUMENTATION;
        bench::run_main_loop(static_cast<uint32_t>(count) * 1000);
        CALLGRIND_STOP_INSTRUMENTATION;
        printf("seconds %d\n", count);
    } else {
        fprintf(stderr, "unknown mode %s\n", mode);
        return 2;
    }
    printf("flushed_px %llu\n", static_cast<unsigned long long>(d.flushed_px - px_before));
    return 0;
}
