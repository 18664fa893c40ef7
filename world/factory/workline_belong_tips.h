// The hint over a locked field: it points the player at the field's purchase widget and goes once the field
// is bought. Turned to the camera after every update, like the other world tips.
//   { "type": "WorklineBelongTips", "BID": "玉米田" }   (its button names OnClick in its onClick)
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "framework/record_ids.h"

class BuildingBase;

class WorklineBelongTips : public eng::Component {
  public:
    BuildingID BID = BuildingID::None;
    eng::Handle<BuildingBase> Building;

    void OnClick();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    bool Bought() const;
};
