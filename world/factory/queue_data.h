// One slot of a waiting line before a machine: where a car waits, who waits there, and the other slots of the
// same line. The component that builds a line owns its slots (shared), the slots only know each other weakly,
// so a line never keeps itself alive.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

struct QueueData {
    // The way point a car waits at (empty where the scene lacks it).
    eng::Handle<eng::GameObject> Point;
    // The occupant, or empty when the slot is free.
    eng::Handle<eng::GameObject> Obj;
    // Owner; the machine components pass none.
    eng::Handle<eng::Object> BelongObject;
    // Every slot of the line, this one included, in slot order.
    std::vector<std::weak_ptr<QueueData>> Queues;
    // Position in the line; 0 is the head.
    int Index = 0;

    bool IsFree() const { return !Obj; }
    // World position of the way point (origin without one).
    eng::Vec3 Position() const { return Point ? Point->position() : eng::Vec3{}; }
    // The slot ahead (index - 1), or nullptr at the head.
    std::shared_ptr<QueueData> Ahead() const {
        if (Index <= 0 || size_t(Index - 1) >= Queues.size()) return nullptr;
        return Queues[size_t(Index - 1)].lock();
    }
};

using QueueLine = std::vector<std::shared_ptr<QueueData>>;
