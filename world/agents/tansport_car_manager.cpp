#include "world/agents/tansport_car_manager.h"

#include <cmath>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "world/agents/transpot_car.h"
#include "world/factory/building_base.h"
#include "world/factory/equip_skill_data.h"

ENG_REGISTER_COMPONENT_AS(TansportCarManager, "TansportCarManager")

void TansportCarManager::Init(BuildingBase& building) {
    MyBuildBase = gameObject()->GetComponent<BuildingBase>();
    if (!MyBuildBase) MyBuildBase = &building;
    AllTransportCar_List.clear();
    for (TranspotCar* car : gameObject()->GetComponentsInChildren<TranspotCar>(true))
        AllTransportCar_List.emplace_back(car);
    const bool processing = MyBuildBase->ID == BuildingID::加工区;
    for (size_t i = 0; i < AllTransportCar_List.size(); ++i) {
        TranspotCar* car = AllTransportCar_List[i].Get();
        car->Init(int(i));
        if (!processing) car->gameObject()->SetActive(false);
    }
    if (!processing) Reveal();
}

// Delayed calls rather than a routine: the building sets its cars up before this component has woken, and
// a routine of a component that has not woken would not run.
void TansportCarManager::Reveal() {
    for (size_t i = 0; i < AllTransportCar_List.size(); ++i) {
        eng::Handle<TranspotCar> car = AllTransportCar_List[i];
        if (i == 0) {
            if (car) car->gameObject()->SetActive(true);
            continue;
        }
        eng::Tweens(engine()).DelayedCall(kRevealInterval * float(i), [car] {
            if (car) car->gameObject()->SetActive(true);
        }).SetTarget(this);
    }
}

std::vector<eng::GameObject*> TansportCarManager::CarObjects() const {
    std::vector<eng::GameObject*> out;
    for (const auto& car : AllTransportCar_List)
        if (car) out.push_back(car->gameObject());
    return out;
}

int TansportCarManager::CurTransportCarNum() const {
    if (!MyBuildBase) return 0;
    DataManager* data = DataManager::Existing();
    const EquipSkillData* skill =
        data ? data->GetEquipSkillData(EnumName(MyBuildBase->ID) + "运输车数量") : nullptr;
    return skill ? int(std::floor(skill->curValue())) : 0;
}
