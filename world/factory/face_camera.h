// World-space tips turn to the main camera after every update of the frame (their LateUpdate), so a glide or
// a follow that moved the camera this frame is already taken into account.
#pragma once

#include <cstdint>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

// Turns `tip` to look along the main camera's forward axis with the camera's up (that look rotation is the
// camera's own world rotation). Answers the main camera, or nullptr when there is none (the tip stays).
inline eng::Camera* FaceMainCamera(eng::GameObject& tip) {
    eng::Camera* cam = eng::Camera::main(tip.engine());
    if (cam) tip.SetRotation(cam->gameObject()->rotation());
    return cam;
}

// What a tip last turned to. Dozens of tips face the camera every frame while it mostly stands still; a tip
// that remembers turns again only when the camera, its parent (or anything above it) or its own rotation
// changed since.
struct CameraFacing {
    const eng::Camera* camera = nullptr;
    const eng::GameObject* parent = nullptr;
    uint32_t cameraVersion = 0, parentVersion = 0;
    eng::Quat turnedTo;
    bool valid = false;
};

inline eng::Camera* FaceMainCamera(eng::GameObject& tip, CameraFacing& last) {
    eng::Camera* cam = eng::Camera::main(tip.engine());
    if (!cam) return nullptr;
    const eng::GameObject& camObject = *cam->gameObject();
    const eng::GameObject* parent = tip.parent();
    // Versions move when a pose is marked changed after it was last read; both were read by the last turn.
    if (last.valid && last.camera == cam && last.parent == parent &&
        last.cameraVersion == camObject.transformVersion() &&
        last.parentVersion == (parent ? parent->transformVersion() : 0) &&
        tip.localRotation() == last.turnedTo)
        return cam;
    tip.SetRotation(camObject.rotation());
    last = {cam,
            parent,
            camObject.transformVersion(),
            parent ? parent->transformVersion() : 0,
            tip.localRotation(),
            true};
    return cam;
}

// The scale at which pickup labels and fingers keep their size on screen: 1 at orthographic size 75, the
// widest normal zoom.
inline float ZoomScale(const eng::Camera& cam) {
    return cam.orthographicSize / 75.0f;
}
