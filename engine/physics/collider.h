// Base of the box and sphere colliders: a shape on its object's layer that ray casts, overlaps and triggers
// see while the collider is enabled and its object is active. The shape follows the object's world transform
// (position, rotation, lossy scale). The shape's values change through setters so that the trigger step,
// which only looks at shapes that changed, hears of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/physics/world_shape.h"
#include "engine/scene/component.h"

namespace eng {

class Collider : public Component {
  public:
    ~Collider() override;

    const Vec3& center() const { return center_; }  // in the object's local space
    void SetCenter(const Vec3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The shape where the object stands now; recomputed only after the object's world pose or the shape's
    // values changed.
    const WorldShape& worldShape() const;
    // This collider alone; `ray.direction` need not be unit length.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;

    int layer() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // Taking part in queries now (enabled, object active in the hierarchy).
    bool registered() const { return registeredIndex_ != SIZE_MAX; }
    // Unique per collider, for contact bookkeeping.
    uint32_t serial() const { return serial_; }

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    virtual WorldShape ComputeWorldShape() const = 0;
    // Subclasses call this when a value of their shape changed.
    void ShapeChanged();

  private:
    friend class Physics;
    Vec3 center_;
    bool isTrigger_ = false;
    class Physics* physics_ = nullptr;
    size_t registeredIndex_ = SIZE_MAX;  // slot in the physics list
    uint32_t serial_;

    struct ShapeCache {
        bool valid = false;
        uint32_t transformVersion = 0;
        WorldShape shape;
    };
    mutable ShapeCache cache_;
    // Physics bookkeeping for the trigger step.
    size_t slot_ = SIZE_MAX;
    uint64_t movedStep_ = 0;
};

}  // namespace eng
