// A value between min and max, shown by its fill rectangle (anchorMax along the slider's direction follows
// the normalised value) and moved by pressing or dragging along it when interactable.
//
// JSON: { "type": "Slider", "value": 0, "minValue": 0, "maxValue": 1, "wholeNumbers": false,
//         "direction": "leftToRight"|"rightToLeft"|"bottomToTop"|"topToBottom", "fillRect": "Fill",
//         "handleRect": "Handle", ...Selectable fields }
#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    void Deserialize(const nlohmann::json& fields) override;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changes
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const;
    RectTransform* handleRect() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

  protected:
    void Awake() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals() const;
    void SetFromPointer(const PointerEventData& event);

    float value_ = 0;
    std::string fillName_, handleName_;
    mutable Handle<RectTransform> fill_, handle_;
    mutable bool resolved_ = false;
};

}  // namespace eng
