// A research-point pack on the research panel: `Point` research points for `Diamond` diamonds, both set in
// the template. The buy button is greyed while the diamonds do not cover the price, and then buys nothing.
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/game_behaviour.h"

class PointUIItem : public GameBehaviour {
  public:
    int Diamond = 0;
    int Point = 0;
    eng::Handle<eng::Text> txtReward, txtPrice;
    eng::Handle<eng::Button> btnBuy;

    void Deserialize(const nlohmann::json& fields) override;
    void DoEvent(int eventID, const EventParams& param) override;

    void OnBuyClick();
    // Gray on every graphic of the button while the diamonds fall short.
    void RefreshButtonState();

  protected:
    void OnAwake() override;
};
