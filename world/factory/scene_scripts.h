// Small scripts that animate parts of the factory scene and have no goods or state of their own.
#pragma once

#include "engine/physics/trigger_listener.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "world/factory/face_camera.h"

// A world widget that always faces the screen: each frame, after the other updates, it takes the main
// camera's rotation.
class Tool_ModelUi_LookCamera : public eng::Component {
  protected:
    void LateUpdate() override;

  private:
    CameraFacing facing_;
};

// Hides its object when a collider tagged "PotatoNeedCollider" enters its trigger.
class Tool_PotatoControllerHide : public eng::Component, public eng::TriggerListener {
  public:
    void OnTriggerEnter(eng::Collider& other) override;
};

// Placed on scene parts that once moved on their own; it does nothing.
class Tool_PotatoDoMove : public eng::Component {};

// Swings its object's yaw to 52 degrees and back, without end, from each activation.
class diamondWajueZhuan : public eng::Component {
  public:
    eng::Tween Swing;

  protected:
    void OnEnable() override;
};
