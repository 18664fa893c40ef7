// Cost of the tween update: 500 running object tweens advanced per frame, the load the factory puts on it
// with every line built (products on paths, pulses, panel animations).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/tween/tween_manager.h"

namespace {

void BM_TweenUpdate500(benchmark::State& state) {
    eng::Engine engine;
    auto& tweens = eng::Tweens(engine);
    tweens.SetTweensCapacity(500, 125);
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        eng::GameObject* o = engine.CreateObject("Obj_" + std::to_string(i));
        objects.push_back(o);
        // A mix like the game's: moves, scales and paths, all endless so the count stays at 500.
        switch (i % 4) {
            case 0:
                tweens.Move(o, {10, 0, 10}, 2).SetLoops(-1, eng::LoopType::Yoyo);
                break;
            case 1:
                tweens.Scale(o, 1.2f, 0.4f).SetEase(eng::Ease::OutBack).SetLoops(-1, eng::LoopType::Yoyo);
                break;
            case 2:
                tweens.LocalRotate(o, {0, 36, 0}, 0.15f, eng::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(eng::Ease::Linear)
                    .SetLoops(-1, eng::LoopType::Incremental);
                break;
            default:
                tweens.Path(o, {{0, 0, 5}, {5, 0, 5}, {5, 0, 0}}, 10)
                    .SetSpeedBased()
                    .SetEase(eng::Ease::Linear)
                    .SetLookAt(0.01f)
                    .SetLoops(-1, eng::LoopType::Restart);
                break;
        }
    }
    for (auto _ : state) {
        tweens.Update(1.0 / 60.0, 1.0 / 60.0);
        benchmark::DoNotOptimize(objects.back()->localPosition());
    }
    state.counters["tweens"] = double(tweens.activeCount());
}
BENCHMARK(BM_TweenUpdate500);

}  // namespace
