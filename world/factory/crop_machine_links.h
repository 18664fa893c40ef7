// What the washers, the grinder and the peeler share: the first tutorial's test and step reports, the current
// value and level of a facility skill by ID, and the pooled-effect spawn at an arriving product.
#pragma once

#include "framework/record_ids.h"

namespace eng {
class GameObject;
}
struct EquipSkillData;

namespace crop_machines {

// Guide 0 (the first tutorial) is done.
bool FirstGuideDone();
// Reports a numbered tutorial step (FinishOneGuide).
void SendGuideStep(int step);
// The skill's record (the lookup logs a missing one).
EquipSkillData* Skill(EquipSkillID id);
// Units one product object carries at the skill's current value. A missing record gives 1, so a stream still
// drains its stock instead of sending empty objects for ever.
float Efficiency(EquipSkillID id);
// The saved level of the skill divided by 10, remainder dropped: the level model of spawned objects.
float ObjectLevel(EquipSkillID id);

}  // namespace crop_machines
