/*
 * Sets up a building from its data record and the objects below it in the scene, and keeps its
 * look and cars in step with its level. CommonInit does the gathering in a fixed order: data
 * first, then equipment, cars, crop fields and the digger, and last the model and waypoints, which
 * read the data. Later changes arrive through DOLevelUp and DoEvent, and both ask the car manager
 * to show the cars owned. Other code finds equipment and components by object name.
 */
#include "world/factory/building_base.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "tutorial/guide_manager.h"
#include "world/factory/crop_field_manager.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"
#include "world/factory/scene_ref.h"

void BuildingBase::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    auto id = fields.find("ID");
    // An unknown name gives BuildingID::None, while a missing or non-string "ID" leaves the value
    // the object already had.
    if (id != fields.end() && id->is_string())
        ID = EnumFromName<BuildingID>(id->get<std::string>()).value_or(BuildingID::None);
    eng::ReadField(fields, "NeedFindNode", NeedFindNode);
}

bool BuildingBase::IsFirstGuideClear() {
    return GuideManager::Instance().IsGuideClear(GuideID::新手引导);
}

int BuildingBase::Level() const {
    // A building without a record counts as level 0 and so shows the Lv0 environment.
    return Data ? Data->Level() : 0;
}

void BuildingBase::SetLevel(int level) const {
    if (Data) Data->SetLevel(level);
}

void BuildingBase::SetWidgetActive(eng::Component* widget, bool active) {
    if (widget) widget->gameObject()->SetActive(active);
}

BuildingCarManager* BuildingBase::MyCarManager() const {
    // The handle is kept as a general component and cast on use, so the result is null when none
    // was found. The digger and the purchase widget below work the same way.
    return dynamic_cast<BuildingCarManager*>(carManager_.Get());
}
BuildingDigger* BuildingBase::MyDiggyCar() const {
    return dynamic_cast<BuildingDigger*>(digger_.Get());
}
LinePurchaseWidget* BuildingBase::ModelUi_CreatNewCreatLine() const {
    return dynamic_cast<LinePurchaseWidget*>(fieldWidget_.Get());
}

void BuildingBase::Init() {
    CommonInit();
}

void BuildingBase::CommonInit() {
    eng::GameObject& self = *gameObject();
    Data = DataManager::Instance().GetBuildingData(ID);
    VFX = self.Find("VFX");

    // A missing child still gets an entry, which keeps the list index equal to the level.
    for (int lv = 0; lv < kEnvLevels; ++lv) EnvList.emplace_back(self.Find("Env/Lv" + std::to_string(lv)));

    Equipments.clear();
    for (EquipmentBase* e : self.GetComponentsInChildren<EquipmentBase>(true)) Equipments.emplace_back(e);
    EqComponts.clear();
    for (EqCompontentBase* c : self.GetComponentsInChildren<EqCompontentBase>(true))
        EqComponts.emplace_back(c);

    // The table lists the equipment records in the scene order of the equipment.
    for (size_t i = 0; i < Equipments.size(); ++i) {
        // Stays null when there is no data or the table is shorter than the scene: with three
        // pieces of equipment and two listed ids, the third is initialised without a record.
        EquipmentData* record = nullptr;
        if (Data && i < Data->EquipmentList.size())
            record = DataManager::Instance().GetEquipmentData(std::string_view(Data->EquipmentList[i]));
        Equipments[i]->Init(this, record);
    }

    for (const auto& c : self.components()) {
        // The first matching component wins, and a manager that is already set is kept.
        if (!carManager_ && dynamic_cast<BuildingCarManager*>(c.get())) carManager_ = c.get();
    }
    if (BuildingCarManager* cars = MyCarManager()) cars->Init(*this);
    MyCropFieldManager = self.GetComponent<CropFieldManager>();
    if (MyCropFieldManager) MyCropFieldManager->Init();

    // Has to come after the records are paired by scene order, or equipment would get the wrong
    // ones. The stable sort keeps scene order for equal Index values.
    std::stable_sort(Equipments.begin(), Equipments.end(),
                     [](const auto& a, const auto& b) { return a->Index < b->Index; });

    for (eng::Component* c : self.GetComponentsInChildren<eng::Component>(true)) {
        if (dynamic_cast<BuildingDigger*>(c)) {
            digger_ = c;
            break;
        }
    }
    if (BuildingDigger* digger = MyDiggyCar()) digger->Init(*this);

    RefreshModel();

    if (NeedFindNode && Data) {
        BuildPathPoNodeList.clear();
        for (int i = 0; i < kFieldColumns; ++i) {
            // Columns count from 0, so the first names end in "第0列交互点" and "第0列离开点". Points not
            // found are skipped, so a position in the list does not give the column.
            const std::string column = Data->ID + "第" + std::to_string(i) + "列";
            if (eng::GameObject* p = FindWayPoint(column + "交互点")) BuildPathPoNodeList.emplace_back(p);
            if (eng::GameObject* p = FindWayPoint(column + "离开点")) BuildPathPoNodeList.emplace_back(p);
        }
    }
}

void BuildingBase::RefreshModel() {
    // All are switched off before one is switched on, so two levels never show together. A level
    // outside the list leaves none visible.
    for (const auto& env : EnvList)
        if (env) env->SetActive(false);
    const int level = Level();
    if (level >= 0 && level < int(EnvList.size()) && EnvList[size_t(level)])
        EnvList[size_t(level)]->SetActive(true);
}

void BuildingBase::DOLevelUp() {
    // The level has to rise first, as RefreshModel reads it to choose the environment.
    if (Data) Data->Dolevelup();
    RefreshModel();
    // A field just bought gets the cars its count skill owns.
    if (BuildingCarManager* cars = MyCarManager()) cars->ShowOwned();
    EventManager::Instance().Send<EventID::UpdateJiaGongChuModel>();
}

void BuildingBase::DoEvent(int eventID, const EventParams& param) {
    GameBehaviour::DoEvent(eventID, param);
    if (eventID != int(EventID::UpgradeEquipSkill) || !Data) return;
    const auto* args = EventArgs<EventID::UpgradeEquipSkill>(param);
    // The skill id is the building's id plus "运输车数量", so upgrades for other buildings or other
    // skills are ignored.
    if (args && args->skillID == Data->ID + "运输车数量")
        if (BuildingCarManager* cars = MyCarManager()) cars->ShowOwned();
}

EquipmentBase* BuildingBase::GetNameEquip(std::string_view objectName) const {
    // Empty handles are skipped. If two objects share a name, the one with the lower Index is
    // returned, because the list is sorted.
    for (const auto& e : Equipments)
        if (e && e->gameObject()->name() == objectName) return e.Get();
    return nullptr;
}

EqCompontentBase* BuildingBase::GetNameEqcompont(std::string_view objectName) const {
    // This list is not sorted, so among equal names the first one gathered from the scene is
    // returned.
    for (const auto& c : EqComponts)
        if (c && c->gameObject()->name() == objectName) return c.Get();
    return nullptr;
}
