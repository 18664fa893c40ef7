// The piggy-bank panel: level, contents against the level's caps, the countdown until the bank may be broken
// and one mark per rewarded offer needed. With every mark on and the countdown over, the hammer breaks the
// bank: after 0.75 s its contents fly to the wallet and its level rises. Closing the panel during that wait
// pays at once, so a break always pays, and only once.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/ui_base.h"

struct UIPiggyBankData : UIDataBase {};

class UIPiggyBank : public UIBase {
  public:
    static constexpr const char* Name = "UIPiggyBank";
    static constexpr float kBreakSeconds = 0.75f;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;
    void Update() override;

    void OnInfoClick();
    void OnAdsClick();
    void OnOpenClick();
    void OnCloseClick();
    void DoOpen();

    // Offers taken toward the break, within the number of marks.
    int LookAdsTimes() const;
    int NeededAds() const { return int(AdsTimes.size()); }
    bool isOpen() const { return _isOpen; }
    bool paidOut() const { return paid_; }

    UIPiggyBankData& mData() { return EnsureData(mPrivateData); }

  private:
    eng::Routine DoOpenAnim();
    // The break's payout; the second call does nothing.
    void PayOut();
    void RefreshMarks();
    void RefreshReady();

    int _lv = 1;
    double _maxMoney = 0;
    int _maxDiamond = 0;
    bool _isOpen = false;
    bool paid_ = false;

    std::vector<eng::Handle<eng::Toggle>> AdsTimes;
    eng::Handle<eng::GameObject> objEft, Bg, Normal, Broken, Ready, Hammer;
    eng::Handle<eng::Button> btnInfo, btnClose, btnAds, btnOpen;
    eng::Handle<eng::Text> txtLv, txtCd, txtCurMoney, txtMaxMoney, txtCurDiamond, txtMaxDiamond;
    eng::Handle<eng::Image> MoneyProgress, DiamondProgress;
    eng::RoutineHandle openRoutine_;
    std::shared_ptr<UIPiggyBankData> mPrivateData;
};
