/*
 * Three independent scene scripts, driven by the frame, a trigger and activation; they share no
 * state.
 */
#include "world/factory/scene_scripts.h"

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

ENG_REGISTER_COMPONENT_AS(Tool_ModelUi_LookCamera, "Tool_ModelUi_LookCamera")
ENG_REGISTER_COMPONENT_AS(Tool_PotatoControllerHide, "Tool_PotatoControllerHide")
ENG_REGISTER_COMPONENT_AS(Tool_PotatoDoMove, "Tool_PotatoDoMove")
ENG_REGISTER_COMPONENT_AS(diamondWajueZhuan, "diamondWajueZhuan")

void Tool_ModelUi_LookCamera::LateUpdate() {
    // Looking along the camera's forward with the camera's up is the camera's own rotation.
    FaceMainCamera(*gameObject(), facing_);
}

void Tool_PotatoControllerHide::OnTriggerEnter(eng::Collider& other) {
    // Nothing in this script shows the object again once it is hidden.
    if (other.gameObject()->tag() == "PotatoNeedCollider") gameObject()->SetActive(false);
}

void diamondWajueZhuan::OnEnable() {
    // Re-activation would otherwise leave two endless tweens turning the same object.
    Swing.Kill();
    // Yoyo plays every second loop backwards: 5 seconds out and 5 back, so a full swing takes 10.
    Swing = eng::Tweens(engine())
                .LocalRotate(gameObject(), {0, 52, 0}, 5.0f)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo);
}
