/*
 * Gives the line's machines null-tolerant access to guide state, skill records and their capacity
 * label.
 */
#include "world/factory/line_machine_links.h"

#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/event_id.h"
#include "framework/event_manager.h"
#include "framework/util_text.h"
#include "tutorial/guide_id.h"
#include "tutorial/guide_manager.h"
#include "world/factory/equip_skill_data.h"

namespace line_machines {

bool FirstGuideDone() {
    return GuideManager::Instance().IsGuideClear(GuideID::新手引导);
}

void SendGuideStep(int step) {
    EventManager::Instance().Send<EventID::FinishOneGuide>({step});
}

float SkillValue(const std::string& skillID) {
    // The lookup logs a missing record itself.
    const EquipSkillData* skill = DataManager::Instance().GetEquipSkillData(std::string_view(skillID));
    // A missing record yields 0, so a caller that divides by this value has to handle that.
    return skill ? float(skill->curValue()) : 0.0f;
}

int SkillLevel(const EquipSkillData* skill) {
    return skill ? skill->CurLevel() : 1;
}

eng::Text* FindCapacityLabel(const eng::GameObject& machine) {
    // The path leads down from the machine; a missing node gives nullptr, which ShowCapacityLabel
    // accepts.
    eng::GameObject* label = machine.Find("ModelUi_CapacityShow/Text_ModelUi");
    return label ? label->GetComponent<eng::Text>() : nullptr;
}

void ShowCapacityLabel(eng::Text* label, float n, float capacity) {
    if (label) label->SetText(UtilText::Num2String(n) + "/" + UtilText::Num2String(capacity));
}

}  // namespace line_machines
