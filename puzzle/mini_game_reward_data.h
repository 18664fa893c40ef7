// Record of table "MiniGameReward": a level chest of the puzzle lobby; collected flag "MiniGameRewardBox" +
// ID.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "framework/base_data.h"

struct MiniGameRewardData : BaseData {
    int Lv = 0;
    std::string ChestIcon;
    std::string PropId;
    int Reward = 0;
    int FreeTimes = 0;

    bool IsGet() const;
    void SetIsGet(bool value) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MiniGameRewardData, ID, Lv, ChestIcon, PropId, Reward,
                                                FreeTimes)
