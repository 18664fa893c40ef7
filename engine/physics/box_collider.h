// An oriented box collider: `size` in the object's local units, scaled by the object's lossy scale.
//   { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2], "isTrigger": false }
#pragma once

#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
  public:
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    WorldShape ComputeWorldShape() const override;

  private:
    Vec3 size_ = Vec3::One();
};

}  // namespace eng
