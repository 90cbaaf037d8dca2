// Screenshot capture on a home-page-like screen: the whole capture (snapshot, conversion, PNG
// encoding and the written file on the relocated card folder) and each of its stages.
#include "tav_screenshot.h"

#include "bench_scene.h"

#include "lvgl/src/extra/libs/png/lodepng.h"
#include "velox_config.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace
{

void prepare_card()
{
    const std::filesystem::path card = VELOX_PATH("/mnt/mmc");
    std::filesystem::remove_all(card);
    std::filesystem::create_directories(card);
    std::filesystem::create_directories(VELOX_ASSET_DIR "/pic");
}

// The whole capture as the Home key runs it: one new numbered file each time.
void BM_ScreenshotCapture(benchmark::State &state)
{
    bench::setup();
    bench::render_full_frame();
    prepare_card();
    // The capture prints one line each time: keep them off the report.
    std::fflush(stdout);
    const int saved = dup(1);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null_fd, 1);
    for (auto _ : state) {
        tav_screenshot_capture();
    }
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null_fd);
}
BENCHMARK(BM_ScreenshotCapture)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Snapshot(benchmark::State &state)
{
    bench::setup();
    for (auto _ : state) {
        lv_img_dsc_t *snap = lv_snapshot_take(lv_scr_act(), LV_IMG_CF_TRUE_COLOR_ALPHA);
        benchmark::DoNotOptimize(snap);
        lv_snapshot_free(snap);
    }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State &state)
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(bench::hor_res) * bench::ver_res * 3, 0x5A);
    for (auto _ : state) {
        tav_screenshot_rgb565a_to_rgb888(pixels.data(), bench::hor_res * bench::ver_res);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMicrosecond);

void BM_EncodeAndWrite(benchmark::State &state)
{
    bench::setup();
    prepare_card();
    lv_img_dsc_t *snap = lv_snapshot_take(lv_scr_act(), LV_IMG_CF_TRUE_COLOR_ALPHA);
    std::vector<std::uint8_t> rgb(snap->data, snap->data + snap->data_size);
    tav_screenshot_rgb565a_to_rgb888(rgb.data(), snap->header.w * snap->header.h);
    for (auto _ : state) {
        const unsigned err = lodepng_encode24_file("D:/../../../../mnt/mmc/bench.png", rgb.data(),
                                                   snap->header.w, snap->header.h);
        if (err != 0) {
            state.SkipWithError("encoding failed");
            break;
        }
    }
    lv_snapshot_free(snap);
}
BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
