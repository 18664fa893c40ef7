// Costs of the preference store on a save file: what a set costs the frame that calls it, and what the
// once-a-second sync costs the frame it lands in. Latencies are measured one call at a time, so the counters
// show the median, the p99 and the worst case rather than an average.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point since) {
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

void Report(benchmark::State& state, const std::string& name, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters[name + "_p50_us"] = micros[micros.size() / 2];
    state.counters[name + "_p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters[name + "_max_us"] = micros.back();
}

struct SaveFolder {
    SaveFolder() : dir(fs::temp_directory_path() / ("crisp_store_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SaveFolder() { fs::remove_all(dir); }
    std::string save() const { return (dir / "prefs.db").string(); }
    fs::path dir;
};

// One changing value per call, the way the game sets its money text.
void BM_StoreWrite(benchmark::State& state) {
    eng::Log::SetStderr(false);
    SaveFolder folder;
    eng::PrefStore store;
    store.Open(folder.save());
    std::vector<double> micros;
    micros.reserve(100000);
    int i = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        store.SetString("Money", std::to_string(++i) + ".5");
        micros.push_back(Micros(t0));
    }
    Report(state, "write", micros);
    store.Close();
}
BENCHMARK(BM_StoreWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Frames of 1/60 s on a save of 200 keys, each frame setting `writes per frame` changing values (integers,
// floats, texts over 48 keys) and then ticking the store as the frame loop does. "write" is one set, "sync" a
// tick that synced (once a second of frames).
void BM_StoreContinuousWrites(benchmark::State& state) {
    eng::Log::SetStderr(false);
    SaveFolder folder;
    eng::PrefStore store;
    store.Open(folder.save());
    for (int k = 0; k < 200; ++k) store.SetString("key" + std::to_string(k), "value " + std::to_string(k));
    store.Sync();
    const int perFrame = int(state.range(0));
    std::vector<std::string> keys;
    for (int k = 0; k < 16; ++k)
        for (const char* kind : {"Counter", "Speed", "Money"}) keys.push_back(kind + std::to_string(k));
    std::vector<double> writes, syncs;
    writes.reserve(size_t(state.max_iterations) * size_t(perFrame));
    int frame = 0, n = 0;
    for (auto _ : state) {
        for (int w = 0; w < perFrame; ++w, ++n) {
            const std::string& key = keys[size_t(n) % keys.size()];
            const auto t0 = Clock::now();
            switch (n % 3) {
                case 0:
                    store.SetInt(key, n);
                    break;
                case 1:
                    store.SetFloat(key, float(n) * 0.5f);
                    break;
                default:
                    store.SetString(key, std::to_string(n) + ".5");
                    break;
            }
            writes.push_back(Micros(t0));
        }
        const auto t0 = Clock::now();
        store.Tick(frame / 60.0);
        if (frame++ % 60 == 0) syncs.push_back(Micros(t0));
    }
    Report(state, "write", writes);
    Report(state, "sync", syncs);
    state.counters["writes"] = double(writes.size());
    store.Close();
}
BENCHMARK(BM_StoreContinuousWrites)
    ->ArgName("writes_per_frame")
    ->Arg(1)
    ->Arg(20)
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
