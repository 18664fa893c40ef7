#include "engine/physics/box_collider.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

WorldShape BoxCollider::ComputeWorldShape() const {
    const GameObject& o = *gameObject();
    return WorldShape::Box(o.TransformPoint(center), o.rotation(), Scale(size, o.lossyScale()) * 0.5f);
}

void BoxCollider::Deserialize(const nlohmann::json& fields) {
    Collider::Deserialize(fields);
    ReadField(fields, "size", size);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::BoxCollider, "BoxCollider")
