// A sphere collider: `radius` in local units, scaled by the largest axis of the object's lossy scale.
//   { "type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5, "isTrigger": true }
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    WorldShape ComputeWorldShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eng
