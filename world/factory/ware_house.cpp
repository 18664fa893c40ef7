/*
 * Runs the warehouse's purchase state on the map. Awake turns scene paths into handles, Start
 * picks the countdown or the buy dialog from the tutorial state and the saved unlock flag, and
 * Update refreshes the timer text and the hint. ShowDialog ends the countdown, and OnUnlockClick
 * takes the diamonds and saves the unlock. _hasCd tells Update whether the countdown still runs.
 */
#include "world/factory/ware_house.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/util_text.h"
#include "puzzle/mini_game_manager.h"
#include "tutorial/guide_manager.h"
#include "world/factory/map_panels.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(WareHouse, "WareHouse")

namespace {
// An empty handle is skipped, so the scene may leave any of these objects out.
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void WareHouse::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    eng::ReadField(fields, "objWareHouse", wareHousePath_);
    eng::ReadField(fields, "objDialog", dialogPath_);
    eng::ReadField(fields, "objCd", cdPath_);
    eng::ReadField(fields, "txtCd", txtCdPath_);
    eng::ReadField(fields, "HpTips", hpTipsPath_);
    eng::ReadField(fields, "Light", lightPath_);
}

bool WareHouse::IsUnlock() {
    return GameDataManager::Instance().GetBool(kUnlockKey, false);
}
void WareHouse::SetIsUnlock(bool value) {
    GameDataManager::Instance().SetBool(kUnlockKey, value);
}

void WareHouse::Awake() {
    const eng::GameObject& self = *gameObject();
    // An empty path leaves its handle as it was and skips the lookup.
    if (!wareHousePath_.empty()) objWareHouse = ResolveSceneRef(self, wareHousePath_);
    if (!dialogPath_.empty()) objDialog = ResolveSceneRef(self, dialogPath_);
    if (!cdPath_.empty()) objCd = ResolveSceneRef(self, cdPath_);
    if (!hpTipsPath_.empty()) HpTips = ResolveSceneRef(self, hpTipsPath_);
    if (!lightPath_.empty()) Light = ResolveSceneRef(self, lightPath_);
    if (eng::GameObject* text = txtCdPath_.empty() ? nullptr : ResolveSceneRef(self, txtCdPath_))
        txtCd = text->GetComponent<eng::Text>();
}

void WareHouse::Start() {
    const bool bought = IsUnlock();
    SetActive(objWareHouse, bought);
    // Until this guide is cleared the countdown shows and the dialog stays hidden, whatever the
    // unlock flag says; afterwards the dialog shows just while the warehouse is unbought.
    if (GuideManager::Instance().IsGuideClear(GuideID::仓库弱引导)) {
        _hasCd = false;
        SetActive(objDialog, !bought);
        SetActive(objCd, false);
    } else {
        _hasCd = true;
        SetActive(objCd, true);
        SetActive(objDialog, false);
    }
    if (eng::GameObject* beacon = Light.Get()) {
        eng::TweenManager& tweens = eng::Tweens(engine());
        // Relative and yoyo: from its scene position the beacon travels 2.5 along local Z in 1.5
        // s, then back, without end.
        tweens.LocalMoveZ(beacon, 2.5f, 1.5f)
            .SetRelative()
            .SetEase(eng::Ease::InOutQuad)
            .SetLoops(-1, eng::LoopType::Yoyo);
        // 36 degrees every 0.15 s, adding up: a steady spin.
        tweens.LocalRotate(beacon, {0, 0, 36}, 0.15f, eng::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Incremental);
    }
}

void WareHouse::Update() {
    if (_hasCd && txtCd) {
        const int playTime = GuideManager::Instance().GameTime;
        // At 2000 s of play time the text shows the remaining 100 s.
        txtCd->SetText(UtilText::Second2TimesFull(kCountdownEnd - playTime));
    }
    if (HpTips) {
        const MiniGameManager& puzzle = MiniGameManager::Instance();
        // Hidden when both lives and free plays are used up; 0 lives with 1 free play left still
        // shows it.
        HpTips->SetActive(!(puzzle.Hp() <= 0 && puzzle.RemainingFreeTimes() <= 0));
    }
}

void WareHouse::ShowDialog() {
    SetActive(objDialog, true);
    SetActive(objCd, false);
    _hasCd = false;
}

void WareHouse::OnUnlockClick() {
    DataManager& data = DataManager::Instance();
    // Exactly 50 diamonds is enough.
    if (data.Diamond() >= kPrice) {
        data.UseDiamond(kPrice);
        SetActive(objWareHouse, true);
        SetActive(objDialog, false);
        SetIsUnlock(true);
        // Both flags are set before CheckGuide, so that the check already sees the purchase.
        GameDataManager::Instance().SetBool("WareHouseUnlockGuide", true);
        GuideManager::Instance().CheckGuide();
    } else {
        OpenPopUpPanel("Page_Ad_NoDiamond");
    }
}
