// The office: holds the marker for buying field transport cars. The marker sells the potato field's cars
// until their count is at its maximum, then the corn field's, then the wheat field's (each once its field is
// bought), and alternates between two spots per field with each car bought.
#pragma once

#include <string>
#include <vector>

#include "world/factory/building_base.h"

class CarPurchaseWidget;
struct EquipSkillData;

class Building_办公室 : public BuildingBase {
  public:
    // Set in the scene: the two spots of the marker for each field's cars.
    std::vector<eng::Handle<eng::GameObject>> PotatoCar_List, CornCar_List, WheatCar_List;
    // The vehicle-count skill the marker sells now, or nullptr.
    EquipSkillData* CurSkillData = nullptr;
    int CurPosIndex = 0;

    CarPurchaseWidget* MyCreatNewCarModelUi() const;

    void Init() override;
    void DoEvent(int eventID, const EventParams& param) override;

    void InitNewCarModelUi();
    void UpdateModelShow();
    void UpdateModelUiPos();
    // The car purchase, run by the widget once it has taken the money.
    void OnClickCreatNewCar();

    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ResolveRefs();
    eng::GameObject* WidgetObject() const { return widgetObject_.Get(); }

    std::vector<std::string> potatoPaths_, cornPaths_, wheatPaths_;
    std::string widgetPath_;
    eng::Handle<eng::GameObject> widgetObject_;
};
