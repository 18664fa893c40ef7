// Keeps particle effects moving while the game is paused: every frame it measures real time, and while the
// time scale is (almost) 0 it advances the effects it collected at creation (on its object and its active
// descendants) by that much and keeps them playing. On its first frame the step is the whole time since
// start-up, as the effects were idle until then.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class ParticleEffect;
}

class PSHelper : public eng::Component {
  public:
    float deltaTime() const { return _deltaTime; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<eng::Handle<eng::ParticleEffect>> _particle;
    float _deltaTime = 0;
    double _timeAtLastFrame = 0;
};

// Asks the camera on its object to render depth. The drawer always keeps depth, so there is nothing to
// switch; the component exists so scene data that carries it loads as written.
class TurnOnDepthBuffer : public eng::Component {};
