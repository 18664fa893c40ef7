/*
 * Sets up a piece of equipment by collecting the components below it and giving each the skill at
 * the same position in the table record. The order of components in the scene therefore has to
 * match the order of the record's list. Effects and lookups by name work on what Init collected.
 */
#include "world/factory/equipment_base.h"

#include <optional>
#include <string>

#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/equipment_data.h"
#include "world/factory/building_base.h"
#include "world/factory/eq_compontent_base.h"

ENG_REGISTER_COMPONENT_AS(Equipment_土豆田, "Equipment_土豆田")
ENG_REGISTER_COMPONENT_AS(Equipment_小麦田, "Equipment_小麦田")
ENG_REGISTER_COMPONENT_AS(Equipment_玉米田, "Equipment_玉米田")
ENG_REGISTER_COMPONENT_AS(Equipment_办公室, "Equipment_办公室")
ENG_REGISTER_COMPONENT_AS(Equipment_土豆清洗装置, "Equipment_土豆清洗装置")
ENG_REGISTER_COMPONENT_AS(Equipment_大麦碾粉装置, "Equipment_大麦碾粉装置")
ENG_REGISTER_COMPONENT_AS(Equipment_玉米清洗装置, "Equipment_玉米清洗装置")
ENG_REGISTER_COMPONENT_AS(Equipment_刮皮机器, "Equipment_刮皮机器")
ENG_REGISTER_COMPONENT_AS(Equipments_叉车处, "Equipments_叉车处")

void EquipmentBase::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "Index", Index);
}

BuildingBase* EquipmentBase::BelongBuilding() const {
    return belongBuilding_.Get();
}

// With three components and two listed skills, the first two are set up with theirs, and the third
// is only logged and stays uninitialised, though it remains in the list. Without a record or with
// an empty list, every component is set up without a skill.
void EquipmentBase::Init(BuildingBase* building, EquipmentData* record) {
    belongBuilding_ = building;
    Data = record;
    MyEqCompontentsList.clear();
    for (EqCompontentBase* c : gameObject()->GetComponentsInChildren<EqCompontentBase>(true))
        MyEqCompontentsList.emplace_back(c);

    for (size_t j = 0; j < MyEqCompontentsList.size(); ++j) {
        EqCompontentBase* component = MyEqCompontentsList[j].Get();
        if (!record || record->Conponents.empty()) {
            component->Init(building, std::nullopt);
        } else if (j < record->Conponents.size()) {
            component->Init(building, record->Conponents[j]);
        } else {
            eng::Log::Info(record->ID + "报错了第" + std::to_string(j) + "越界");
        }
    }
    VFX = gameObject()->Find("VFX");
}

void EquipmentBase::PlayVFX(int n, bool play) const {
    eng::GameObject* vfx = VFX.Get();
    if (!vfx || vfx->childCount() == 0) return;
    // A negative number plays the first child, unlike the component's PlayVFX, which ignores it.
    eng::GameObject* child = vfx->GetChild(size_t(n < 0 ? 0 : n));
    if (!child) return;
    auto* effect = child->GetComponentInChildren<eng::ParticleEffect>(true);
    if (!effect) return;
    if (play)
        effect->Play();
    else
        effect->Stop();
}

// Names are compared exactly and the first match in collection order wins; before Init the list is
// empty and the answer is nullptr.
EqCompontentBase* EquipmentBase::GetMyEqCompontent(std::string_view objectName) const {
    for (const auto& c : MyEqCompontentsList)
        if (c && c->gameObject()->name() == objectName) return c.Get();
    return nullptr;
}
