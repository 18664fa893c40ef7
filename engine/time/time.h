// Frame time: game time follows the time scale (0 allowed), unscaled time follows the frames as given.
#pragma once

#include <cstdint>

namespace eng {

class Time {
  public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Game time: inside a fixed step these answer the fixed-step values.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const {
        return float(inFixedStep_ ? kFixedDeltaTime * (timeScale_ > 0 ? 1 : 0) : deltaTime_);
    }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return float(unscaledDeltaTime_); }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return float(kFixedDeltaTime); }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Driven by the engine.
    void BeginFrame(double unscaledDelta);
    // Number of fixed steps due this frame; call StepFixed for each.
    int FixedStepsDue();
    void BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

  private:
    double time_ = 0, deltaTime_ = 0;
    double unscaledTime_ = 0, unscaledDeltaTime_ = 0;
    double fixedTime_ = 0, fixedAccumulator_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace eng
