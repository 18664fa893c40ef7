/*
 * Decides which field's car-count skill the purchase widget offers and where the widget stands.
 * InitNewCarModelUi picks the skill into CurSkillData and UpdateModelUiPos reads it to place or
 * hide the widget, so the two must run in that order. Purchases, field unlocks and upgrades of the
 * three car skills all lead through the same refresh, and only a purchase moves CurPosIndex.
 */
#include "world/factory/office.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/map_links.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Building_办公室, "Building_办公室")

namespace {
constexpr const char* kPotatoCars = "土豆田运输车数量";
constexpr const char* kCornCars = "玉米田运输车数量";
constexpr const char* kWheatCars = "小麦田运输车数量";

EquipSkillData* Skill(const char* id) {
    return DataManager::Instance().GetEquipSkillData(std::string_view(id));
}
// A field counts as bought from level 1; a missing record counts as not bought.
bool FieldBought(BuildingID id) {
    const BuildingData* field = DataManager::Instance().GetBuildingData(id);
    return field && field->Level() > 0;
}
void SetAll(const std::vector<eng::Handle<eng::GameObject>>& spots, bool active) {
    for (const auto& spot : spots)
        if (spot) spot->SetActive(active);
}
}  // namespace

void Building_办公室::Deserialize(const nlohmann::json& fields) {
    BuildingBase::Deserialize(fields);
    ReadRefList(fields, "PotatoCar_List", potatoPaths_);
    ReadRefList(fields, "CornCar_List", cornPaths_);
    ReadRefList(fields, "WheatCar_List", wheatPaths_);
    eng::ReadField(fields, "MyCreatNewCarModelUi", widgetPath_);
}

void Building_办公室::ResolveRefs() {
    const eng::GameObject& self = *gameObject();
    auto resolve = [&](const std::vector<std::string>& paths,
                       std::vector<eng::Handle<eng::GameObject>>& out) {
        out.clear();
        for (eng::GameObject* o : ResolveSceneRefs(self, paths)) out.emplace_back(o);
    };
    resolve(potatoPaths_, PotatoCar_List);
    resolve(cornPaths_, CornCar_List);
    resolve(wheatPaths_, WheatCar_List);
    widgetObject_ = ResolveSceneRef(self, widgetPath_);
}

CarPurchaseWidget* Building_办公室::MyCreatNewCarModelUi() const {
    eng::GameObject* widget = WidgetObject();
    if (!widget) return nullptr;
    for (const auto& c : widget->components())
        if (auto* w = dynamic_cast<CarPurchaseWidget*>(c.get())) return w;
    return nullptr;
}

void Building_办公室::Init() {
    ResolveRefs();
    CommonInit();
    // Raised before the model refresh, so an office still at level 0 is shown as level 1.
    if (Level() == 0) SetLevel(1);
    RefreshModel();
    UpdateModelShow();
    InitNewCarModelUi();
    UpdateModelUiPos();
    // Must come last: InitNewCarModelUi switches the widget on whenever there is a skill to sell.
    // The FinishGuide event shows it again.
    if (!IsFirstGuideClear() && WidgetObject()) WidgetObject()->SetActive(false);
}

void Building_办公室::InitNewCarModelUi() {
    EquipSkillData* potato = Skill(kPotatoCars);
    EquipSkillData* corn = Skill(kCornCars);
    EquipSkillData* wheat = Skill(kWheatCars);
    EquipSkillData* chosen = nullptr;
    // The first match wins. The potato cars need no field check; with those at maximum, the corn
    // field unbought and the wheat field bought, the wheat cars are chosen.
    if (potato && !potato->IsMaxLevel())
        chosen = potato;
    else if (corn && FieldBought(BuildingID::玉米田) && !corn->IsMaxLevel())
        chosen = corn;
    else if (wheat && FieldBought(BuildingID::小麦田) && !wheat->IsMaxLevel())
        chosen = wheat;
    CurSkillData = chosen;
    // With nothing left to sell the widget is not touched here; UpdateModelUiPos hides it because
    // CurSkillData is now null.
    if (!chosen) return;
    if (WidgetObject()) WidgetObject()->SetActive(true);
    if (CarPurchaseWidget* widget = MyCreatNewCarModelUi())
        widget->Init(chosen, [this] { OnClickCreatNewCar(); });
}

// Two passes whose order matters: bought fields get their spots switched on, then skills at
// maximum get theirs switched off, so a bought field with all its cars ends up hidden. Potato
// spots are not switched on here, since that field has no purchase check.
void Building_办公室::UpdateModelShow() {
    if (FieldBought(BuildingID::玉米田)) SetAll(CornCar_List, true);
    if (FieldBought(BuildingID::小麦田)) SetAll(WheatCar_List, true);
    const std::pair<const char*, const std::vector<eng::Handle<eng::GameObject>>*> lists[] = {
        {kPotatoCars, &PotatoCar_List}, {kCornCars, &CornCar_List}, {kWheatCars, &WheatCar_List}};
    for (const auto& [id, spots] : lists) {
        const EquipSkillData* skill = Skill(id);
        if (skill && skill->IsMaxLevel()) SetAll(*spots, false);
    }
}

void Building_办公室::UpdateModelUiPos() {
    if (!CurSkillData) {
        if (WidgetObject()) WidgetObject()->SetActive(false);
        return;
    }
    const std::vector<eng::Handle<eng::GameObject>>* spots = nullptr;
    if (CurSkillData->ID == kPotatoCars)
        spots = &PotatoCar_List;
    else if (CurSkillData->ID == kCornCars)
        spots = &CornCar_List;
    else if (CurSkillData->ID == kWheatCars)
        spots = &WheatCar_List;
    // With no matching list, an index past its end or an empty spot, the widget stays where it
    // was.
    if (!spots || CurPosIndex >= int(spots->size()) || !(*spots)[size_t(CurPosIndex)] || !WidgetObject())
        return;
    WidgetObject()->SetPosition((*spots)[size_t(CurPosIndex)]->position());
}

void Building_办公室::OnClickCreatNewCar() {
    // Flips between 0 and 1 before the refresh, so the next offer appears at the other spot. The
    // index carries over when the offer moves on to another field.
    CurPosIndex = CurPosIndex == 0 ? 1 : 0;
    InitNewCarModelUi();
    UpdateModelShow();
    UpdateModelUiPos();
}

void Building_办公室::DoEvent(int eventID, const EventParams& param) {
    BuildingBase::DoEvent(eventID, param);
    if (eventID == int(EventID::FinishGuide)) {
        if (WidgetObject()) WidgetObject()->SetActive(true);
        return;
    }
    bool refresh = eventID == int(EventID::UnlockBuild);
    if (eventID == int(EventID::UpgradeEquipSkill)) {
        // An upgrade event without readable arguments leaves refresh false, as does an upgrade of
        // some other skill.
        if (const auto* args = EventArgs<EventID::UpgradeEquipSkill>(param)) {
            const std::string& id = args->skillID;
            refresh = id == kPotatoCars || id == kWheatCars || id == kCornCars;
        }
    }
    if (refresh) {
        UpdateModelShow();
        InitNewCarModelUi();
        UpdateModelUiPos();
    }
}
