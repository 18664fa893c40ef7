/*
 * Plays one reusable toast. The background, text and canvas group are bound when the singleton
 * starts, or built when a part is missing, and the toast stays hidden through an alpha of 0. Each
 * ShowTips call then resets those same parts and starts new tweens on them, so a later message
 * replaces the one on screen instead of queueing behind it.
 */
#include "framework/tips_manager.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_module.h"
#include "framework/localization_manager.h"

ENG_REGISTER_COMPONENT_AS(TipsManager, "TipsManager")

void TipsManager::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    eng::ReadField(fields, "transBg", bgName_);
    eng::ReadField(fields, "txtMsg", textName_);
}

void TipsManager::OnSingletonInit() {
    eng::GameObject& self = *gameObject();
    if (!bgName_.empty()) {
        // The background may be the object itself, so its own name is tested before its
        // descendants are searched.
        const eng::GameObject* bg = self.name() == bgName_ ? &self : self.FindDeep(bgName_);
        _transBg = bg;
    }
    _txtMsg = eng::FindNamedBelow<eng::Text>(self, textName_);
    _canvasGroup = self.GetComponent<eng::CanvasGroup>();
    // One missing part is enough to create a new background and text and rebind both handles; a
    // canvas group already found is kept. After this line the group is bound, which the next one
    // relies on.
    if (!_transBg || !_txtMsg || !_canvasGroup) BuildWidget();
    _canvasGroup->alpha = 0;
}

void TipsManager::BuildWidget() {
    // No art: a dark pill with white text, above every panel, that never takes a tap.
    eng::GameObject& self = *gameObject();
    // An object without a RectTransform has not been placed on the interface, so it moves to the
    // top canvas; one that has it keeps its parent.
    if (!self.GetComponent<eng::RectTransform>()) {
        self.SetParent(eng::UiOf(*this).CanvasFor(eng::CanvasLevel::Top)->gameObject(), false);
        self.AddComponent<eng::RectTransform>()->Stretch();
    }
    if (!_canvasGroup) {
        auto* group = self.AddComponent<eng::CanvasGroup>();
        group->blocksRaycasts = false;
        group->interactable = false;
        _canvasGroup = group;
    }
    eng::Engine& engine = this->engine();
    eng::GameObject* bg = engine.CreateObject("Bg", &self);
    auto* bgRect = bg->AddComponent<eng::RectTransform>();
    bgRect->SetSizeDelta({760, 120});
    auto* image = bg->AddComponent<eng::Image>();
    image->color = {0.1f, 0.1f, 0.12f, 0.82f};
    image->raycastTarget = false;
    eng::GameObject* txt = engine.CreateObject("Txt_Msg", bg);
    txt->AddComponent<eng::RectTransform>()->Stretch();
    auto* text = txt->AddComponent<eng::Text>();
    text->fontSize = 44;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->color = eng::Color::White();
    _transBg = bg;
    _txtMsg = text;
}

void TipsManager::ShowTips(const std::string& key) {
    const std::string text = LocalizationManager::Instance().GetValue(key, SystemLanguage::Unknown);
    // Recorded before the widget check, so the text is listed even when there is nothing to draw
    // it on.
    shown_.push_back(text);
    eng::GameObject* bg = _transBg.Get();
    eng::CanvasGroup* group = _canvasGroup.Get();
    if (!bg || !group || !_txtMsg) return;
    _txtMsg->SetText(text);

    eng::TweenManager& tweens = eng::Tweens(engine());
    // Scale and move run on bg, the fade on group, so both targets are cleared. Otherwise a toast
    // shown 1 s after the last one would still be faded by the old tween.
    tweens.Kill(bg);
    tweens.Kill(group);
    group->alpha = 1;
    bg->SetLocalPosition({0, 0, 0});
    if (auto* rect = bg->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    bg->SetLocalScale({0, 0, 0});

    // Both delays count from this call, not from the end of the pop: it grows from 0 to 0.25 s,
    // stands until 0.75 s, then rises from 0 to 100 while fading, ending at 1.25 s.
    tweens.Scale(bg, 1.0f, kPopTime).SetEase(eng::Ease::OutBack);
    tweens.LocalMoveY(bg, kRise, kFadeTime).SetDelay(kStandTime).SetEase(eng::Ease::Linear);
    // The fade holds a handle rather than the raw pointer, so a group destroyed in mid-fade is
    // read as 0 and no longer written.
    eng::Handle<eng::CanvasGroup> handle(group);
    tweens
        .To([handle] { return handle ? handle->alpha : 0.0f; },
            [handle](float a) {
                if (handle) handle->alpha = a;
            },
            0.0f, kFadeTime)
        .SetDelay(kStandTime)
        .SetEase(eng::Ease::Linear)
        .SetTarget(group);
}
