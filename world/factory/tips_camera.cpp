/*
 * Keeps a second camera's orthographic size equal to the main camera's.
 */
#include "world/factory/tips_camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(TipsCamera, "TipsCamera")

void TipsCamera::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "Camera", cameraPath_);
}

void TipsCamera::OnAwake() {
    // A camera that is already set wins over the scene path.
    if (Camera || cameraPath_.empty()) return;
    if (eng::GameObject* o = ResolveSceneRef(*gameObject(), cameraPath_))
        Camera = o->GetComponent<eng::Camera>();
}

// Running after the ordinary updates lets it pick up zoom changes they made in the same frame.
void TipsCamera::LateUpdate() {
    eng::Camera* own = Camera.Get();
    const eng::Camera* main = eng::Camera::main(engine());
    if (own && main && main != own) own->orthographicSize = main->orthographicSize;
}
