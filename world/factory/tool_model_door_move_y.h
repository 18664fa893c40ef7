// The flap a bag pushes on its way into the box: it dips to One, then settles at Two, which is lower the
// higher the station's model state.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Tool_ModelDoorMoveY : public eng::Component {
  public:
    eng::Tween DomoveYTweener;
    float One = 0;
    float Two = 0;

    // `state`: the station's model state.
    void DomoveY(int state);

    void Deserialize(const nlohmann::json& fields) override;
};
