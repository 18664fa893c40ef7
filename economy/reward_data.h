// One reward entry of the reward tables: 1 money (a multiple of the income speed), 2 diamonds.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct RewardData {
    std::string IconName;
    int RewardType = 0;
    int RewardNum = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardData, IconName, RewardType, RewardNum)
