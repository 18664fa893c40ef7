// One reward entry of the reward tables: 1 money (a multiple of the income speed), 2 diamonds.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

struct RewardData {
    std::string IconName;
    int RewardType = 0;
    int RewardNum = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RewardData, IconName, RewardType, RewardNum)
