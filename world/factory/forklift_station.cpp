/*
 * Keeps the buy-a-forklift marker and its purchase widget at the place of the next forklift.
 * Enabling the station resolves the scene references, fetches the skill and places the marker;
 * each later purchase or matching skill upgrade comes back through UpdateModelUiPos. The skill's
 * level serves as the index into the building's list of vehicles. During the first guide the
 * widget and the added model are hidden, and FinishGuide shows them.
 */
#include "world/factory/forklift_station.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/map_links.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_叉车处, "EqCompontent_叉车处")

void EqCompontent_叉车处::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "Transform_AddForklift", addForkliftPath_);
    eng::ReadField(fields, "ModelUI_CreatNewCar", widgetPath_);
    eng::ReadField(fields, "Obj_AddNewCarFbx", fbxPath_);
}

void EqCompontent_叉车处::ResolveRefs() {
    // The flag is set before the lookups, so each path is tried once, even if it leads to nothing.
    if (resolved_) return;
    resolved_ = true;
    eng::GameObject& self = *gameObject();
    if (!addForkliftPath_.empty()) Transform_AddForklift = ResolveSceneRef(self, addForkliftPath_);
    if (!widgetPath_.empty()) widgetObject_ = ResolveSceneRef(self, widgetPath_);
    if (!fbxPath_.empty()) Obj_AddNewCarFbx = ResolveSceneRef(self, fbxPath_);
}

CarPurchaseWidget* EqCompontent_叉车处::ModelUI_CreatNewCar() const {
    eng::GameObject* widget = WidgetObject();
    if (!widget) return nullptr;
    for (const auto& c : widget->components())
        if (auto* w = dynamic_cast<CarPurchaseWidget*>(c.get())) return w;
    return nullptr;
}

void EqCompontent_叉车处::OnEnable() {
    ResolveRefs();
    MySkillData = DataManager::Instance().GetEquipSkillData(std::string_view(kSkillID));
    // Placing comes before the guide check below, so the widget already stands in the right spot
    // when FinishGuide shows it.
    UpdateModelUiPos();
    if (!BuildingBase::IsFirstGuideClear()) {
        if (WidgetObject()) WidgetObject()->SetActive(false);
        if (Obj_AddNewCarFbx) Obj_AddNewCarFbx->SetActive(false);
    }
}

namespace {
// The station may be enabled before its building's set-up ran: then the vehicle manager is taken from the
// building's object directly.
BuildingCarManager* CarManagerOf(const EqCompontentBase& station) {
    // Tries the assigned building, then the nearest one up the hierarchy; likewise its known
    // manager, then a scan of its components. Null means the marker stays where it is.
    BuildingBase* building = station.BelongBuild();
    if (!building) building = station.gameObject()->GetComponentInParent<BuildingBase>();
    if (!building) return nullptr;
    if (BuildingCarManager* cars = building->MyCarManager()) return cars;
    for (const auto& c : building->gameObject()->components())
        if (auto* cars = dynamic_cast<BuildingCarManager*>(c.get())) return cars;
    return nullptr;
}
}  // namespace

void EqCompontent_叉车处::UpdateModelUiPos() {
    ResolveRefs();
    if (!MySkillData) return;
    // At the maximum there is no next forklift to point at, so nothing further is placed.
    if (MySkillData->IsMaxLevel()) {
        if (Transform_AddForklift) Transform_AddForklift->SetActive(false);
        if (WidgetObject()) WidgetObject()->SetActive(false);
        return;
    }
    // The widget gets this method as its callback, so running it moves the marker on and sets the
    // widget up again with the skill's new state.
    if (CarPurchaseWidget* widget = ModelUI_CreatNewCar())
        widget->Init(MySkillData, [this] { UpdateModelUiPos(); });
    // The list counts from 0, so the level is the index of the first forklift not yet owned: at
    // level 2, entries 0 and 1 are owned and entry 2 is next.
    const int k = MySkillData->CurLevel();
    BuildingCarManager* cars = CarManagerOf(*this);
    if (!cars) return;
    const std::vector<eng::GameObject*> list = cars->CarObjects();
    // A level past the end of the list, or an empty slot, leaves the marker at its last place.
    if (k < 0 || k >= int(list.size()) || !list[size_t(k)]) return;
    const eng::GameObject& next = *list[size_t(k)];
    if (Transform_AddForklift) {
        Transform_AddForklift->SetPosition(next.position());
        Transform_AddForklift->SetRotation(next.rotation());
    }
    if (WidgetObject()) WidgetObject()->SetPosition(next.position());
}

void EqCompontent_叉车处::DoEvent(int eventID, const EventParams& param) {
    EqCompontentBase::DoEvent(eventID, param);
    if (eventID == int(EventID::FinishGuide)) {
        if (WidgetObject()) WidgetObject()->SetActive(true);
        if (Obj_AddNewCarFbx) Obj_AddNewCarFbx->SetActive(true);
    } else if (eventID == int(EventID::UpgradeEquipSkill)) {
        const auto* args = EventArgs<EventID::UpgradeEquipSkill>(param);
        // Upgrades of other skills are ignored, as they do not change which forklift is next.
        if (args && args->skillID == EnumName(ChangModelSkillID)) UpdateModelUiPos();
    }
}
