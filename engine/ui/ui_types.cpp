/*
 * Looks up canvas levels and text anchors by name, turns an anchor into a fraction of its
 * rectangle, and intersects rectangles. The name tables and the enums share one order, because
 * table indexes are cast straight to enum values.
 */
#include "engine/ui/ui_types.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr const char* kLevelNames[] = {"Background", "Common", "PopUp", "Top"};
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

const char* CanvasLevelName(CanvasLevel level) {
    return kLevelNames[int(level)];
}

// Ignores letter case, so "popup" gives PopUp. When nothing matches, `out` keeps the value it had.
bool CanvasLevelFromName(std::string_view name, CanvasLevel& out) {
    for (int i = 0; i < 4; ++i)
        if (SameName(name, kLevelNames[i])) {
            out = CanvasLevel(i);
            return true;
        }
    return false;
}

bool TextAnchorFromName(std::string_view name, TextAnchor& out) {
    for (int i = 0; i < 9; ++i)
        if (SameName(name, kAnchorNames[i])) {
            out = TextAnchor(i);
            return true;
        }
    return false;
}

Vec2 TextAnchorFraction(TextAnchor anchor) {
    const int i = int(anchor);
    // The enum runs row by row from the top, three per row: MiddleRight is 5, so x = 2 * 0.5 = 1
    // and y = 1 - 1 * 0.5 = 0.5.
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

UiRect UiRect::Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Clamping keeps sizes from going negative: x spans 0..10 and 20..30 give x 20 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace eng
