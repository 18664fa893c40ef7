// One line of a train order: the chips asked for, how many, the per-line reward and the chips delivered.
#pragma once

#include <nlohmann/json.hpp>

#include "economy/chips_type.h"

class OrderData {
  public:
    OrderData() = default;
    OrderData(::ChipsType chipsType, int chipsNum, double reward)
        : ChipsType(chipsType), ChipsNum(chipsNum), Reward(reward) {}

    ::ChipsType ChipsType = ::ChipsType::None;
    int ChipsNum = 0;
    // Money per chip (money order), the order's diamonds (diamond order) or 1 (chest order).
    double Reward = 0;
    int CompleteNum = 0;

    bool IsComplete() const { return CompleteNum >= ChipsNum; }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OrderData, ChipsType, ChipsNum, Reward, CompleteNum)
