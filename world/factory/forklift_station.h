// The forklift station's component: shows where the next forklift can be bought (the model of the next
// forklift and the vehicle purchase widget) and moves the marker on with each forklift bought.
#pragma once

#include <string>

#include "engine/scene/object.h"
#include "world/factory/eq_compontent_base.h"

class CarPurchaseWidget;

class EqCompontent_叉车处 : public EqCompontentBase {
  public:
    static constexpr const char* kSkillID = "加工区运输车数量";

    // Set in the scene.
    eng::Handle<eng::GameObject> Transform_AddForklift;
    eng::Handle<eng::GameObject> Obj_AddNewCarFbx;
    // The skill "加工区运输车数量", taken each time the station is enabled.
    EquipSkillData* MySkillData = nullptr;

    // The vehicle purchase widget (on the object of ModelUI_CreatNewCar), or nullptr.
    CarPurchaseWidget* ModelUI_CreatNewCar() const;
    // Places the buy-forklift marker at the next forklift, or hides it at the maximum.
    void UpdateModelUiPos();

    void DoEvent(int eventID, const EventParams& param) override;
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;

  private:
    void ResolveRefs();
    eng::GameObject* WidgetObject() const { return widgetObject_.Get(); }

    std::string addForkliftPath_, widgetPath_, fbxPath_;
    eng::Handle<eng::GameObject> widgetObject_;
    bool resolved_ = false;
};
