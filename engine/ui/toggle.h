// An on/off switch. A click flips it (unless it is the group's one toggle on and the group does not allow all
// off); switching it on switches the rest of its group off. Its check graphic (a child) is shown while on.
//
// JSON: { "type": "Toggle", "isOn": false, "group": "NameOfToggleGroupObject", "graphic": "Checkmark",
//         ...Selectable fields }
// The group is found by name among the toggle's ancestors and their descendants (nearest first).
#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    void Deserialize(const nlohmann::json& fields) override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when it changes
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const;

    void OnPointerClick(const PointerEventData& event) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    std::string groupName_;
    std::string graphicName_;
    mutable Handle<ToggleGroup> group_;
    mutable bool groupResolved_ = false;
    mutable Handle<Graphic> graphic_;
    mutable bool graphicResolved_ = false;
};

}  // namespace eng
