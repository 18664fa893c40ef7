// The composition root: the one place that knows every layer, and gives the lower layers what they ask of the
// higher ones (framework/link.h). The app, the tests and the benchmarks call it once before the first boot.
#pragma once

void ComposeGame();
