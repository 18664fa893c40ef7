/*
 * Turns a local centre and radius into a world-space sphere, and reports each radius change, by
 * call or from scene data, through ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

WorldShape SphereCollider::ComputeWorldShape() const {
    const GameObject& o = *gameObject();
    const Vec3 s = o.lossyScale();
    // A sphere cannot stretch per axis, so the largest magnitude wins: scale (1, -3, 2) with
    // radius 0.5 gives 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(o.TransformPoint(center()), radius_ * scale);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Deserialize(const nlohmann::json& fields) {
    Collider::Deserialize(fields);
    ReadField(fields, "radius", radius_);
    ShapeChanged();
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::SphereCollider, "SphereCollider")
