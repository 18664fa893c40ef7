// Record of table "Staff": a collectible staff member with saved level, cards, lifetime cards and line.
#pragma once

#include <string>
#include <vector>

#include "economy/reward_data.h"
#include "framework/base_data.h"

struct StaffData : BaseData {
    std::string Name;
    std::string IconName;
    std::string TemplateName;
    std::string Des;
    std::string JobDes;
    int Rarity = 0;
    std::string Country;
    std::vector<int> MinPoints;
    std::vector<int> Patches;
    std::vector<RewardData> Prices;

    int CurLevel() const;
    void SetCurLevel(int level) const;
    int CurPatch() const;
    void SetCurPatch(int count) const;
    int CumulativePatch() const;
    void SetCumulativePatch(int count) const;
    std::string WorkLineId() const;
    void SetWorkLineId(const std::string& lineId) const;

    // 1..7 for "流水线0".."流水线6", else 0.
    int WorkLineIndex() const;
    int TotalPatch() const;
    bool IsFullPatch() const { return CumulativePatch() >= TotalPatch(); }
    bool IsMaxLevel() const { return CurLevel() >= int(Patches.size()); }
    // The entries of the current step; 0 outside the lists (bad data or asked at the wrong level).
    int CurNeedPatch() const;
    int CurMinPoint() const;
    int CurPrice() const;

    // Cards from a chest; the hiring step (level 0 -> 1) is the only automatic one. Sends RefreshStaffUI.
    void AddPatch(int count) const;
    // One paid step (the caller checked cards and took the diamonds). Sends RefreshStaffUI.
    void DoLevelUp() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StaffData, ID, Name, IconName, TemplateName, Des, JobDes,
                                                Rarity, Country, MinPoints, Patches, Prices)
