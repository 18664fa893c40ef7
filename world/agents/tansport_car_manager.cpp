#include "world/agents/tansport_car_manager.h"

#include <algorithm>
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
    const int owned = OwnedCount();
    for (size_t i = 0; i < AllTransportCar_List.size(); ++i) {
        TranspotCar* car = AllTransportCar_List[i].Get();
        car->Init(int(i));
        // The scene's own activity says nothing about what the player owns.
        car->gameObject()->SetActive(processing && int(i) < owned);
    }
    if (!processing) Reveal(owned);
}

// Delayed calls rather than a routine: the building sets its cars up before this component has woken, and
// a routine of a component that has not woken would not run.
void TansportCarManager::Reveal(int count) {
    for (size_t i = 0; i < AllTransportCar_List.size() && int(i) < count; ++i) {
        eng::Handle<TranspotCar> car = AllTransportCar_List[i];
        if (i == 0) {
            if (car) car->gameObject()->SetActive(true);
            continue;
        }
        eng::Tweens(engine())
            .DelayedCall(kRevealInterval * float(i),
                         [car] {
                             if (car) car->gameObject()->SetActive(true);
                         })
            .SetTarget(this);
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

int TansportCarManager::OwnedCount() const {
    if (!MyBuildBase) return 0;
    // The wheat and corn fields have no cars until bought. The potato field and the processing area stand
    // from the start (on a fresh store their level is raised to 1 only after this set-up).
    const BuildingID id = MyBuildBase->ID;
    if ((id == BuildingID::小麦田 || id == BuildingID::玉米田) && !MyBuildBase->IsUnlocked()) return 0;
    return std::clamp(CurTransportCarNum(), 0, int(AllTransportCar_List.size()));
}

void TansportCarManager::ShowOwned() {
    const int owned = OwnedCount();
    for (int i = 0; i < owned; ++i)
        if (TranspotCar* car = AllTransportCar_List[size_t(i)].Get())
            if (!car->gameObject()->activeSelf()) car->gameObject()->SetActive(true);
}
