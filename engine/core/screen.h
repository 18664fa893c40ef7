// The size of the screen (the window's drawable area, or the headless canvas) in pixels. The app updates it
// when the window resizes; cameras take their aspect from it. Screen points are pixels with the origin at the
// top-left corner and y pointing down, as the window reports them (the input and interface modules use the
// same).
#pragma once

#include "engine/engine.h"

namespace eng {

class Screen : public EngineModule {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    explicit Screen(Engine& /*engine*/) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
    // Sizes below one pixel are taken as one.
    void SetSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }

  private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace eng
