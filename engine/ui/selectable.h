// Base of the widgets the player works (buttons, toggles, sliders, input fields): an interactable switch that
// also follows the canvas groups above, a target graphic (the graphic on the same object unless named), and
// the colour tint for normal, pressed and disabled states put on that graphic.
//
// JSON fields shared by the widgets: "interactable": true, "targetGraphic": "ChildName" (optional),
//   "transition": "colorTint"|"none", "normalColor", "pressedColor", "disabledColor".
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Graphic;

class Selectable : public Component, public IPointerHandler {
  public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};

    void Deserialize(const nlohmann::json& fields) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // interactable and every canvas group above lets it interact.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Puts the state colour on the target graphic.
    void ApplyTint() const;

  private:
    bool interactable_ = true;
    bool pressed_ = false;  // down and still over it
    bool held_ = false;     // down, over it or not
    std::string targetName_;
    mutable Handle<Graphic> target_;
    mutable bool targetResolved_ = false;
};

}  // namespace eng
