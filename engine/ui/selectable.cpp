/*
 * Tracks pointer presses and the interactable switch, and shows the result as a tint on one
 * graphic. The pointer and enable handlers change the flags and then call ApplyTint, which picks
 * the colour afresh from the current state. The graphic is looked up on first use and kept in a
 * handle.
 */
#include "engine/ui/selectable.h"

#include "engine/core/json_fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_find.h"

namespace eng {

void Selectable::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "interactable", interactable_);
    ReadField(fields, "targetGraphic", targetName_);
    if (auto it = fields.find("transition"); it != fields.end() && it->is_string())
        transition = it->get<std::string>() == "none" ? Transition::None : Transition::ColorTint;
    ReadField(fields, "normalColor", normalColor);
    ReadField(fields, "pressedColor", pressedColor);
    ReadField(fields, "disabledColor", disabledColor);
    targetResolved_ = false;
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    // Asks the canvas groups on each call, so nothing here has to be kept up to date when a group
    // changes.
    return interactable_ && CanvasGroup::Resolve(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    if (!targetResolved_) {
        targetResolved_ = true;
        Graphic* g = FindNamedBelow<Graphic>(*gameObject(), targetName_);
        if (!g) g = gameObject()->GetComponent<Graphic>();
        target_ = g;
    }
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Clears the tint on the graphic being let go, which would otherwise keep its last state
    // colour.
    if (Graphic* old = targetGraphic()) old->tint = Color::White();
    target_ = graphic;
    targetResolved_ = true;
    ApplyTint();
}

void Selectable::ApplyTint() const {
    Graphic* g = targetGraphic();
    if (!g) return;
    // The order is the priority: a disabled widget shows the disabled colour even while pressed.
    if (transition == Transition::None)
        g->tint = Color::White();
    else if (!IsInteractable())
        g->tint = disabledColor;
    else if (pressed_)
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Drops the press, so that enabling the widget again does not show it as still held.
    pressed_ = held_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Coming back with the press still held shows it pressed again; merely hovering does not.
    pressed_ = held_;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    held_ = pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    held_ = pressed_ = false;
    ApplyTint();
}

}  // namespace eng
