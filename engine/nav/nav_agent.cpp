/*
 * Walks an object from corner to corner along a route planned by the Navigation module. A new
 * destination, a teleport or enabling the agent only marks the route as stale; Step plans it
 * before it moves, then updates velocity, facing and the end-of-route flag. Until that step
 * hasPath() is false, so remainingDistance() and reachedDestination() do not answer from the old
 * route.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/nav/navigation.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

void NavAgent::OnEnable() {
    navigation_ = &engine().Module<Navigation>();
    navigation_->Register(*this);
    pathDirty_ = hasDestination_;
    reachedEndOfPath_ = false;
}

void NavAgent::OnDisable() {
    if (navigation_) navigation_->Unregister(*this);
    velocity_ = {};
}

void NavAgent::SetDestination(const Vec3& destination) {
    destination_ = destination;
    hasDestination_ = true;
    pathDirty_ = true;
    reachedEndOfPath_ = false;
}

void NavAgent::Teleport(const Vec3& position) {
    gameObject()->SetPosition(position);
    pathDirty_ = hasDestination_;
    reachedEndOfPath_ = false;
}

// Adds the straight way to the next corner and the stored length beyond it. With corners at 0, 3
// and 7 on a line and the agent at 1 heading for the second, that is 2 + 4 = 6.
float NavAgent::remainingDistance() const {
    if (!hasPath()) return kInfinity;
    if (nextCorner_ >= corners_.size()) return 0;
    return Distance(gameObject()->position(), corners_[nextCorner_]) + tailLength_[nextCorner_];
}

// Measured straight to the destination, so it stays false when the route ends farther from it than
// endReachedDistance.
bool NavAgent::reachedDestination() const {
    return hasPath() && Distance(gameObject()->position(), destination_) <= endReachedDistance;
}

void NavAgent::UpdateReached() {
    reachedEndOfPath_ = hasPath() && remainingDistance() <= endReachedDistance;
}

void NavAgent::Face(const Vec3& direction, float dt) {
    // A move with almost no horizontal part has no heading to turn to.
    if (direction.x * direction.x + direction.z * direction.z < 1e-10f) return;
    GameObject& o = *gameObject();
    const Vec3 f = o.forward();
    const float current = std::atan2(f.x, f.z) * kRad2Deg;
    const float target = std::atan2(direction.x, direction.z) * kRad2Deg;
    // Takes the short way round: from 170 to -170 degrees the difference is -340, which becomes a
    // turn of 20.
    float turn = std::remainder(target - current, 360.0f);
    if (std::fabs(turn) < 1e-4f) return;  // already facing it: leave the pose (and what caches it) untouched
    if (rotationSpeed > 0) turn = std::clamp(turn, -rotationSpeed * dt, rotationSpeed * dt);
    o.SetRotation(Quat::AngleAxis(turn, Vec3::Up()) * o.rotation());
}

void NavAgent::Step(Navigation& navigation, float dt) {
    GameObject& o = *gameObject();
    if (pathDirty_) {
        navigation.FindPath(o.position(), destination_, graphMask, corners_);
        // The path's length beyond each corner, so the remaining distance asked every step is one sum.
        tailLength_.assign(corners_.size(), 0.0f);
        // Runs from the end, since each tail is the next one plus the segment between them; the
        // last corner keeps 0.
        for (size_t i = corners_.size(); i-- > 1;)
            tailLength_[i - 1] = tailLength_[i] + Distance(corners_[i - 1], corners_[i]);
        nextCorner_ = 0;
        pathDirty_ = false;
    }
    // Cleared first, so an agent that does not move in this step reports no speed.
    velocity_ = {};
    if (hasDestination_ && canMove && maxSpeed > 0 && dt > 0 && nextCorner_ < corners_.size()) {
        const Vec3 start = o.position();
        Vec3 at = start;
        float budget = maxSpeed * dt;
        // Distance left over at a corner is spent on the next segment. With a budget of 0.5 and a
        // corner 0.3 away, the agent goes 0.2 beyond it in the same step. Corners at zero distance
        // are passed without dividing by d.
        while (budget > 0 && nextCorner_ < corners_.size()) {
            const Vec3 corner = corners_[nextCorner_];
            const float d = Distance(at, corner);
            if (d <= budget) {
                at = corner;
                budget -= d;
                ++nextCorner_;
            } else {
                at += (corner - at) * (budget / d);
                budget = 0;
            }
        }
        o.SetPosition(at);
        const Vec3 moved = at - start;
        // Net displacement over the step, so it is below maxSpeed when the agent rounds a corner
        // or arrives.
        velocity_ = moved / dt;
        if (updateRotation) Face(moved, dt);
    }
    UpdateReached();
}

void NavAgent::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "maxSpeed", maxSpeed);
    ReadField(fields, "canMove", canMove);
    ReadField(fields, "endReachedDistance", endReachedDistance);
    ReadField(fields, "updateRotation", updateRotation);
    ReadField(fields, "rotationSpeed", rotationSpeed);
    // Read as a signed 64-bit number and cut to 32 bits, so that -1 sets every bit and selects all
    // graphs.
    if (auto it = fields.find("graphMask"); it != fields.end() && it->is_number_integer())
        graphMask = LayerMask(uint32_t(it->get<int64_t>() & 0xFFFFFFFF));
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::NavAgent, "NavAgent")
