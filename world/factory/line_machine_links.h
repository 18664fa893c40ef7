// What the five machines of a production line share: their sibling order under the line's "Machines" node
// (slicer, fryer, gas tank, packer, station), the first tutorial's test and step reports, and the number
// a machine's capacity label shows until the label widget reads it.
#pragma once

#include <string>

#include "engine/scene/game_object.h"

namespace eng {
class Text;
}

struct EquipSkillData;

namespace line_machines {

enum Sibling : int { kSlicer = 0, kFryer = 1, kGasTank = 2, kPacker = 3, kStation = 4 };

// The component T on sibling `index` of `self`'s object (inactive included), or nullptr.
template <class T>
T* Sibling(const eng::GameObject& self, int index) {
    const eng::GameObject* parent = self.parent();
    if (!parent) return nullptr;
    eng::GameObject* o = parent->GetChild(size_t(index));
    return o ? o->GetComponent<T>() : nullptr;
}

// Guide 0 (the first tutorial) is done.
bool FirstGuideDone();
// Reports a numbered tutorial step (FinishOneGuide).
void SendGuideStep(int step);
// Current value of the facility skill of that ID (0 and a log when the record is missing).
float SkillValue(const std::string& skillID);
// Saved level of a skill record (1 without one).
int SkillLevel(const EquipSkillData* skill);
// The text of the machine's capacity label ("ModelUi_CapacityShow/Text_ModelUi" below it), or nullptr.
eng::Text* FindCapacityLabel(const eng::GameObject& machine);
// Writes "n/capacity" into that label, the way the label widget shows a stock; nothing without a label.
void ShowCapacityLabel(eng::Text* label, float n, float capacity);

}  // namespace line_machines
