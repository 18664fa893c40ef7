// The warehouse, from which the puzzle is played: it counts the tutorial play time down to its unlock dialog,
// is bought once for 50 diamonds ("IsUnlock_WareHouse"), and shows a hint while the player has puzzle lives.
// Taps on the warehouse itself reach the map's tap router, which opens the puzzle lobby.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class WareHouse : public eng::Component {
  public:
    static constexpr const char* kUnlockKey = "IsUnlock_WareHouse";
    static constexpr double kPrice = 50;
    // Play time (s) at which the countdown reaches zero.
    static constexpr int kCountdownEnd = 2100;

    // Set in the scene.
    eng::Handle<eng::GameObject> objWareHouse, objDialog, objCd, HpTips, Light;
    eng::Handle<eng::Text> txtCd;
    bool _hasCd = false;

    static bool IsUnlock();
    static void SetIsUnlock(bool value);

    // The tutorial step that opens the dialog: dialog shown, countdown over.
    void ShowDialog();
    // The dialog's buy button.
    void OnUnlockClick();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    std::string wareHousePath_, dialogPath_, cdPath_, txtCdPath_, hpTipsPath_, lightPath_;
};
