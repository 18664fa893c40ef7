// The money the factory made while the player was away: the time since the offline checkpoint, in minutes
// up to ten hours, times the income rate x 0.003. The player takes it, takes it twice through an offer, or
// closes the page for nothing; every way out moves the checkpoint to now, so one absence pays once.
//
// The openers (the loading page's close and the focus handler) open it after ten minutes away. A second
// opening while one is open (a focus change with the page up) closes itself at once, and so does an opening
// with nothing to pay: a checkpoint so far off that its span fills the int range is a damaged date, not an
// absence, and a checkpoint ahead of the clock (the clock was set back) is no time away either.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

struct Page_OfflineIncomeData : UIDataBase {};

class Page_OfflineIncome : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_OfflineIncome";
    // The shortest absence the page pays for, in seconds.
    static constexpr int kMinOfflineSeconds = 600;

    // The amount the page pays, fixed at set-up (the offer pays twice this).
    double DoubleGetMoney = 0;
    int _maxOfflineTime = 600;
    // Seconds away, from the checkpoint at set-up.
    int offlineTime = 0;

    // The time away a checkpoint distance counts for: a negative one or one that saturated the int range
    // (a damaged date) is none.
    static int CountedSeconds(int subSeconds);
    // Minutes paid for `seconds` away, in single precision, at most `maxMinutes`.
    static float PaidMinutes(int seconds, int maxMinutes = 600);

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    // Take the amount.
    void onClickNorMalGet();
    // Take twice the amount through an offer (no daily limit).
    void onClickAdsGet();
    void OnclickClose();

    bool IsClosing() const { return hiding_; }

  private:
    void SetAmount();
    void StartBackgroundScroll();
    // Hides the body, then moves the checkpoint and closes once.
    void Close();

    bool hiding_ = false;
    // Refused at opening (a second page, or nothing to pay): closes without showing.
    bool refused_ = false;
    eng::Tween _bgRunTweener;
    eng::Handle<eng::GameObject> Main, UV, UVPattern;
    eng::Handle<eng::Button> Button_Close, Button_AdGet, Button_Get;
    eng::Handle<eng::Text> Text_LeftTime, Text_max2H, txtOfflineDes, Text_AdGetMoneyNum;
    eng::Handle<eng::Image> Image_CurLelfTimeProgressFn;
    std::shared_ptr<Page_OfflineIncomeData> mPrivateData;
};
