// Record type of a "BuildingItem" table that the game never reads: its lookups always answer none.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/base_data.h"

struct BuildingItemData : BaseData {
    std::string Name;
    std::string BelongBuild;
    int Type = 0;
    std::string Des;
    std::string IconName;
    std::vector<int> Price;
    std::vector<float> Value;
    int MaxLevel = 0;
    std::vector<int> ChangeLevel;
    int CurLevel = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BuildingItemData, ID, Name, BelongBuild, Type, Des, IconName,
                                                Price, Value, MaxLevel, ChangeLevel, CurLevel)
