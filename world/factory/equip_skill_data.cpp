/*
 * Turns a skill's saved level into its value, price and model state. The level is read from the
 * save on each call and not cached, so a level stored by DoLevelup shows in the next query.
 */
#include "world/factory/equip_skill_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/saved_value.h"
#include "framework/user_data.h"

namespace {
// With three entries, index 3 is logged and answers entry 2; a negative index answers entry 0.
template <class T>
double At(const std::vector<T>& list, int index, const std::string& id, const char* what) {
    if (index >= 0 && size_t(index) < list.size()) return double(list[size_t(index)]);
    eng::Log::Error("设施技能" + id + "的" + what + "没有第" + std::to_string(index) + "项");
    if (list.empty()) return 0;
    return double(index < 0 ? list.front() : list.back());
}
}  // namespace

std::string EquipSkillData::LevelKey() const {
    return std::string(UserData::EquipSkillData) + ID + "Lv";
}

int EquipSkillData::CurLevel() const {
    // The max keeps the upper bound at 1 or more even when the record has no MaxLevel.
    return saved::GetInt(LevelKey(), 1, 1, std::max(1, MaxLevel));
}

void EquipSkillData::SetCurLevel(int level) const {
    saved::SetInt(LevelKey(), level);
}

double EquipSkillData::curValue() const {
    return At(Value, CurLevel(), ID, "Value");
}

double EquipSkillData::nextValue() const {
    return At(Value, CurLevel() + 1, ID, "Value");
}

double EquipSkillData::CurPrice() const {
    return At(Price, CurLevel(), ID, "Price");
}

// Searches from the top, so thresholds must ascend: with {1, 10, 25}, level 12 gives state 1.
int EquipSkillData::CurState() const {
    const int level = CurLevel();
    for (int i = int(ChangeLevel.size()) - 1; i >= 0; --i)
        if (level >= ChangeLevel[size_t(i)]) return i;
    return 0;
}

void EquipSkillData::DoLevelup() const {
    const int level = CurLevel();
    if (level >= MaxLevel) {
        eng::Log::Info("设施技能" + ID + "已经满级，无法升级");
        return;
    }
    SetCurLevel(level + 1);
    eng::Log::Info(Name + "升级了当前的等级为" + std::to_string(level + 1));
}
