/*
 * Sells the next vehicle of a building through one button. Init has to come first: it stores the
 * skill and the owner's action and writes the price, and a click without a skill does nothing. A
 * paid click charges the money, marks a coming forklift, raises the level, announces it, shows the
 * vehicle, refreshes the tasks and lastly calls the owner's action. The skill's level doubles as
 * an index into the building's vehicle list, so its meaning shifts by one when the level goes up.
 */
#include "world/factory/car_purchase_widget.h"

#include <array>
#include <string_view>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/my_button.h"
#include "framework/util_extension.h"
#include "puzzle/mini_game_manager.h"
#include "world/agents/camera_manager.h"
#include "world/agents/car_base.h"
#include "world/agents/forklift.h"
#include "world/factory/building_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/map_manager.h"
#include "world/factory/map_panels.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(ModelUI_CreatNewCar, "ModelUI_CreatNewCar")
MY_BUTTON_METHOD(ModelUI_CreatNewCar, OnClickUpgrade)

namespace {

constexpr std::string_view kForkliftCount = "加工区运输车数量";
// The vehicle-count skills whose purchase shows the new vehicle.
constexpr std::array<std::string_view, 4> kShownVehicles = {"加工区运输车数量", "玉米田运输车数量",
                                                            "小麦田运输车数量", "土豆田运输车数量"};

bool PuzzleLoaded() {
    const MiniGameManager* puzzle = MiniGameManager::Existing();
    return puzzle && puzzle->LevelLoaded();
}

// A missing building or vehicle manager gives an empty list, which At then answers with nullptr
// for every index.
std::vector<eng::GameObject*> VehiclesOf(const EquipSkillData& skill) {
    BuildingBase* building = MapManager::Instance().GetBuilding(std::string_view(skill.BelongBuild));
    BuildingCarManager* cars = building ? building->MyCarManager() : nullptr;
    return cars ? cars->CarObjects() : std::vector<eng::GameObject*>{};
}

// Callers pass the level or the level minus 1, so both ends are tested: level 0 gives index -1,
// and the top level can give an index equal to the list size.
eng::GameObject* At(const std::vector<eng::GameObject*>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

}  // namespace

void ModelUI_CreatNewCar::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    eng::ReadField(fields, "Text_CurAddMoney", textPath_);
    eng::ReadField(fields, "Button_Upgreade", buttonPath_);
}

void ModelUI_CreatNewCar::Awake() {
    ResolveRefs();
}

// The owners set the widget up during their own set-up, which may come before this object wakes.
void ModelUI_CreatNewCar::ResolveRefs() {
    // Set before the lookups, so they run once whether Init or Awake comes first; a reference not
    // found then is not searched for again.
    if (resolved_) return;
    resolved_ = true;
    const eng::GameObject& self = *gameObject();
    if (eng::GameObject* o = ResolveSceneRef(self, textPath_))
        Text_CurAddMoney = o->GetComponent<eng::Text>();
    if (eng::GameObject* o = ResolveSceneRef(self, buttonPath_))
        Button_Upgreade = o->GetComponent<MyButton>();
}

void ModelUI_CreatNewCar::Init(EquipSkillData* skill, std::function<void()> action) {
    ResolveRefs();
    // Kept as a plain pointer, so the record must outlive its use here.
    CurAddCarSkill = skill;
    _action = std::move(action);
    // The price is written only here; after a purchase it changes when the owner calls Init again.
    if (eng::Text* text = Text_CurAddMoney.Get(); text && skill)
        text->SetText(UtilExtension::double2String(skill->CurPrice()));
}

void ModelUI_CreatNewCar::OnClickUpgrade() {
    if (PuzzleLoaded() || !CurAddCarSkill) return;
    EquipSkillData& skill = *CurAddCarSkill;
    DataManager& data = DataManager::Instance();
    const double price = skill.CurPrice();
    // Money equal to the price is enough to buy.
    if (data.Money() < price) {
        OpenPopUpPanel("Page_Ad_NoMoney");
        return;
    }
    AudioManager::Instance().PlaySound("YX_LevelUp2");
    data.UseMoney(price);

    // This runs before the level-up, while the current level is still the index of the forklift
    // being bought: at level 2 that is index 2, the third one. After the level-up the same index
    // would be one too far.
    if (skill.ID == kForkliftCount)
        if (eng::GameObject* next = At(VehiclesOf(skill), skill.CurLevel()))
            if (auto* forklift = next->GetComponent<TransportCar_Chips>()) forklift->IsFristOut = true;

    skill.DoLevelup();
    // Sent after the level-up, so listeners that read the skill find the new level.
    EventManager::Instance().Send<EventID::UpgradeEquipSkill>({skill.ID});
    ShowBoughtVehicle(skill);

    EventManager::Instance().Send<EventID::RefreshTaskItem>();
    // The owner may re-initialise this widget with the next skill, so the action is copied first.
    if (const std::function<void()> action = _action) action();
}

void ModelUI_CreatNewCar::ShowBoughtVehicle(const EquipSkillData& skill) const {
    bool shown = false;
    for (std::string_view name : kShownVehicles) shown = shown || skill.Name == name;
    if (!shown) return;
    const std::vector<eng::GameObject*> vehicles = VehiclesOf(skill);
    const int level = skill.CurLevel();
    // Held as a handle because the light may run only after the camera move, when the object could
    // be gone. At new level 3 the bought vehicle is index 2 and the next one index 3.
    eng::Handle<eng::GameObject> bought = At(vehicles, level - 1);
    auto light = [bought] {
        if (eng::GameObject* o = bought.Get())
            if (auto* car = o->GetComponent<CarBase>()) car->PlayVFX(0, true);
    };
    // At the maximum level the list may hold no vehicle past the last one bought: the view stays, the
    // bought one still lights up.
    eng::GameObject* next = At(vehicles, level);
    if (next)
        WorldCameraNoSizeChangeMove2Pos(next->position(), light);
    else
        light();
}
