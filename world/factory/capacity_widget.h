// The capacity label over a machine: the stock it holds over the maximum its capacity skill allows. The
// machine pushes the stock in; the maximum is read from the skill each redraw, so an upgrade of that skill
// shows at once.
//   { "type": "ModelUi_CapacityShow", "NeedShowCapacity": "流水线0切片机容量", "Text_ModelUi": "Text_ModelUi"
//   }
#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/record_ids.h"

namespace eng {
class Text;
}

class ModelUi_CapacityShow : public GameBehaviour {
  public:
    eng::Handle<eng::Text> Text_ModelUi;
    EquipSkillID NeedShowCapacity = EquipSkillID::None;
    eng::Handle<eng::Component> NeedShowCurNumEqcompontent;
    double CurValue = 0;

    // Kept for the machine that owns the label; nothing here runs the action.
    void Init(eng::Component* component, std::function<void()> action);
    void UpdatemodelUiShow(double amount);
    void ShowAction();
    // The text a label shows: whole numbers without decimals.
    static std::string PlainNumber(double value);

    void Deserialize(const nlohmann::json& fields) override;
    void DoEvent(int eventID, const EventParams& param) override;

  protected:
    void OnAwake() override;

  private:
    std::function<void()> _action;
    std::string textPath_;
};
