// Record of table "Research": an upgrade bought level by level; level saved under "R_" + ID (default 0).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/base_data.h"

struct ResearchData : BaseData {
    std::string Name;
    std::string IconName;
    std::string Des;
    std::vector<float> Price;
    std::string SkillID;
    float Value = 0;
    bool IsEpic = false;
    bool NeedCheck = false;

    int CurLevel() const;
    void SetCurLevel(int level) const;
    float CurBuffValue() const { return Value * float(CurLevel()); }
    int MaxLevel() const { return int(Price.size()); }
    bool IsMaxLevel() const { return CurLevel() >= MaxLevel(); }
    // Price of the next level; only asked below the maximum (0 past the list).
    float CurPrice() const;
    // Level + 1, then RefreshResearchUI.
    void DoLevelUp() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ResearchData, ID, Name, IconName, Des, Price, SkillID, Value,
                                                IsEpic, NeedCheck)
