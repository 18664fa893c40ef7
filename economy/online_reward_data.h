// Record of table "OnlineReward": a step of the day's online-time bar.
#pragma once

#include <vector>

#include "economy/reward_data.h"
#include "framework/base_data.h"

struct OnlineRewardData : BaseData {
    int TargetMinutes = 0;
    std::vector<RewardData> RewardDatas;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OnlineRewardData, ID, TargetMinutes, RewardDatas)
