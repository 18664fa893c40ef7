// Costs of the engine core: preference-store writes and the frame loop over many idle components.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/store/pref_store.h"

namespace {

// Each write is a committed, synced transaction; report the median and p99 latency.
void BM_StoreWrite(benchmark::State& state) {
    eng::Log::SetStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("crisp_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::PrefStore store;
    store.Open((dir / "prefs.db").string());
    std::vector<double> micros;
    micros.reserve(100000);
    int i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store.SetString("Money", std::to_string(++i) + ".5");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    store.Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

struct Idle : eng::Component {
    void Update() override {}
};

// One frame with N idle components (each has update hooks that do nothing).
void BM_FrameLoopIdleComponents(benchmark::State& state) {
    eng::Engine engine;
    eng::GameObject* root = engine.CreateObject("root");
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("o", root)->AddComponent<Idle>();
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["components"] = double(state.range(0));
}
BENCHMARK(BM_FrameLoopIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace


