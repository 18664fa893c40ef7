/*
 * Turns offer events into the visibility of four scene objects, and presses on the prop into an
 * opened page. Deserialize stores only settings and paths; Bind looks the objects up once, from
 * OnAwake or from the first UpdateAdsModelShow, whichever comes first. The events and Init both go
 * through UpdateAdsModelShow, so the four parts switch together. CaseUiEventId and validEvent_
 * decide which events and presses count.
 */
#include "world/factory/ads_map_model.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/enum_names.h"
#include "framework/event_params.h"
#include "framework/ui_manager.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Ads_MapModel, "Ads_MapModel")

void Ads_MapModel::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    std::string event;
    eng::ReadField(fields, "CaseUiEventId", event);
    if (!event.empty()) {
        // With no event given, the default free-cash id stays. An unknown name leaves that default
        // in place too, so validEvent_ has to record that it must not be used.
        if (auto id = EnumFromName<EventID>(event)) {
            CaseUiEventId = *id;
        } else {
            validEvent_ = false;
            eng::Log::Warning("广告模型的事件无效:" + event);
        }
    }
    eng::ReadField(fields, "Obj_UI", uiPath_);
    eng::ReadField(fields, "Obj_AdsModel", modelPath_);
    eng::ReadField(fields, "Obj_AdsTouchZone", touchPath_);
    eng::ReadField(fields, "Obj_Vfx", vfxPath_);
    eng::ReadField(fields, "MoveSpeed", MoveSpeed);
    std::string ease;
    eng::ReadField(fields, "MoveEase", ease);
    // An unknown ease name falls back to Linear instead of keeping a half-read setting.
    if (!ease.empty() && !eng::EaseFromName(ease, MoveEase)) MoveEase = eng::Ease::Linear;
    // Written as a negated comparison so that NaN is caught along with zero and negative speeds.
    if (!(MoveSpeed > 0)) MoveSpeed = 1;
}

void Ads_MapModel::OnAwake() {
    Bind();
}

void Ads_MapModel::Bind() {
    if (bound_) return;
    // Set before the lookups, so a path that finds nothing is not searched for again on later
    // calls.
    bound_ = true;
    const eng::GameObject& self = *gameObject();
    const auto resolve = [&self](const std::string& path) {
        return eng::Handle<eng::GameObject>(path.empty() ? nullptr : ResolveSceneRef(self, path));
    };
    if (!Obj_UI) Obj_UI = resolve(uiPath_);
    if (!Obj_AdsModel) Obj_AdsModel = resolve(modelPath_);
    if (!Obj_AdsTouchZone) Obj_AdsTouchZone = resolve(touchPath_);
    if (!Obj_Vfx) Obj_Vfx = resolve(vfxPath_);
}

bool Ads_MapModel::IsOfferProp() const {
    return validEvent_ && (CaseUiEventId == EventID::AdsShowDiamondButton ||
                           CaseUiEventId == EventID::AdsShowFreeCashButton);
}

bool Ads_MapModel::IsShown() const {
    // The touch zone stands for the whole prop, since UpdateAdsModelShow switches it together with
    // the other parts.
    return Obj_AdsTouchZone && Obj_AdsTouchZone->activeSelf();
}

void Ads_MapModel::Init() {
    UpdateAdsModelShow(false);
}

void Ads_MapModel::UpdateAdsModelShow(bool show) {
    // Init may call this before OnAwake has run, and without the lookup there would be nothing to
    // hide.
    Bind();
    if (show && CaseUiEventId != EventID::AdsShowDiamondButton) ModelDoYMove();
    for (const auto& part : {Obj_UI, Obj_AdsModel, Obj_AdsTouchZone, Obj_Vfx})
        if (part) part->SetActive(show);
}

void Ads_MapModel::ModelDoYMove() {
    ModelTweener.Kill(true);
    eng::GameObject* model = Obj_AdsModel.Get();
    if (!model) return;
    // Back to the low end first, so the bob covers the same stretch after a repeated show. This
    // also sets the local x and z to 0.
    model->SetLocalPosition({0, kLowY, 0});
    // MoveSpeed is a speed: the 3.4 units from 3.2 to 6.6 take 3.4 seconds each way at speed 1. A
    // loop count of -1 repeats without end.
    ModelTweener = eng::Tweens(engine())
                       .LocalMoveY(model, kHighY, MoveSpeed)
                       .SetSpeedBased()
                       .SetEase(MoveEase)
                       .SetLoops(-1, eng::LoopType::Yoyo);
}

void Ads_MapModel::DoEvent(int eventID, const EventParams& param) {
    if (!IsOfferProp() || eventID != int(CaseUiEventId)) return;
    // Both offer events carry the same payload type; the id was matched above.
    if (const auto* payload = param.As<ShowButtonPayload>())
        UpdateAdsModelShow(payload->show);
    else
        event_detail::LogBadArgs(eventID, param);
}

void Ads_MapModel::OnEnterAdsModel() {
    // Needed on its own because an invalid event name leaves the default id in place, which would
    // open the free-cash page.
    if (!validEvent_) return;
    if (CaseUiEventId == EventID::AdsShowDiamondButton)
        UIManager::Instance().OpenUI("Page_Ad_Diamond", UILevel::PopUp);
    else if (CaseUiEventId == EventID::AdsShowFreeCashButton)
        UIManager::Instance().OpenUI("Page_Ad_Money", UILevel::PopUp);
}
