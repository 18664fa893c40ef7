/*
 * Turns a pooled pointer to the camera, rescales it with the zoom, and recycles it on
 * ClickResPoint. When FaceMainCamera returns no camera, the last scale stays.
 */
#include "world/factory/world_finger.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/face_camera.h"

ENG_REGISTER_COMPONENT_AS(WorldFinger, "WorldFinger")

void WorldFinger::DoEvent(int eventID, const EventParams& /*param*/) {
    if (eventID == int(EventID::ClickResPoint)) RecycleSelf(false);
}

void WorldFinger::LateUpdate() {
    if (eng::Camera* cam = FaceMainCamera(*gameObject())) {
        const float s = ZoomScale(*cam);
        gameObject()->SetLocalScale({s, s, s});
    }
}
