// Record of table "EquipSkill": one facility skill. Its level is saved under "EquipSkillData" + ID + "Lv"
// (default 1) and indexes Value and Price directly, so index 0 of both is never used in play.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/base_data.h"

struct EquipSkillData : BaseData {
    std::string Name;
    int Type = 0;
    std::string BelongBuild;
    std::string BelongEquip;
    std::string UpComponts;
    int CameraMoveType = 0;
    std::string CameraMoveTarget;
    std::string Des;
    std::string IconName;
    std::vector<int> Price;
    std::vector<double> Value;
    int MaxLevel = 0;
    std::vector<int> ChangeLevel;

    std::string LevelKey() const;
    int CurLevel() const;
    void SetCurLevel(int level) const;
    // Value / Price at the current level. A level outside the list is bad table data: it is logged and the
    // nearest entry (or 0 for an empty list) is answered, so a bad row cannot read past the list.
    double curValue() const;
    double nextValue() const;
    double CurPrice() const;
    bool IsMaxLevel() const { return CurLevel() == MaxLevel; }
    // The highest index of ChangeLevel whose threshold the level has reached; 0 when none (or empty).
    int CurState() const;
    // One level up, or the "已经满级" log at the maximum.
    void DoLevelup() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EquipSkillData, ID, Name, Type, BelongBuild, BelongEquip,
                                                UpComponts, CameraMoveType, CameraMoveTarget, Des, IconName,
                                                Price, Value, MaxLevel, ChangeLevel)
