// A sphere collider: `radius` in local units, scaled by the largest axis of the object's lossy scale.
//   { "type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5, "isTrigger": true }
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void Deserialize(const nlohmann::json& fields) override;

protected:
    WorldShape ComputeWorldShape() const override;
    Vec3 shapeSize() const override { return {radius, 0, 0}; }
};

}  // namespace eng
