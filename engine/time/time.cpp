#include "engine/time/time.h"

#include <algorithm>

namespace eng {

void Time::BeginFrame(double unscaledDelta) {
    unscaledDelta = std::max(0.0, unscaledDelta);
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    deltaTime_ = std::min(unscaledDelta, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::FixedStepsDue() {
    // A small tolerance keeps 0.02-second frames from drifting into a missed step through rounding.
    constexpr double kEpsilon = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + kEpsilon >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
}

}  // namespace eng
