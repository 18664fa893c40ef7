// Base of the box and sphere colliders: a shape on its object's layer that ray casts, overlaps and triggers see
// while the collider is enabled and its object is active. The shape follows the object's world transform
// (position, rotation, lossy scale) at the moment of each query.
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

    Vec3 center;  // in the object's local space
    bool isTrigger = false;

    // The shape where the object stands now; recomputed only when the object's world pose, `center` or the
    // shape's own size changed since the last call.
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
    // The shape's own size (box size, sphere radius in x) for the cache check.
    virtual Vec3 shapeSize() const = 0;

private:
    friend class Physics;
    class Physics* physics_ = nullptr;
    size_t registeredIndex_ = SIZE_MAX;  // slot in the physics list
    uint32_t serial_;

    struct ShapeCache {
        bool valid = false;
        uint32_t transformVersion = 0;
        Vec3 center, size;
        uint64_t stamp = 0;  // counts recomputations, so the physics step sees which shapes moved
        WorldShape shape;
    };
    mutable ShapeCache cache_;
    // Physics bookkeeping for the trigger step.
    size_t slot_ = SIZE_MAX;
    uint64_t movedStep_ = 0;
};

}  // namespace eng
