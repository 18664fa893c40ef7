// Buying the next level of a facility skill, the rule behind the upgrade rows of the equipment panel: pays,
// stores the level and tells the world, in the order the machines and the tutorial rely on.
#pragma once

#include <functional>

class EquipmentBase;
struct EquipSkillData;

class EquipSkillUpgrade {
  public:
    // Buys one level of `skill` of `equip` when the money covers its price; false (nothing paid, nothing
    // sent) when it does not. In order: the first guide's steps 1, 12 and 16 while that guide runs, the sound
    // "YX_LevelUp", the payment (UseMoney, then RefreshDataUI once more), `paid`, the next forklift marked as
    // the new one for the forklift count, the level stored, the office's effect for a product price, the
    // speed buff and the vehicles' effect for a speed skill, UpgradeEquipSkill and RefreshTaskItem.
    static bool Buy(EquipSkillData& skill, EquipmentBase* equip, const std::function<void()>& paid = {});
};
