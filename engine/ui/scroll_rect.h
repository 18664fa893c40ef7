// A scroll view: its content rectangle moves inside the viewport (itself unless named) when dragged, kept
// inside the viewport's bounds (clamped), with a short glide after release. Put a RectMask2D on the viewport
// so rows outside are neither drawn nor hit.
// Normalised position: 0 = left / bottom, 1 = right / top of the scrollable range.
//
// JSON: { "type": "ScrollRect", "content": "Content", "viewport": "Viewport", "horizontal": false,
//         "vertical": true, "movementType": "clamped"|"elastic"|"unrestricted", "inertia": true,
//         "decelerationRate": 0.135, "scrollSensitivity": 1 }
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_types.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component, public IPointerHandler, public IDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;
    UiEvent<Vec2> onValueChanged;

    void Deserialize(const nlohmann::json& fields) override;

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    RectTransform* viewport() const;  // the named viewport, else its own rectangle

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

  protected:
    void LateUpdate() override;

  private:
    // Content bounds and viewport bounds in the viewport's local space.
    bool Bounds(UiRect& content, UiRect& view) const;
    void MoveContent(Vec2 canvasDelta);
    void Clamp();

    std::string contentName_, viewportName_;
    mutable Handle<RectTransform> content_, viewport_;
    mutable bool resolved_ = false;
    bool dragging_ = false;
    Vec2 velocity_;  // canvas units per second
    Vec2 dragThisFrame_;
};

}  // namespace eng
