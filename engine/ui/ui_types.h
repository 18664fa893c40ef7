// Small value types of the panel kit: canvas levels, text anchors, rectangles and the listener list that
// buttons, toggles and sliders fire.
//
// Coordinates: canvas units are the reference canvas (1080 x 1920 portrait, scaled to the screen by the UI
// module), origin bottom-left, y up, as templates are authored. Screen points are window pixels, origin
// top-left, y down (see engine/input/input.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Canvas levels from the bottom up; every canvas of a higher level draws (and is hit) above the lower ones.
enum class CanvasLevel { Background, Common, PopUp, Top };
const char* CanvasLevelName(CanvasLevel level);
bool CanvasLevelFromName(std::string_view name, CanvasLevel& out);

// Where text (or children of a layout group) sit inside their rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
bool TextAnchorFromName(std::string_view name, TextAnchor& out);
// 0, 0.5 or 1 along x (left to right) and y (bottom to top).
Vec2 TextAnchorFraction(TextAnchor anchor);

// Axis-aligned rectangle: x, y is the minimum corner (canvas: bottom-left; screen: top-left).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
    static UiRect Intersect(const UiRect& a, const UiRect& b);
};

// A list of listeners. Invoke works on a copy, so a listener may add or remove listeners (or destroy the
// widget) while it runs.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.second(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
