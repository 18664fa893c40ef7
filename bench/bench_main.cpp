// One main for every benchmark file; the game is composed first, as the app does.
#include <benchmark/benchmark.h>

#include "app/composition_root.h"

int main(int argc, char** argv) {
    ComposeGame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
