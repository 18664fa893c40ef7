// Start-up of the game, stage by stage, as the headless driver boots it: opening the store and folders,
// reading and parsing the scene file, the start-up sequence (the GameEntry root), building the rest of the
// scene and the first frame. Each stage is a counter in milliseconds (per boot); "peak_rss_mib" is the
// process's peak resident memory over one boot, taken from the kernel after resetting it (0 where that is not
// supported).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/game_boot.h"

namespace {

using bench::SourceDir;
using bench::WallSeconds;

// Linux: writing 5 to clear_refs resets the peak that VmHWM reports.
bool ResetPeakRss() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}

double PeakRssMib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_Startup(benchmark::State& state) {
    eng::Log::SetStderr(false);
    GameBootOptions options;
    options.storePath = ":memory:";
    options.dataRoot = SourceDir() / "data";
    options.assetsRoot = SourceDir() / "assets";
    const char* names[] = {"open_ms", "scene_read_ms", "scene_build_ms", "startup_ms", "first_frame_ms"};
    double totals[5] = {};
    double peak = 0;
    bool peakKnown = true;
    for (auto _ : state) {
        peakKnown = ResetPeakRss() && peakKnown;
        double t = WallSeconds();
        auto lap = [&t, &totals](int stage) {
            const double now = WallSeconds();
            totals[stage] += now - t;
            t = now;
        };
        {
            eng::Engine engine;
            engine.clock().Set(*eng::DateTime::Parse("2026-12-27T10:00:00"));
            auto& platform = engine.Module<eng::Platform>();
            platform.OpenPrefs(options.storePath);
            platform.SetDataFolder(eng::FileRoot(options.dataRoot));
            platform.SetAssetsFolder(eng::FileRoot(options.assetsRoot));
            GameBoot boot(engine, options);
            lap(0);
            boot.ReadScene();
            lap(1);
            boot.BuildScene();
            lap(2);
            boot.StartUp();
            lap(3);
            if (!boot.Finish().ok) {
                state.SkipWithError("start-up failed");
                return;
            }
            engine.Frame(1.0 / 60.0);
            lap(4);
            peak = std::max(peak, PeakRssMib());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        state.counters[names[i]] = totals[i] / n * 1000.0;
        sum += totals[i];
    }
    state.counters["boot_total_ms"] = sum / n * 1000.0;
    state.counters["peak_rss_mib"] = peakKnown ? peak : 0;
}

}  // namespace

BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(5);
