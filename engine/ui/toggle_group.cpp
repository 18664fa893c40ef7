/*
 * Tracks the toggles of one group through handles and, when one reports itself on, switches the
 * others off through their own SetIsOn. Toggles join and leave by themselves through Register and
 * Unregister.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/toggle.h"

namespace eng {

void ToggleGroup::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [toggle](auto& h) { return h.Get() == toggle; }))
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also sweeps out handles whose toggle is gone.
    std::erase_if(toggles_, [toggle](auto& h) { return !h || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // toggles() returns a copy, so listeners run by SetIsOn can register or unregister toggles
    // without disturbing the loop.
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& h : toggles_)
        if (h && h->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ToggleGroup, "ToggleGroup")
