// The tip over a vehicle or a fryer: a progress bar that fills and then calls back (loading, frying), and the
// "+money" label of a sale. ShowPay is where sale money enters the wallet: twice the sale value, four times
// while double income runs. It keeps its scale of 0.1 and faces the main camera after every update.
//   { "type": "HeadTips", "_imgProgress": "ProgressBar/Fill", "_txtMsg": "MsgFrame/Msg" }
#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/game_behaviour.h"
#include "world/factory/face_camera.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace eng

// "+" and the number text of the amount: the label of a sale or of collected pickups.
std::string PlusText(double amount);

class HeadTips : public GameBehaviour {
  public:
    // Where the label rises to, and where it waits for the next sale (local y).
    static constexpr float kLabelTopY = 45;
    static constexpr float kLabelRestY = -15;

    eng::Handle<eng::Image> _imgProgress;  // the bar's fill; its parent is the bar's frame
    eng::Handle<eng::Text> _txtMsg;        // the money label; its parent is the label's frame

    void Deserialize(const nlohmann::json& fields) override;

    // Shows the bar, fills it from 0 to 1 over `seconds` of game time, hides it and runs `done`. Answers the
    // fill tween.
    eng::Tween ShowProgress(float seconds, std::function<void()> done = nullptr);
    // Credits a sale of `value` (SaleCredit) and shows "+" with the amount credited.
    void ShowPay(double value);

    // SaleCredit::Amount.
    static double SaleAmount(double value, bool doubleIncome);

    eng::GameObject* progressFrame() const;
    eng::GameObject* labelFrame() const;
    eng::CanvasGroup* labelGroup() const;

  protected:
    void OnAwake() override;
    void LateUpdate() override;

  private:
    void ResolveRefs();
    CameraFacing facing_;

    std::string progressPath_;
    std::string msgPath_;
};
