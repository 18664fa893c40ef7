// Record of table "Building": one of the five buildings; its level is saved under "BuildLevel" + ID.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/base_data.h"

struct BuildingData : BaseData {
    std::string Name;
    int UnlockPrice = 0;
    int NewBuildTime = 0;
    std::vector<std::string> EquipmentList;
    std::vector<int> value;

    int Level() const;
    void SetLevel(int level) const;
    bool IsUnlocked() const { return Level() > 0; }
    void Dolevelup() const { SetLevel(Level() + 1); }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BuildingData, ID, Name, UnlockPrice, NewBuildTime,
                                                EquipmentList, value)
