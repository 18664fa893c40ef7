// World-space tips turn to the main camera after every update of the frame (their LateUpdate), so a glide or
// a follow that moved the camera this frame is already taken into account.
#pragma once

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

// The scale at which pickup labels and fingers keep their size on screen: 1 at orthographic size 75, the
// widest normal zoom.
inline float ZoomScale(const eng::Camera& cam) {
    return cam.orthographicSize / 75.0f;
}
