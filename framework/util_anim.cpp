/*
 * Builds the tweens that bring panels in and out by scale, position and alpha, and returns most of
 * them so that the caller can follow or stop them. Entrances kill the tweens already running on
 * the target, set the starting pose at once and then animate towards rest. Most exits start from
 * wherever the panel stands and leave its other tweens running. The mask variants start a separate
 * fade and then delegate to the plain function, so the returned tween and the callbacks cover the
 * panel alone.
 */
#include "framework/util_anim.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace UtilAnim {

namespace {

eng::TweenManager& T() {
    return eng::Tweens(*eng::Engine::Current());
}

// Each step of a three-step pop-in is preceded by a 0.01 s start delay, which lengthens the lead-in.
constexpr float kStepDelay = 0.01f;

// The lambdas hold a handle instead of the raw pointer, so a group destroyed in mid-fade is
// skipped rather than written to. The group is the tween's target, so stopping the fade by target
// takes a Kill on the group.
eng::Tween FadeGroup(eng::CanvasGroup* group, float alpha, float duration) {
    eng::Handle<eng::CanvasGroup> handle(group);
    return T()
        .To([handle] { return handle ? handle->alpha : 0.0f; },
            [handle](float a) {
                if (handle) handle->alpha = a;
            },
            alpha, duration)
        .SetTarget(group);
}

// Only the alpha of the colour changes; the mask keeps its tint.
eng::Tween FadeImage(eng::Image* image, float alpha, float duration) {
    eng::Handle<eng::Image> handle(image);
    return T()
        .To([handle] { return handle ? handle->color.a : 0.0f; },
            [handle](float a) {
                if (handle) handle->color.a = a;
            },
            alpha, duration)
        .SetTarget(image);
}

// Anchored-position tweens are filed under the rectangle's object, as its scale and moves are.
eng::Tween AnchorY(eng::RectTransform* rect, float y, float duration) {
    // The handle covers a rectangle destroyed later, but rect itself is dereferenced right here
    // and must not be null.
    eng::Handle<eng::RectTransform> handle(rect);
    return T().AnchorPosY(
        rect->gameObject(), [handle] { return handle ? handle->anchoredPosition : eng::Vec2{}; },
        [handle](eng::Vec2 p) {
            if (handle) handle->SetAnchoredPosition(p);
        },
        y, duration);
}

// The interface's height in canvas units: far enough to stand a panel off screen.
float ScreenHeight() {
    return eng::Engine::Current()->Module<eng::UiModule>().canvasSize().y;
}

// Empty callbacks are not attached. On a sequence the completion hook belongs to the whole, so it
// fires after the last step, not after each one.
template <class S>
S& Hooks(S& s, const Callback& onUpdate, const Callback& onComplete) {
    if (onUpdate) s.OnUpdate(onUpdate);
    if (onComplete) s.OnComplete(onComplete);
    return s;
}

void MaskIn(eng::Image* mask, float alpha) {
    if (!mask) return;
    // An earlier fade still running would go on writing alpha against the new one, so it is
    // stopped before the alpha is reset.
    T().Kill(mask);
    mask->color.a = 0;
    FadeImage(mask, alpha, 0.26f).SetEase(eng::Ease::Linear);
}

}  // namespace

eng::CanvasGroup* PanelGroup(eng::GameObject* panel) {
    if (auto* group = panel->GetComponent<eng::CanvasGroup>()) return group;
    return panel->AddComponent<eng::CanvasGroup>();
}

eng::Sequence DoScale(eng::GameObject* panel, Callback onUpdate, Callback onComplete) {
    // DoHide leaves the group at alpha 0, so a panel shown again would otherwise pop in invisible.
    PanelGroup(panel)->alpha = 1;
    T().Kill(panel);
    // Set at once rather than by the tween, so the panel does not show at full size during the
    // lead-in.
    panel->SetLocalScale({0, 0, 0});
    eng::Sequence s = T().NewSequence();
    // The delays add up in front of the sequence instead of separating its steps: 3 x 0.01 + 0.25
    // + 0.3 + 0.2 = 0.78 s.
    s.SetDelay(kStepDelay).Append(T().Scale(panel, 1.1f, 0.25f).SetEase(eng::Ease::OutQuad));
    s.SetDelay(kStepDelay).Append(T().Scale(panel, 0.96f, 0.3f).SetEase(eng::Ease::InOutQuad));
    s.SetDelay(kStepDelay).Append(T().Scale(panel, 1.0f, 0.2f).SetEase(eng::Ease::OutQuad));
    s.SetUpdate(true);
    return Hooks(s, onUpdate, onComplete);
}

eng::Sequence DoYScale(eng::GameObject* panel, Callback onUpdate, Callback onComplete) {
    PanelGroup(panel)->alpha = 1;
    T().Kill(panel);
    // Only y is animated below, so x and z have to be 1 already; after DoHide they are 0 and the
    // panel would stay flat.
    panel->SetLocalScale({1, 0, 1});
    eng::Sequence s = T().NewSequence();
    s.SetDelay(kStepDelay).Append(T().ScaleY(panel, 1.17f, 0.2f).SetEase(eng::Ease::OutQuad));
    s.SetDelay(kStepDelay).Append(T().ScaleY(panel, 0.9f, 0.25f).SetEase(eng::Ease::InOutQuad));
    s.SetDelay(kStepDelay).Append(T().ScaleY(panel, 1.0f, 0.12f).SetEase(eng::Ease::OutQuad));
    s.SetUpdate(true);
    return Hooks(s, onUpdate, onComplete);
}

