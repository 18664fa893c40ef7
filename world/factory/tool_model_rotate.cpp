/*
 * Turns the object a little on every update, by an angle scaled with the frame's length, so the
 * speed does not depend on the frame rate. With no axis flag set the rotation is left alone.
 */
#include "world/factory/tool_model_rotate.h"

#include "engine/core/json_fields.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

ENG_REGISTER_COMPONENT_AS(Tool_ModelRotate, "Tool_ModelRotate")

void Tool_ModelRotate::Deserialize(const nlohmann::json& fields) {
    eng::ReadField(fields, "rotationSpeed", rotationSpeed);
    eng::ReadField(fields, "IsRotateZ", IsRotateZ);
    eng::ReadField(fields, "IsRotateY", IsRotateY);
    eng::ReadField(fields, "IsRotateX", IsRotateX);
}

void Tool_ModelRotate::Update() {
    eng::Vec3 axis;
    if (IsRotateZ)
        axis = eng::Vec3::Forward();
    else if (IsRotateY)
        axis = eng::Vec3::Up();
    else if (IsRotateX)
        axis = eng::Vec3::Right();
    else
        return;
    // At a speed of 90 and a frame of 0.02 s this is 1.8 degrees.
    const float degrees = rotationSpeed * engine().time().deltaTime();
    eng::GameObject* self = gameObject();
    // Own axis: the turn is applied after the current rotation.
    self->SetLocalRotation(self->localRotation() * eng::Quat::AngleAxis(degrees, axis));
}
