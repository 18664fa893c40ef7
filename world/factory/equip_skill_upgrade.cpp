/*
 * Carries out one purchase from the price check to the closing events. Everything that depends on
 * the old level, the price and the new forklift's position, is read before DoLevelup; everything
 * that must see the new level is sent after it. The two name tables decide which skills get extra
 * effects, and the vehicles are reached through the equipment's building.
 */
#include "world/factory/equip_skill_upgrade.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "framework/audio_manager.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "tutorial/guide_manager.h"
#include "world/agents/car_base.h"
#include "world/agents/forklift.h"
#include "world/factory/building_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"

namespace {

const char* const kProductPrices[] = {"产品1价格", "产品2价格", "产品3价格", "产品4价格",
                                      "产品5价格", "产品6价格", "产品7价格"};

// Skill ID paired with the vehicle kind that the speed event carries.
const std::pair<const char*, const char*> kSpeedSkills[] = {{"土豆田运输车速度", "Potato"},
                                                            {"小麦田运输车速度", "Wheat"},
                                                            {"玉米田运输车速度", "Corn"},
                                                            {"叉车速度", "Forklift"}};

// A missing equipment, building or car manager gives an empty list, so callers can loop without
// checks.
std::vector<eng::GameObject*> CarsOf(const EquipmentBase* equip) {
    const BuildingBase* building = equip ? equip->BelongBuilding() : nullptr;
    const BuildingCarManager* cars = building ? building->MyCarManager() : nullptr;
    return cars ? cars->CarObjects() : std::vector<eng::GameObject*>{};
}

void PlayVehicleVFX(eng::GameObject* car) {
    if (CarBase* vehicle = car ? car->GetComponent<CarBase>() : nullptr) vehicle->PlayVFX(0, true);
}

}  // namespace

bool EquipSkillUpgrade::Buy(EquipSkillData& skill, EquipmentBase* equip, const std::function<void()>& paid) {
    DataManager& data = DataManager::Instance();
    EventManager& bus = EventManager::Instance();
    // Kept in a local because CurPrice follows the level. Money exactly equal to the price is
    // enough.
    const double price = skill.CurPrice();
    if (price > data.Money()) return false;
    if (!GuideManager::Instance().IsGuideClear(GuideID::新手引导))
        for (int step : {1, 12, 16}) bus.Send<EventID::FinishOneGuide>({step});
    AudioManager::Instance().PlaySound("YX_LevelUp");
    data.UseMoney(price);
    bus.Send<EventID::RefreshDataUI>();
    if (paid) paid();

    if (skill.ID == "加工区运输车数量") {
        // The forklifts owned so far equal the level before this upgrade: the next in the list is the new
        // one.
        const std::vector<eng::GameObject*> cars = CarsOf(equip);
        // At level 2 the cars at 0 and 1 are already owned, so index 2 is the new one. Reading the
        // level after DoLevelup would mark the car after it.
        const int owned = skill.CurLevel();
        if (owned >= 0 && size_t(owned) < cars.size() && cars[size_t(owned)])
            if (auto* forklift = cars[size_t(owned)]->GetComponent<TransportCar_Chips>())
                forklift->IsFristOut = true;
    }
    skill.DoLevelup();
    if (std::find(std::begin(kProductPrices), std::end(kProductPrices), skill.ID) != std::end(kProductPrices))
        if (EquipmentBase* office = MapManager::Instance().GetEquip("办公室设施")) office->PlayVFX(0, true);
    for (const auto& [id, kind] : kSpeedSkills)
        if (skill.ID == id) {
            bus.Send<EventID::BuffForkSpeedUp>({std::string(kind)});
            for (eng::GameObject* car : CarsOf(equip)) PlayVehicleVFX(car);
        }
    // Must follow DoLevelup: components answer this event by reading their model state from the
    // stored level.
    bus.Send<EventID::UpgradeEquipSkill>({skill.ID});
    bus.Send<EventID::RefreshTaskItem>();
    return true;
}
