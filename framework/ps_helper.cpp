/*
 * Steps particle effects by real time while the game's time scale is zero.
 */
#include "framework/ps_helper.h"

#include <cmath>

#include "engine/anim/particle_effect.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

ENG_REGISTER_COMPONENT_AS(PSHelper, "PSHelper")
ENG_REGISTER_COMPONENT_AS(TurnOnDepthBuffer, "TurnOnDepthBuffer")

void PSHelper::Awake() {
    for (eng::ParticleEffect* effect : gameObject()->GetComponentsInChildren<eng::ParticleEffect>(false))
        _particle.emplace_back(effect);
}

void PSHelper::Update() {
    const double now = engine().time().unscaledTime();
    // Measured on running frames too, before the pause test; otherwise the first paused frame
    // would step the effects by all the time played since the last pause.
    _deltaTime = float(now - _timeAtLastFrame);
    _timeAtLastFrame = now;
    if (std::fabs(engine().time().timeScale()) >= 0.000001f) return;
    for (const auto& handle : _particle)
        if (eng::ParticleEffect* effect = handle.Get()) {
            effect->Simulate(_deltaTime, false, false);
            effect->Play(false);
        }
}
