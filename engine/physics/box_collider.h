// An oriented box collider: `size` in the object's local units, scaled by the object's lossy scale.
//   { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "isTrigger": false }
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();

    void Deserialize(const nlohmann::json& fields) override;

protected:
    WorldShape ComputeWorldShape() const override;
    Vec3 shapeSize() const override { return size; }
};

}  // namespace eng
