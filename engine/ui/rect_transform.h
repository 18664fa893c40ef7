// The rectangle of an interface object inside its parent's rectangle, as an editor lays it out: anchors (min,
// max) as fractions of the parent, the pivot as a fraction of itself, the anchored position (pivot offset
// from the anchor reference point) and the size delta (size beyond the anchors' span). Scale and rotation are
// the object's own (GameObject local scale / rotation), about the pivot.
//
// The object's local position is kept equal to what the anchors give: the rectangle writes it, and when
// someone else moves the object (a tween of the local position, SetParent keeping its place) the move is
// taken into the anchored position on the next sync. Canvas units, y up.
//
// JSON: { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//         "anchoredPosition": [0, 0], "sizeDelta": [100, 100] }
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void Deserialize(const nlohmann::json& fields) override;

    // Setters that also move the object at once (tweens use these).
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetAnchors(Vec2 min, Vec2 max);
    // Fill the parent (anchors 0..1, no size delta, centred).
    void Stretch();
    // Sets the size along one axis keeping anchors (for point anchors this is sizeDelta).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own space, relative to the pivot (x, y = -pivot * size).
    UiRect rect() const;
    Vec2 size() const { return rect().size(); }
    // The size from the parent's rectangle as last synced, without walking the chain (the layout pass).
    Vec2 CurrentSize() const;
    // The parent's rectangle (the canvas for a canvas root); {0,0,0,0} without an interface parent.
    UiRect ParentRect() const;
    RectTransform* parentRect() const;

    // Corners in interface world space (canvas units for a screen canvas; 3D for a world-space canvas):
    // bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Axis-aligned bounds of the corners in canvas units.
    UiRect CanvasRect() const;
    // Axis-aligned bounds on screen (pixels, top-left origin), through the UI module's scale.
    UiRect ScreenRect() const;
    Vec2 ScreenCenter() const { return ScreenRect().center(); }
    // Whether a canvas point lies inside the rectangle (rotation and scale honoured; a zero scale never
    // hits).
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The canvas point in this rectangle's local space (relative to the pivot); false at zero scale.
    bool CanvasToLocal(Vec2 canvasPoint, Vec2& local) const;

    // The nearest Canvas up the hierarchy (itself included), and the root canvas.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Brings the object's local position in line with the anchors (and the chain above it first).
    void Sync() const;

  private:
    friend class UiModule;
    friend class LayoutGroup;
    // Positions the object inside `parentRect` (ignored for a root canvas) and caches its rectangle.
    void SyncWith(const UiRect& parentRect) const;
    bool isCanvasRoot() const;
    // As the public forms, from the rectangles of the last Refresh (the UI module's hit tests).
    bool CanvasToLocalCached(Vec2 canvasPoint, Vec2& local) const;
    mutable bool synced_ = false;
    mutable Vec2 written_;
    mutable UiRect cachedRect_;
};

}  // namespace eng
