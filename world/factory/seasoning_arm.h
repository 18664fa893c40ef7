// A seasoning arm on the fryer: swings out each time the gas tank sends an object and back 1.5 seconds after
// the last one. As the gas tank sends every 0.3 seconds, each swing restarts the outward move.
#pragma once

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/game_behaviour.h"

namespace eng {
class ParticleEffect;
}

class Tool_ModelTiaoWeiJi : public GameBehaviour {
  public:
    static constexpr float kOutX = 8.8f;
    static constexpr float kBackX = -3.98f;
    static constexpr float kSwingSeconds = 1.5f;

    eng::Tween TiaoWeiTweener;
    // The first effect on the arm or below it, found at its first activation.
    eng::Handle<eng::ParticleEffect> VFXP1;

    void StarTiaoWei();

  protected:
    void OnAwake() override;
};
