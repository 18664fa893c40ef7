// Record of table "Album": one chip flavour. Saved under ID + "Unlock", "IsCanUnlock", "Star", "Reward",
// "BuildDate" (OLE day number as double text, default now) and "InBuilding".
#pragma once

#include <string>
#include <vector>

#include "economy/reward_data.h"
#include "engine/time/date_time.h"
#include "framework/base_data.h"

struct AlbumData : BaseData {
    std::string FlavourIconName;
    std::string IconName;
    std::string ChipName;
    std::string ChipDescription;
    RewardData Reward;
    std::vector<double> Gain;
    std::vector<std::string> Stuff;
    int DateofUse = 0;
    int ResTime = 0;
    int ResCost = 0;
    std::vector<std::string> ResDepend;
    std::string OwnPipeline;
    float AttributeUp = 0;
    float UVPos = 0;
    std::string CodexIconName;

    bool IsUnlock() const;
    void SetIsUnlock(bool value) const;
    // Researched: its own flag, or revealed.
    bool IsCanUnlock() const;
    void SetIsCanUnlock(bool value) const;
    int StarCount() const;
    void SetStarCount(int stars) const;
    bool IsGetReward() const;
    void SetIsGetReward(bool value) const;
    eng::DateTime BuildDate() const;
    void SetBuildDate(const eng::DateTime& when) const;
    bool InBuilding() const;
    void SetInBuilding(bool value) const;

    // ResTime minus the whole seconds since BuildDate (negative once over).
    int RemainingTime() const;
    // No prerequisite, or at least one prerequisite researched.
    bool IsReady2Unlock() const;
    // Every seasoning of the recipe has 3 or more in stock.
    bool IsEnough() const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AlbumData, ID, FlavourIconName, IconName, ChipName,
                                                ChipDescription, Reward, Gain, Stuff, DateofUse, ResTime,
                                                ResCost, ResDepend, OwnPipeline, AttributeUp, UVPos,
                                                CodexIconName)
