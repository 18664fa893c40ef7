// The level-model holder under a machine. Present in the scene but inert: it only collects its "VFX"
// descendants when it is created (the machines switch their level models themselves).
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class GameObject;
}
struct EquipSkillData;

class ChangeByLevel : public eng::Component {
  public:
    EquipSkillData* MyEquipSkillData = nullptr;
    int ShowType = 0;
    std::vector<eng::Handle<eng::GameObject>> VFX_List;

  protected:
    void Awake() override;
};
