// Record of table "Equipment": one piece of building equipment (a field's facility, a production line, a
// washer, ...), with the skills its upgrade panel shows and the texts handed to its machine components.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/base_data.h"

struct EquipmentData : BaseData {
    std::string Name;
    std::string BelongBuild;
    int Type = 0;
    std::vector<std::string> EquipSkillList;
    std::vector<std::string> Conponents;
    std::string Des;
    std::string IconName;
    double UnlockPrice = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EquipmentData, ID, Name, BelongBuild, Type, EquipSkillList,
                                                Conponents, Des, IconName, UnlockPrice)
