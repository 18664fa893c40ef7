/*
 * Shows a progress bar or a rising, fading pay label over a world object and keeps it turned to
 * the camera. ShowProgress fills the bar and then runs the caller's action, which is how the fryer
 * times its work. ShowPay credits the sale and then animates the amount. Both resolve the scene
 * references first, so they do not depend on OnAwake having run, and both switch the parent object
 * of their image or text on and off as the frame.
 */
#include "world/factory/head_tips.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/util_extension.h"
#include "world/agents/sale_credit.h"
#include "world/factory/face_camera.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(HeadTips, "HeadTips")

std::string PlusText(double amount) {
    std::string text = "+";
    text += UtilExtension::double2String(amount);
    return text;
}

void HeadTips::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "_imgProgress", progressPath_);
    eng::ReadField(fields, "_txtMsg", msgPath_);
}

void HeadTips::OnAwake() {
    ResolveRefs();
}

void HeadTips::ResolveRefs() {
    const eng::GameObject& self = *gameObject();
    // Only references still empty are looked up, so repeated calls are cheap and one that failed
    // earlier gets another try.
    if (!_imgProgress && !progressPath_.empty())
        if (eng::GameObject* o = ResolveSceneRef(self, progressPath_))
            _imgProgress = o->GetComponent<eng::Image>();
    if (!_txtMsg && !msgPath_.empty())
        if (eng::GameObject* o = ResolveSceneRef(self, msgPath_)) _txtMsg = o->GetComponent<eng::Text>();
}

eng::GameObject* HeadTips::progressFrame() const {
    const eng::Image* fill = _imgProgress.Get();
    return fill ? fill->gameObject()->parent() : nullptr;
}

eng::GameObject* HeadTips::labelFrame() const {
    const eng::Text* label = _txtMsg.Get();
    return label ? label->gameObject()->parent() : nullptr;
}

eng::CanvasGroup* HeadTips::labelGroup() const {
    const eng::Text* label = _txtMsg.Get();
    return label ? label->gameObject()->GetComponentInParent<eng::CanvasGroup>() : nullptr;
}

// The action runs before this returns when there is no bar, so callers must have their own state
// set beforehand. The returned tween is then an empty one.
eng::Tween HeadTips::ShowProgress(float seconds, std::function<void()> done) {
    ResolveRefs();
    eng::Image* fill = _imgProgress.Get();
    if (!fill) {
        // No bar to show: the caller's work must still go on.
        if (done) done();
        return {};
    }
    if (eng::GameObject* frame = progressFrame()) frame->SetActive(true);
    // The tween starts from the current amount, which the previous run left at 1.
    fill->SetFillAmount(0);
    eng::Handle<eng::Image> image(fill);
    eng::Handle<HeadTips> self(this);
    return eng::Tweens(engine())
        .To([image] { return image ? image->fillAmount : 0.0f; },
            [image](float amount) {
                if (image) image->SetFillAmount(amount);
            },
            1.0f, seconds)
        .SetTarget(fill)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, done = std::move(done)] {
            // The frame is hidden before the action runs; the other way round, an action that
            // starts a new bar would see it hidden at once.
            if (HeadTips* tips = self.Get())
                if (eng::GameObject* frame = tips->progressFrame()) frame->SetActive(false);
            // Outside the check on the tip, so the caller's work does not hang on the tip still
            // being there.
            if (done) done();
        });
}

double HeadTips::SaleAmount(double value, bool doubleIncome) {
    return SaleCredit::Amount(value, doubleIncome);
}

void HeadTips::ShowPay(double value) {
    ResolveRefs();
    // Comes before the label is looked up, so a tip without a label still credits the sale.
    const double amount = SaleCredit::Credit(value);

    eng::Text* label = _txtMsg.Get();
    if (!label) return;
    if (eng::GameObject* frame = labelFrame()) frame->SetActive(true);
    eng::CanvasGroup* group = labelGroup();
    // The last fade left the group at 0, and the new label would stay invisible.
    if (group) group->alpha = 1;
    label->SetText(PlusText(amount));

    eng::TweenManager& tweens = eng::Tweens(engine());
    eng::GameObject* labelObject = label->gameObject();
    // The rise and the fade below both last 1 second, so the label reaches the top as it vanishes.
    tweens.LocalMoveY(labelObject, kLabelTopY, 1).SetEase(eng::Ease::Linear).SetUpdate(true);
    if (!group) return;
    eng::Handle<eng::CanvasGroup> groupHandle(group);
    eng::Handle<HeadTips> self(this);
    tweens
        .To([groupHandle] { return groupHandle ? groupHandle->alpha : 0.0f; },
            [groupHandle](float a) {
                if (groupHandle) groupHandle->alpha = a;
            },
            0.0f, 1)
        .SetTarget(group)
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self] {
            HeadTips* tips = self.Get();
            if (!tips) return;
            // Hidden first, so the label's jump back to its resting height is not seen.
            if (eng::GameObject* frame = tips->labelFrame()) frame->SetActive(false);
            if (eng::Text* text = tips->_txtMsg.Get())
                eng::Tweens(tips->engine()).LocalMoveY(text->gameObject(), kLabelRestY, 0).SetUpdate(true);
        });
}

void HeadTips::LateUpdate() {
    // Writing the scale each frame does not defeat the shortcut in FaceMainCamera, which compares
    // the camera, the parent and the tip's own rotation, not its scale.
    gameObject()->SetLocalScale({0.1f, 0.1f, 0.1f});
    FaceMainCamera(*gameObject(), facing_);
}
