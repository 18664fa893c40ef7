// Costs of the engine core: the frame loop over many idle components (the store's are in store_bench.cpp).
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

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
