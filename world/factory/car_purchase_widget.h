// The buy-a-vehicle marker of the office (field transport cars) and of the forklift station (forklifts): it
// shows the price of the next vehicle, takes the money and raises the vehicle-count skill, then shows the new
// vehicle and hands over to its owner, who moves or hides the marker.
//   { "type": "ModelUI_CreatNewCar", "Text_CurAddMoney": "Bubble/Text_CurAddMoney",
//     "Button_Upgreade": "Bubble/Button_Upgreade" }   (the button names OnClickUpgrade in its onClick)
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "world/factory/map_links.h"

namespace eng {
class Text;
}
class MyButton;

class ModelUI_CreatNewCar : public eng::Component, public CarPurchaseWidget {
  public:
    EquipSkillData* CurAddCarSkill = nullptr;
    eng::Handle<eng::Text> Text_CurAddMoney;
    eng::Handle<MyButton> Button_Upgreade;

    void Init(EquipSkillData* skill, std::function<void()> action) override;
    // The buy button.
    void OnClickUpgrade();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void Awake() override;

  private:
    void ResolveRefs();
    // After the level went up: shows the building's next vehicle and lights the one just bought.
    void ShowBoughtVehicle(const EquipSkillData& skill) const;

    std::function<void()> _action;
    std::string textPath_, buttonPath_;
    bool resolved_ = false;
};
