/*
 * Puts a focus ring and a finger button over one point and fades in the mask behind them. OnInit
 * takes the data and finds the widgets, OnOpen converts the point to panel space and hooks the
 * button, and OnClickFinger counts the taps. OnClose drops the listener that OnOpen added, so
 * opening again doesn't stack a second one.
 */
#include "tutorial/ui_finger.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui_manager.h"
#include "framework/util.h"

ENG_REGISTER_COMPONENT_AS(UIFinger, "UIFinger")

void UIFinger::ClearUIComponents() {
    Fouce = {};
    Mask = {};
    btnFinger = {};
    mPrivateData.reset();
}

void UIFinger::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<UIFingerData>(data);
    eng::GameObject* root = gameObject();
    Fouce = FindWidget<eng::RectTransform>(root, "Fouce");
    Mask = FindWidget<eng::Image>(root, "Mask");
    btnFinger = FindWidget<eng::Button>(root, "btnFinger");
}

void UIFinger::OnOpen(const std::shared_ptr<UIDataBase>&) {
    UIFingerData& d = mData();
    if (Mask) {
        // The mask darkens over a quarter second of game time.
        eng::Handle<eng::Image> mask = Mask;
        Mask->color.a = 0;
        eng::Tweens(engine())
            .To([mask] { return mask ? mask->color.a : 0.0f; },
                [mask](float a) {
                    // The image may be gone before the fade ends, so every step tests the handle.
                    if (mask) mask->color.a = a;
                },
                kMaskAlpha, kMaskFadeSeconds)
            .SetEase(eng::Ease::Linear)
            .SetTarget(this);
    }
    const eng::Vec2 screen =
        d.IsWorldPoint ? Util::Instance().WorldPointToScreenPoint(d.Pos) : eng::Vec2{d.Pos.x, d.Pos.y};
    auto* self = gameObject()->GetComponent<eng::RectTransform>();
    const eng::Vec2 local = Util::Instance().ScreenPointToUILocalPoint(self, screen);
    // UIItem hides the ring alone, None the mask alone, and Mask hides neither.
    if (d.MaskType == UIFingerType::UIItem && Fouce) Fouce->gameObject()->SetActive(false);
    if (d.MaskType == UIFingerType::None && Mask) Mask->gameObject()->SetActive(false);
    if (Fouce) Fouce->SetAnchoredPosition(local);
    if (btnFinger) {
        auto* rect = btnFinger->gameObject()->GetComponent<eng::RectTransform>();
        // Offset moves the finger but not the ring: with local (100, 50) and Offset (20, -30) the
        // finger sits at (120, 20).
        if (rect) rect->SetAnchoredPosition({local.x + d.Offset.x, local.y + d.Offset.y});
        eng::Handle<UIFinger> me(this);
        btnFinger->onClick.AddListener([me] {
            if (me) me->OnClickFinger();
        });
    }
}

void UIFinger::OnClickFinger() {
    UIFingerData& d = mData();
    // Runs before the count drops, so the closing tap counts as well: from 2, the first tap leaves
    // 1 and the second reaches 0.
    if (d.OnClick) d.OnClick();
    --d.ClickTimes;
    if (d.ClickTimes == 0) UIManager::Instance().CloseUI(this);
}

void UIFinger::OnClose() {
    UIBase::OnClose();
    if (btnFinger) btnFinger->onClick.RemoveAllListeners();
}
