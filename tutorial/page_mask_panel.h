// The black mask with a hole over a world target (common level). The dark part is four strips around the
// hole, so the target shows through it undimmed; none of it takes taps. The hole follows its target every
// frame while DongIsOn; the speed-up button shows only while no pop-up is open and the guide allows it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/ui_base.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

struct Page_MaskPanelData : UIDataBase {};

class Page_MaskPanel : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_MaskPanel";
    // The hole's side in canvas units.
    static constexpr float kHoleSize = 260;

    eng::Handle<eng::GameObject> SpeedUpButton;
    eng::Handle<eng::GameObject> Target;
    bool DongIsOn = false;
    eng::Handle<eng::GameObject> ClickCarTip;
    bool CarTipIsOn = false;
    eng::Handle<eng::RectTransform> Dong;
    eng::Handle<eng::GameObject> BlackMask;

    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void DoEvent(int eventID, const EventParams& param) override;

    void FocusAlong();
    void CarTipFocusAlong();
    void ShowFocus();
    void ShowMaskAndDong(bool on, eng::GameObject* target);
    void ShowDongTip(bool on, eng::GameObject* target);
    void ShowCarTip(bool on, eng::GameObject* target);
    void ShowBlackMaskAndDong(bool on, eng::GameObject* target, float seconds);

    bool maskShown() const;
    // Where the hole is, in the panel's local space.
    eng::Vec2 holeCenter() const { return hole_; }

  protected:
    void Update() override;

  private:
    void SetMaskShown(bool on);
    bool TargetPoint(eng::Vec2& local) const;
    void PlaceHole(eng::Vec2 local);
    eng::Vec2 hole_;
    std::shared_ptr<Page_MaskPanelData> mPrivateData;
};
