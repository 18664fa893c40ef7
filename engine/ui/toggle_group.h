// Keeps at most one toggle of its group on (tabs). With allowSwitchOff false, the toggle that is on cannot be
// switched off by a click.
//
// JSON: { "type": "ToggleGroup", "allowSwitchOff": false }
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    void Deserialize(const nlohmann::json& fields) override;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Switches the others off (notifying them) because `on` was switched on.
    void NotifyToggleOn(Toggle* on);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> toggles() const;

  private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace eng
