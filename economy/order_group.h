// The three offered orders, saved as JSON under "OrderGroup": money, diamond and chest, in this order.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "economy/order.h"

class OrderGroup {
  public:
    std::vector<Order> Orders;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OrderGroup, Orders)
