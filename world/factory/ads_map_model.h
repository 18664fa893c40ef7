// An offer prop on the map: shown with the head-up display's diamond or free-cash offer button, hidden with
// it, and opening that offer's page when the tap router finds a press on its touch zone. The free-cash prop
// bobs up and down while shown; the diamond prop stands still. A prop of any other event hides at set-up and
// ignores taps.
//   { "type": "Ads_MapModel", "CaseUiEventId": "AdsShowFreeCashButton", "Obj_UI": "UI",
//     "Obj_AdsModel": "Model", "Obj_AdsTouchZone": "TouchZone", "Obj_Vfx": "Vfx",
//     "MoveSpeed": 1.0, "MoveEase": "Linear" }
#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "framework/event_id.h"
#include "framework/game_behaviour.h"
#include "world/factory/map_links.h"

namespace eng {
class GameObject;
}

class Ads_MapModel : public GameBehaviour, public MapAdsProp {
  public:
    static constexpr float kLowY = 3.2f;
    static constexpr float kHighY = 6.6f;

    EventID CaseUiEventId = EventID::AdsShowFreeCashButton;
    eng::Handle<eng::GameObject> Obj_UI, Obj_AdsModel, Obj_AdsTouchZone, Obj_Vfx;
    eng::Tween ModelTweener;
    float MoveSpeed = 1;
    eng::Ease MoveEase = eng::Ease::Linear;

    void Init() override;
    void UpdateAdsModelShow(bool show);
    void DoEvent(int eventID, const EventParams& param) override;
    void OnEnterAdsModel() override;

    // The event names one of the two offers whose page the prop opens.
    bool IsOfferProp() const;
    bool IsShown() const;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnAwake() override;

  private:
    void ModelDoYMove();
    // The scene references, resolved on first need: the map's set-up may reach the prop before it wakes.
    void Bind();

    bool validEvent_ = true;
    bool bound_ = false;
    std::string uiPath_, modelPath_, touchPath_, vfxPath_;
};
