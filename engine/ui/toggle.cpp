/*
 * Holds an on/off state and keeps its check graphic and its group in step with it. Changes after
 * loading go through Set, which updates the flag, then the graphic, then the group, then the
 * listeners. Group and graphic are looked up by name on first use and cached in handles.
 */
#include "engine/ui/toggle.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_find.h"

namespace eng {

void Toggle::Deserialize(const nlohmann::json& fields) {
    Selectable::Deserialize(fields);
    ReadField(fields, "isOn", isOn_);
    ReadField(fields, "group", groupName_);
    ReadField(fields, "graphic", graphicName_);
    groupResolved_ = graphicResolved_ = false;
}

ToggleGroup* Toggle::group() const {
    if (!groupResolved_) {
        // Marked before the search, so a name that matches nothing is not searched for again.
        groupResolved_ = true;
        if (!groupName_.empty())
            for (const GameObject* o = gameObject(); o && !group_; o = o->parent())
                group_ = FindNamedBelow<ToggleGroup>(*o, groupName_);
        if (ToggleGroup* g = group_.Get()) g->Register(const_cast<Toggle*>(this));
    }
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    // group() resolves a group still known by name alone, so that registration is undone too.
    if (ToggleGroup* old = group()) old->Unregister(this);
    group_ = g;
    groupResolved_ = true;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

Graphic* Toggle::graphic() const {
    if (!graphicResolved_) {
        graphicResolved_ = true;
        graphic_ = FindNamedBelow<Graphic>(*gameObject(), graphicName_);
    }
    return graphic_.Get();
}

void Toggle::Awake() {
    group();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    // Uses the handle directly, since group() could start a search and register the dying toggle.
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The flag changes before the group hears of it. Switching from tab A to B, A's false event
    // comes before B's true, and A's Set(false) skips the group, which ends the recursion.
    isOn_ = on;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = group()) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    ToggleGroup* g = group();
    // The one toggle on in a group that must keep one on stays on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Toggle, "Toggle")