eng::Sequence DoScaleWithMask(eng::Image* mask, eng::GameObject* panel, float maskAlpha, Callback onUpdate,
                              Callback onComplete) {
    MaskIn(mask, maskAlpha);
    return DoScale(panel, std::move(onUpdate), std::move(onComplete));
}

eng::Tween DoHide(eng::GameObject* panel, Callback onComplete) {
    FadeGroup(PanelGroup(panel), 0, 0.25f);
    eng::Tween scale = T().Scale(panel, 0.0f, 0.25f).SetEase(eng::Ease::InOutQuad).SetUpdate(true);
    // The callback hangs on the shrink, which runs on real time, so a hide completes in a paused
    // game even though the fade stands still.
    if (onComplete) scale.OnComplete(std::move(onComplete));
    return scale;
}

eng::Tween DoHideWithMask(eng::Image* mask, eng::GameObject* panel, Callback onComplete) {
    if (mask) {
        // Stops a MaskIn fade that may still be raising the alpha.
        T().Kill(mask);
        FadeImage(mask, 0, 0.25f).SetEase(eng::Ease::Linear);
    }
    return DoHide(panel, std::move(onComplete));
}

eng::Sequence DoRectMoveUp(eng::RectTransform* rect, Callback onComplete) {
    const float h = rect->rect().height;
    T().Kill(rect->gameObject());
    // For a height of 400 the rectangle starts at y -200 and ends at 200, a travel of one full
    // height. Any x offset is reset to 0.
    rect->SetAnchoredPosition({0, -h / 2});
    eng::Sequence s = T().NewSequence();
    s.SetDelay(kStepDelay).Append(AnchorY(rect, h / 2, 0.2f).SetEase(eng::Ease::OutQuad));
    s.SetUpdate(true);
    return Hooks(s, nullptr, onComplete);
}

eng::Sequence DoRectMoveDown(eng::RectTransform* rect, Callback onComplete) {
    const float h = rect->rect().height;
    eng::Sequence s = T().NewSequence();
    // The target is absolute and equals the starting pose of DoRectMoveUp, so the two calls mirror
    // each other. InBack first pulls slightly upwards before dropping.
    s.SetDelay(kStepDelay).Append(AnchorY(rect, -h / 2, 0.2f).SetEase(eng::Ease::InBack));
    return Hooks(s, nullptr, onComplete);
}

eng::Tween DoAnimInstudyCome(eng::RectTransform* rect, Callback onComplete) {
    PanelGroup(rect->gameObject())->alpha = 1;
    T().Kill(rect->gameObject());
    // Parks the rectangle one canvas height up until the zero-length tween brings it to y 0.
    rect->SetAnchoredPosition({0, ScreenHeight()});
    eng::Tween t = AnchorY(rect, 0, 0).SetDelay(0);
    if (onComplete) t.OnComplete(std::move(onComplete));
    return t;
}

void DoAnimInstudyHide(eng::RectTransform* rect, Callback onComplete) {
    // Killing first spares any tween the callback starts on the same object. Position and alpha
    // stay as they are, so taking the panel off screen is up to the callback.
    T().Kill(rect->gameObject());
    if (onComplete) onComplete();
}

namespace {
// A panel without a RectTransform counts as height 0, which leaves half the canvas height as its
// travel.
float PanelHeight(eng::GameObject* panel) {
    auto* rect = panel->GetComponent<eng::RectTransform>();
    return rect ? rect->rect().height : 0;
}
}  // namespace

eng::Sequence DoMoveUp(eng::GameObject* panel, Callback onComplete) {
    PanelGroup(panel)->alpha = 1;
    T().Kill(panel);
    // Half of both heights puts a centred panel just below the canvas: with a panel of 600 and a
    // canvas of 1920, y is -1260 and the top edge lies at -960, the canvas's lower edge.
    panel->SetLocalPosition({0, -(PanelHeight(panel) + ScreenHeight()) / 2, 0});
    eng::Sequence s = T().NewSequence();
    // Overshoots to 30 above rest, dips to 12 below it and settles at 0, in 0.78 s including the
    // lead-in.
    s.SetDelay(kStepDelay).Append(T().LocalMoveY(panel, 30, 0.25f).SetEase(eng::Ease::OutQuad));
    s.SetDelay(kStepDelay).Append(T().LocalMoveY(panel, -12, 0.3f).SetEase(eng::Ease::InOutQuad));
    s.SetDelay(kStepDelay).Append(T().LocalMoveY(panel, 0, 0.2f).SetEase(eng::Ease::OutQuad));
    return Hooks(s, nullptr, onComplete);
}

eng::Sequence DoMoveUpWithMask(eng::Image* mask, eng::GameObject* panel, float maskAlpha,
                               Callback onComplete) {
    MaskIn(mask, maskAlpha);
    return DoMoveUp(panel, std::move(onComplete));
}

eng::Tween DoMoveUpBack(eng::GameObject* panel, Callback onComplete) {
    FadeGroup(PanelGroup(panel), 0, 0.25f);
    // The same distance as the starting pose of DoMoveUp. The fade has the same length and clock,
    // so both end together, and the callback follows the move.
    eng::Tween move = T().LocalMoveY(panel, -(PanelHeight(panel) + ScreenHeight()) / 2, 0.25f)
                          .SetEase(eng::Ease::InOutQuad);
    if (onComplete) move.OnComplete(std::move(onComplete));
    return move;
}

eng::Tween DoMoveUpBackWithMask(eng::Image* mask, eng::GameObject* panel, Callback onComplete) {
    if (mask) FadeImage(mask, 0, 0.25f).SetEase(eng::Ease::Linear);
    return DoMoveUpBack(panel, std::move(onComplete));
}

}  // namespace UtilAnim
