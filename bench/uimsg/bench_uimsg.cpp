// UI message library through its socket: records per second, and the latency from the
// send call to the handler (median and 99th percentile).
#include "ipc_msg_to_ui.h"
#include "velox_protocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <vector>

#include <time.h>

namespace
{

// Sends records from the benchmark thread through the library's socket and times how they reach a
// handler on the receive thread. The two threads share a counter, a list of latencies and a switch
// that turns measuring on. A run opens a Receiver, resets the counter, sends, then waits until the
// handler has counted as many records as were sent. In the latency runs each record carries its
// own send time as its parameter, which the handler subtracts from the current time.
std::atomic<std::uint64_t> g_count{0};
std::vector<std::int64_t> g_latency_ns; // written only on the receive thread
std::atomic<bool> g_measure{false};

std::int64_t now_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void handler(UiMsgRecord *r)
{
    if (g_measure.load(std::memory_order_relaxed)) {
        std::int64_t sent = 0;
        std::memcpy(&sent, r->bytes + IPC_MSGTOUI_OFF_PARAM, sizeof sent);
        g_latency_ns.push_back(now_ns() - sent);
    }
    // Counted after the latency is stored: the release here pairs with the acquire in wait_count,
    // so a thread that sees the count also sees the sample.
    g_count.fetch_add(1, std::memory_order_release);
}

struct Receiver {
    Receiver()
    {
        std::filesystem::create_directories(BENCH_WORK_DIR);
        IPC_MsgToUI_SetSocketPath(BENCH_WORK_DIR "/ui_msg");
        ok = IPC_MsgToUI_Init() == 0 && IPC_MsgToUI_RegisterMsgHandler(handler) == 0 &&
             IPC_MsgToUI_CreateThread() == 0;
    }
    ~Receiver()
    {
        IPC_MsgToUI_DeInit();
        IPC_MsgToUI_SenderClose();
    }
    bool ok = false;
};

void wait_count(std::uint64_t n)
{
    // Spins without sleeping, so that no wake-up delay is added to the one-by-one timing.
    while (g_count.load(std::memory_order_acquire) < n) {
    }
}

// A stream of key-event-sized records: the sender blocks whenever the receiver's queue is full.
void BM_Throughput(benchmark::State &state)
{
    Receiver rx;
    if (!rx.ok) {
        state.SkipWithError("receiver failed");
        return;
    }
    unsigned char param[VELOX_INPUT_EVENT_SIZE] = {};
    // The benchmark library may call this function several times with different iteration counts,
    // so the count starts over on each call.
    g_count = 0;
    std::uint64_t sent = 0;
    for (auto _ : state) {
        if (IPC_MsgToUI_Send(VELOX_KEY_EVENT_ID, 0, param, sizeof param) != 0) {
            state.SkipWithError("send failed");
            break;
        }
        // Reached only after a successful send, so the wait below does not expect a record that
        // was never sent.
        ++sent;
    }
    wait_count(sent);
    state.SetItemsProcessed(static_cast<std::int64_t>(sent));
}
BENCHMARK(BM_Throughput)->UseRealTime();

void report_latency(benchmark::State &state)
{
    std::vector<std::int64_t> v = g_latency_ns;
    if (v.empty()) {
        return;
    }
    std::sort(v.begin(), v.end());
    state.counters["median_us"] = static_cast<double>(v[v.size() / 2]) / 1000.0;
    // The index rounds down: with 200 samples it is 198, the second largest; with one sample it is
    // 0.
    state.counters["p99_us"] = static_cast<double>(v[std::min(v.size() - 1, v.size() * 99 / 100)]) / 1000.0;
    state.counters["max_us"] = static_cast<double>(v.back()) / 1000.0;
    state.counters["samples"] = static_cast<double>(v.size());
}

// One record at a time: send, then wait until the handler has run.
void BM_LatencyOneByOne(benchmark::State &state)
{
    Receiver rx;
    if (!rx.ok) {
        state.SkipWithError("receiver failed");
        return;
    }
    g_latency_ns.clear();
    // Room for 1048576 samples up front, so that growing the list does not disturb the handler's
    // timing until then.
    g_latency_ns.reserve(1 << 20);
    g_count = 0;
    g_measure = true;
    std::uint64_t sent = 0;
    unsigned char param[16] = {};
    for (auto _ : state) {
        const std::int64_t t = now_ns();
        std::memcpy(param, &t, sizeof t);
        IPC_MsgToUI_Send(VELOX_EV_REC_START, 0, param, sizeof param);
        wait_count(++sent);
    }
    g_measure = false;
    report_latency(state);
}
BENCHMARK(BM_LatencyOneByOne)->UseRealTime();

// Latency while records stream in back to back (queueing included).
void BM_LatencyStreaming(benchmark::State &state)
{
    Receiver rx;
    if (!rx.ok) {
        state.SkipWithError("receiver failed");
        return;
    }
    g_latency_ns.clear();
    g_latency_ns.reserve(1 << 20);
    g_count = 0;
    g_measure = true;
    std::uint64_t sent = 0;
    unsigned char param[16] = {};
    for (auto _ : state) {
        const std::int64_t t = now_ns();
        std::memcpy(param, &t, sizeof t);
        IPC_MsgToUI_Send(VELOX_EV_REC_START, 0, param, sizeof param);
        ++sent;
    }
    // The queue must drain before measuring stops; otherwise late records would go unsampled and
    // the list could change while it is copied.
    wait_count(sent);
    g_measure = false;
    report_latency(state);
    state.SetItemsProcessed(static_cast<std::int64_t>(sent));
}
BENCHMARK(BM_LatencyStreaming)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
