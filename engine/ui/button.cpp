/*
 * Forwards a click to onClick only while the button is interactable, active and enabled; Press
 * skips those checks.
 */
#include "engine/ui/button.h"

#include "engine/scene/component_registry.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) Press();
}

void Button::Press() {
    onClick.Invoke();
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Button, "Button")
