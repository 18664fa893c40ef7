/*
 * Shows a collected sum as a pooled label in the world. ShowResPointTips takes the label from the
 * pool, places it and calls ShowPay, which writes the text and starts a rise and a fade as
 * separate tweens. The end of the fade, or a timer when there is no CanvasGroup, recycles the
 * label, and OnRecycle kills whatever is still moving it. LateUpdate refits facing and size to the
 * camera while all this runs.
 */
#include "world/factory/point_tips.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/pool_manager.h"
#include "world/factory/face_camera.h"
#include "world/factory/head_tips.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(PointTips, "PointTips")

void PointTips::Deserialize(const nlohmann::json& fields) {
    PoolObj::Deserialize(fields);
    eng::ReadField(fields, "_txtPoint", textPath_);
}

void PointTips::OnAwake() {
    if (_txtPoint || textPath_.empty()) return;
    if (eng::GameObject* o = ResolveSceneRef(*gameObject(), textPath_))
        _txtPoint = o->GetComponent<eng::Text>();
}

eng::CanvasGroup* PointTips::group() const {
    return gameObject()->GetComponent<eng::CanvasGroup>();
}

void PointTips::ShowPay(double value) {
    eng::CanvasGroup* canvasGroup = group();
    // The previous use of a pooled label ended with alpha 0, so it has to be made visible again.
    if (canvasGroup) canvasGroup->alpha = 1;
    if (eng::Text* text = _txtPoint.Get()) text->SetText(PlusText(value));

    eng::TweenManager& tweens = eng::Tweens(engine());
    eng::GameObject* self = gameObject();
    // The target is worked out from the current height, so the label must be placed before this
    // call: from y 2 it rises to 12.
    tweens.MoveY(self, self->position().y + kRise, 1.5f).SetEase(eng::Ease::Linear).SetUpdate(true);
    eng::Handle<PointTips> handle(this);
    auto back = [handle] {
        if (PointTips* tips = handle.Get()) tips->RecycleSelf(false);
    };
    // With nothing to fade, a timer as long as the rise brings the label back.
    if (!canvasGroup) {
        tweens.DelayedCall(1.5f, back).SetUpdate(true).SetTarget(self);
        return;
    }
    eng::Handle<eng::CanvasGroup> groupHandle(canvasGroup);
    // The 0.5 s delay plus the 1 s fade end together with the 1.5 s rise.
    tweens
        .To([groupHandle] { return groupHandle ? groupHandle->alpha : 0.0f; },
            [groupHandle](float a) {
                if (groupHandle) groupHandle->alpha = a;
            },
            0.0f, 1)
        .SetTarget(canvasGroup)
        .SetDelay(0.5f)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .OnComplete(back);
}

void PointTips::OnRecycle() {
    // The rise may still be finishing in the same update; a parked label must not move.
    eng::TweenManager& tweens = eng::Tweens(engine());
    tweens.Kill(gameObject());
    // The fade is filed under the canvas group, not the object, so the kill above does not reach
    // it.
    if (eng::CanvasGroup* canvasGroup = group()) tweens.Kill(canvasGroup);
    PoolObj::OnRecycle();
}

void PointTips::LateUpdate() {
    if (eng::Camera* cam = FaceMainCamera(*gameObject())) {
        const float s = ZoomScale(*cam);
        gameObject()->SetLocalScale({s, s, s});
    }
}

void ShowResPointTips(const eng::Vec3& point, double sum) {
    PointTips* tips = PoolManager::Instance().CreateObj<PointTips>(PointTips::kPoolName);
    if (!tips) return;
    tips->gameObject()->SetPosition(point);
    tips->ShowPay(sum);
}
