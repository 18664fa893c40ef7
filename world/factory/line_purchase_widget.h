// The buy-next-line widget over the processing area (paid in money) and the buy-field widgets on the wheat
// and corn fields (paid in diamonds). A field's buy bubble stays hidden behind a locked bubble until enough
// production lines stand. The widget takes the payment and hands over to its owner, which builds.
//   { "type": "ModelUi_CreatNewCreatLine", "Text_CurAddMoney": ..., "Button_Upgreade": ..., "Button_Locked":
//   ...,
//     "Transform_QiPaoUnlock": ..., "Transform_QiPaoLocked": ..., "Transform_Money": ...,
//     "Transform_Diamond": ..., "Obj_Tip": ... }   (the buttons name OnclickUpgrade / OnclickUnlocked)
#pragma once

#include <functional>
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "world/factory/building_base.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"

namespace eng {
class Text;
}
class MyButton;

class ModelUi_CreatNewCreatLine : public GameBehaviour, public LinePurchaseWidget {
  public:
    static constexpr int kWheatFieldLines = 7;
    static constexpr int kCornFieldLines = 4;
    static constexpr float kTipSeconds = 3;

    eng::Handle<EquipmentBase> CurAddEquipment;
    eng::Handle<BuildingBase> CurBuild;
    eng::Handle<eng::Text> Text_CurAddMoney;
    eng::Handle<MyButton> Button_Upgreade, Button_Locked;
    eng::Handle<eng::GameObject> Transform_QiPaoUnlock, Transform_QiPaoLocked;
    eng::Handle<eng::GameObject> Transform_Money, Transform_Diamond;
    eng::Handle<eng::GameObject> Obj_Tip;

    void Init(EquipmentBase* line, std::function<void()> action) override;
    void BuildInit(BuildingBase* building, std::function<void()> action,
                   std::function<void()> lockedAction) override;
    // The buy button: buys the line (line mode) or the field (field mode).
    void OnclickUpgrade();
    // The locked bubble's button.
    void OnclickUnlocked();
    void UpdateQiPaoShow();
    // Points the player at the widget for a few seconds (the task strip's go-to).
    void TipShow();

    bool IsLineMode() const { return CurAddEquipment.Get() != nullptr; }

    void Deserialize(const nlohmann::json& fields) override;
    void DoEvent(int eventID, const EventParams& param) override;

  protected:
    void OnAwake() override;
    // A field widget shown again (the owners hide it until the first tutorial ends) shows the bubbles of now.
    void OnEnable() override;

  private:
    void ResolveRefs();
    void BuyLine(EquipmentBase& line);
    void BuyField(BuildingBase& building);
    void ShowCurrency(bool money) const;
    eng::Routine RecheckNextFrame();

    std::function<void()> _action, _LockeAction;
    eng::RoutineHandle tipRoutine_, recheck_;
    std::string textPath_, upgradePath_, lockedPath_, unlockPath_, lockedBubblePath_, moneyPath_,
        diamondPath_, tipPath_;
    bool resolved_ = false;
};
