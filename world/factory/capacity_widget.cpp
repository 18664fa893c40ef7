/*
 * Draws one text as stock, a slash and capacity. The stock handed in is cached in CurValue, so a
 * redraw caused by an upgrade event can reuse it. Deserialize keeps only the path of the text
 * object and OnAwake turns it into the handle; a redraw without that handle draws nothing, but
 * CurValue is already set for the next one.
 */
#include "world/factory/capacity_widget.h"

#include <cmath>
#include <cstdio>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/enum_names.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(ModelUi_CapacityShow, "ModelUi_CapacityShow")

void ModelUi_CapacityShow::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "Text_ModelUi", textPath_);
    std::string skill;
    eng::ReadField(fields, "NeedShowCapacity", skill);
    // A name that matches no skill leaves NeedShowCapacity as it was, None by default.
    if (!skill.empty())
        if (auto id = EnumFromName<EquipSkillID>(skill)) NeedShowCapacity = *id;
}

void ModelUi_CapacityShow::OnAwake() {
    if (!textPath_.empty())
        if (eng::GameObject* o = ResolveSceneRef(*gameObject(), textPath_))
            Text_ModelUi = o->GetComponent<eng::Text>();
}

void ModelUi_CapacityShow::Init(eng::Component* component, std::function<void()> action) {
    NeedShowCurNumEqcompontent = component;
    _action = std::move(action);
}

void ModelUi_CapacityShow::UpdatemodelUiShow(double amount) {
    CurValue = amount;
    ShowAction();
}

std::string ModelUi_CapacityShow::PlainNumber(double value) {
    char buffer[64];
    // Whole values under 1e15 print every digit, so 1200000 stays 1200000. A value such as 2.5
    // takes the other format, and so do infinity and NaN.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

void ModelUi_CapacityShow::ShowAction() {
    eng::Text* text = Text_ModelUi.Get();
    if (!text) return;
    const EquipSkillData* skill = DataManager::Instance().GetEquipSkillData(NeedShowCapacity);
    // A skill without a record shows a capacity of 0, for example 30/0.
    const double capacity = skill ? skill->curValue() : 0;
    text->SetText(PlainNumber(CurValue) + "/" + PlainNumber(capacity));
}

void ModelUi_CapacityShow::DoEvent(int eventID, const EventParams& param) {
    if (eventID != int(EventID::UpgradeEquipSkill)) return;
    const auto* args = EventArgs<EventID::UpgradeEquipSkill>(param);
    // The event carries the skill as text, so the label's own ID is turned into its name for the
    // test; upgrades of other skills cause no redraw.
    if (args && args->skillID == EnumName(NeedShowCapacity)) ShowAction();
}
