// Record of table "DailyReward": one day of the seven-day cycle, one reward entry per cycle.
#pragma once

#include <string>
#include <vector>

#include "economy/reward_data.h"
#include "framework/base_data.h"

struct DailyRewardData : BaseData {
    std::string Des;
    std::vector<RewardData> RewardDatas;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyRewardData, ID, Des, RewardDatas)
