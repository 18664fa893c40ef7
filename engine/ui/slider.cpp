/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Each change goes through Set, which limits the value, stores it, updates the visuals
 * and notifies if asked. Pointer input takes the opposite path: a canvas point becomes a fraction
 * along the slider, then a value, then goes to Set.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_find.h"

namespace eng {

void Slider::Deserialize(const nlohmann::json& fields) {
    Selectable::Deserialize(fields);
    ReadField(fields, "minValue", minValue);
    ReadField(fields, "maxValue", maxValue);
    ReadField(fields, "wholeNumbers", wholeNumbers);
    if (auto it = fields.find("direction"); it != fields.end() && it->is_string()) {
        const auto& d = it->get_ref<const std::string&>();
        if (d == "leftToRight")
            direction = Direction::LeftToRight;
        else if (d == "rightToLeft")
            direction = Direction::RightToLeft;
        else if (d == "bottomToTop")
            direction = Direction::BottomToTop;
        else if (d == "topToBottom")
            direction = Direction::TopToBottom;
    }
    ReadField(fields, "fillRect", fillName_);
    ReadField(fields, "handleRect", handleName_);
    resolved_ = false;
    float v = value_;
    ReadField(fields, "value", v);
    value_ = v;  // clamped once the range is known, at Awake
}

RectTransform* Slider::fillRect() const {
    if (!resolved_) {
        // Resolves both rectangles at once, so handleRect() calls this function just for that
        // effect.
        resolved_ = true;
        fill_ = FindNamedBelow<RectTransform>(*gameObject(), fillName_);
        handle_ = FindNamedBelow<RectTransform>(*gameObject(), handleName_);
    }
    return fill_.Get();
}

RectTransform* Slider::handleRect() const {
    fillRect();
    return handle_.Get();
}

void Slider::Awake() {
    // Silent, so bringing the loaded value into range does not reach listeners as a change.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The limits may be given in reverse, while std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Comes last, so a listener that reads the slider sees the new value and the moved visuals.
    if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works, as both signs flip: from 10 to 0,
    // the value 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() const {
    if (!gameObject()) return;
    const float t = normalizedValue();
    // Only anchors change, so the size delta and anchored position set on the fill survive as
    // margins. At t = 0.25 a right-to-left fill spans 0.75 to 1.
    if (RectTransform* fill = fillRect()) {
        switch (direction) {
            case Direction::LeftToRight:
                fill->SetAnchors({0, 0}, {t, 1});
                break;
            case Direction::RightToLeft:
                fill->SetAnchors({1 - t, 0}, {1, 1});
                break;
            case Direction::BottomToTop:
                fill->SetAnchors({0, 0}, {1, t});
                break;
            case Direction::TopToBottom:
                fill->SetAnchors({0, 1 - t}, {1, 1});
                break;
        }
    }
    // Both anchors meet at the value along the slider, so the handle's length in that direction
    // comes from its size delta alone, while across the slider it stretches with its parent.
    if (RectTransform* handle = handleRect()) {
        switch (direction) {
            case Direction::LeftToRight:
                handle->SetAnchors({t, 0}, {t, 1});
                break;
            case Direction::RightToLeft:
                handle->SetAnchors({1 - t, 0}, {1 - t, 1});
                break;
            case Direction::BottomToTop:
                handle->SetAnchors({0, t}, {1, t});
                break;
            case Direction::TopToBottom:
                handle->SetAnchors({0, 1 - t}, {1, 1 - t});
                break;
        }
    }
}

void Slider::SetFromPointer(const PointerEventData& event) {
    if (!IsInteractable()) return;
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->CanvasToLocal(event.canvasPosition, local)) return;
    const UiRect r = rt->rect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // r.x and r.y are the low edges relative to the pivot. For a width of 200 with a centred
    // pivot, local.x of -50 gives (-50 + 100) / 200 = 0.25, which becomes 0.75 for right to left.
    // A point past either end is limited in SetNormalizedValue.
    float t = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // The base handler records the press and tints the graphic; the value then jumps to the
    // pressed point without waiting for a drag.
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Slider, "Slider")
