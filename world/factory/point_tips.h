// The "+" label that rises and fades where the player tapped research pickups, showing the sum collected.
// Taken from the pool "PointTips"; it goes back by itself when the fade ends. Like the finger, it keeps its
// size on screen as the player zooms and faces the main camera after every update.
//   { "type": "PointTips", "_txtPoint": "Text" }   (a CanvasGroup on the same object fades it)
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/pool_obj.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class PointTips : public PoolObj {
  public:
    static constexpr const char* kPoolName = "PointTips";
    static constexpr float kRise = 10;

    eng::Handle<eng::Text> _txtPoint;

    void Deserialize(const nlohmann::json& fields) override;

    // Shows "+" and the value, rises and fades on real time, then goes back to its pool.
    void ShowPay(double value);

    void OnRecycle() override;

  protected:
    void OnAwake() override;
    void LateUpdate() override;

  private:
    eng::CanvasGroup* group() const;

    std::string textPath_;
};

// Shows the research-point sum over the pickups ("PointTips" from the pool, at `point`).
void ShowResPointTips(const eng::Vec3& point, double sum);
