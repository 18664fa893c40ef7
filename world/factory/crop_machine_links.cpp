/*
 * Thin wrappers over the guide, event and data managers, with fallback values for a skill that has
 * no record.
 */
#include "world/factory/crop_machine_links.h"

#include "framework/data_manager.h"
#include "framework/event_id.h"
#include "framework/event_manager.h"
#include "tutorial/guide_id.h"
#include "tutorial/guide_manager.h"
#include "world/factory/equip_skill_data.h"

namespace crop_machines {

bool FirstGuideDone() {
    return GuideManager::Instance().IsGuideClear(GuideID::新手引导);
}

void SendGuideStep(int step) {
    EventManager::Instance().Send<EventID::FinishOneGuide>({step});
}

EquipSkillData* Skill(EquipSkillID id) {
    return DataManager::Instance().GetEquipSkillData(id);
}

float Efficiency(EquipSkillID id) {
    const EquipSkillData* skill = Skill(id);
    if (!skill) return 1;
    const float v = float(skill->curValue());
    // A value of 0 or below also becomes 1, so callers always get a positive amount.
    return v > 0 ? v : 1;
}

float ObjectLevel(EquipSkillID id) {
    const EquipSkillData* skill = Skill(id);
    // The division is done on whole numbers before the conversion: level 27 gives 2, level 9 gives
    // 0.
    return skill ? float(skill->CurLevel() / 10) : 0;
}

}  // namespace crop_machines
