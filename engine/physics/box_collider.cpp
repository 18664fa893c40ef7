/*
 * Supplies the box form of a collider, turning local centre and size into a world shape; every
 * size change goes through ShapeChanged.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

WorldShape BoxCollider::ComputeWorldShape() const {
    const GameObject& o = *gameObject();
    // Halving gives half extents: size 2 at scale 3 yields 3.
    return WorldShape::Box(o.TransformPoint(center()), o.rotation(), Scale(size_, o.lossyScale()) * 0.5f);
}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Deserialize(const nlohmann::json& fields) {
    Collider::Deserialize(fields);
    ReadField(fields, "size", size_);
    ShapeChanged();
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::BoxCollider, "BoxCollider")
