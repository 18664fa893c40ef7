// A train order: its kind, one or two lines and the reward. Made without a type it is the empty order, which
// has no lines, no progress and is never ready to complete.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "economy/order_data.h"
#include "economy/order_type.h"

class Order {
  public:
    // The empty order.
    Order() = default;
    // Draws a new order of that kind from the current facility skills and built lines.
    explicit Order(::OrderType type);

    ::OrderType OrderType = ::OrderType::None;
    std::vector<OrderData> OrderDatas;
    double Reward = 0;

    // Sum of delivered over sum of asked; the empty order gives 0/0 (NaN), which compares false with
    // anything. An order whose lines ask for nothing is complete (1).
    float Progress() const;

    // The lines of an order of `capacity` chips at hardness `hardLevel` (1..3).
    std::vector<OrderData> GetOrderDatas(int hardLevel, ::OrderType type, int capacity) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Order, OrderType, OrderDatas, Reward)
