// A path agent: moves its object along the navigation graphs toward a destination at up to maxSpeed, on the
// Navigation module's fixed-step batch. Setting a destination plans a new route at the next step.
//   { "type": "NavAgent", "maxSpeed": 2.5, "graphMask": -1, "endReachedDistance": 0.2, "rotationSpeed": 360 }
// Disabled (SetEnabled(false)) it stands still and keeps its destination; enabled again it plans afresh.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace eng {

class Navigation;

class NavAgent : public Component {
  public:
    float maxSpeed = 5;                // world units per second
    bool canMove = true;               // off: the agent plans but stands still
    LayerMask graphMask = kAllLayers;  // graph n is the bit 1 << n
    float endReachedDistance = 0.2f;   // closer than this to the end of its route counts as there
    bool updateRotation = true;        // turn (about y) to face the way it moves
    float rotationSpeed = 360;         // degrees per second; 0 turns at once

    const Vec3& destination() const { return destination_; }
    void SetDestination(const Vec3& destination);
    bool hasDestination() const { return hasDestination_; }
    // Plans the route again at the next step (the graph changed, the agent was moved by hand).
    void SearchPath() { pathDirty_ = hasDestination_; }

    // At the end of the planned route (the destination, or the nearest reachable node when it cannot be
    // reached). False while a new route waits to be planned.
    bool reachedEndOfPath() const { return reachedEndOfPath_; }
    // At the destination itself.
    bool reachedDestination() const;
    // Along the route still to go; infinity while no route is planned.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    bool hasPath() const { return !pathDirty_ && hasDestination_; }
    const std::vector<Vec3>& corners() const { return corners_; }
    // Puts the agent somewhere else at once; the route is planned again.
    void Teleport(const Vec3& position);

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Navigation;
    void Step(Navigation& navigation, float dt);
    void Face(const Vec3& direction, float dt);
    void UpdateReached();

    Vec3 destination_;
    bool hasDestination_ = false;
    bool pathDirty_ = false;
    bool reachedEndOfPath_ = false;
    std::vector<Vec3> corners_;
    std::vector<float> tailLength_;  // per corner, the path's length from it to the end
    size_t nextCorner_ = 0;
    Vec3 velocity_;
    Navigation* navigation_ = nullptr;
};

}  // namespace eng
