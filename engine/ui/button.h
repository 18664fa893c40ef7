// A push button: fires onClick when a press is released over it, if it is interactable then. Derive from it
// to change what a press, release or exit does (call the base).
//
// JSON: { "type": "Button", "interactable": true, ...Selectable fields }
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
    // What a click does (also for the driver and tutorials that work a button directly).
    void Press();
};

}  // namespace eng
