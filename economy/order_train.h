// What the order system asks of the order train in the scene (the world's train implements it).
#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"

class Order;

class OrderTrain {
  public:
    virtual ~OrderTrain() = default;
    // Resets, takes the order, shows its carriages and drives to the stop.
    virtual void Init(Order& order) = 0;
    // Back at the start at once; loaded boxes return to their pool.
    virtual void Reset() = 0;
    // Drives to the end point and runs `arrived` there.
    virtual void Exit(std::function<void()> arrived) = 0;
    // Where the train stands for its deliveries, when the scene has that point.
    virtual std::optional<eng::Vec3> StopPoint() const { return std::nullopt; }
};
