// The finger overlay on the top level: a dark mask, a focus ring and the finger over one target. The finger
// takes the taps: each runs OnClick, and the overlay closes at the ClickTimes-th tap (never, for 0 or less).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/ui_base.h"

namespace eng {
class Button;
class Image;
class RectTransform;
}  // namespace eng

enum class UIFingerType { None = 0, Mask = 1, UIItem = 2 };

struct UIFingerData : UIDataBase {
    std::function<void()> OnClick;
    // A world point when IsWorldPoint, else a screen point (pixels, origin top-left).
    eng::Vec3 Pos;
    eng::Vec3 Offset;
    int ClickTimes = 1;
    bool IsWorldPoint = false;
    UIFingerType MaskType = UIFingerType::Mask;
};

class UIFinger : public UIBase {
  public:
    static constexpr const char* kClassName = "UIFinger";
    static constexpr float kMaskAlpha = 0.7f;
    static constexpr float kMaskFadeSeconds = 0.25f;

    eng::Handle<eng::RectTransform> Fouce;
    eng::Handle<eng::Image> Mask;
    eng::Handle<eng::Button> btnFinger;

    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    void OnClickFinger();
    UIFingerData& mData() { return EnsureData(mPrivateData); }

  private:
    std::shared_ptr<UIFingerData> mPrivateData;
};
