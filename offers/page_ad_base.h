// What every offer page shares: the dimmed mask and the body that pops in, the close buttons, the accept
// button that asks the facade for the offer within today's counter and grants the page's reward, the
// "n/Max" row, and a close that hides the body first and then runs the page's own follow-up once. A page
// pays at most once per accept tap and never while it is hiding: taps during the hide animation, a second
// tap and a close tap after the grant find the page already going.
//
// A member says which offer it is (AdsType and counter), when it reports "adspanelshow" and fills its row,
// what it grants, whether it stays open after a grant, and what its close does after the hide.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"
#include "offers/ads_type.h"
#include "offers/daily_ads_counter.h"

// The record of the pages a head-up display button opens: the display's button-hiding routine, the button
// and where its content slides to. Each page has its own record type derived from this one.
struct Page_AdButtonData : UIDataBase {
    std::function<void(eng::GameObject*, float)> action;
    eng::Handle<eng::GameObject> Obj;
    float PosX = 0;
};

class Page_AdBase : public UIBase {
  public:
    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    // The accept button: nothing while the page hides; at 0 left the toast "剩余广告次数不足".
    void OnclickAdsGet();
    // The close buttons and the mask.
    void OnclickClose();

    // The hide animation has started: no tap pays any more.
    bool IsClosing() const { return hiding_; }

  protected:
    enum class Moment { SetUp, Opening };

    virtual AdsType OfferType() const = 0;
    virtual const DailyAdsCounter& Counter() const = 0;
    // When "adspanelshow" is reported and when the counter row is filled.
    virtual Moment ShowReportedAt() const { return Moment::Opening; }
    virtual Moment TimesFilledAt() const { return Moment::SetUp; }
    // Buttons besides Button_Close and Mask that close the page.
    virtual std::vector<const char*> ExtraCloseButtons() const { return {}; }
    // The member's own widgets and texts, after the shared ones are bound (before the row is filled).
    virtual void SetUp() {}
    // The reward, after the counter went down by one and the row was redrawn.
    virtual void Grant() = 0;
    // The double-income page takes further offers; the others close after a grant.
    virtual bool StaysOpenAfterGrant() const { return false; }
    // What the close does between the hide and the panel's close; `granted` says an offer was taken.
    virtual void AfterHide(bool granted) {}
    // The member's part of the panel close (after the base close and the listeners are gone).
    virtual void OnClosed() {}
    virtual void ForgetWidgets() {}

    // The button record when the page was opened with one of the member's type.
    void RunButtonAction(const Page_AdButtonData& data) const;
    void RefreshTimes();

    eng::Handle<eng::Button> Mask, Button_Close, Button_AdGet;
    eng::Handle<eng::GameObject> Main;
    eng::Handle<eng::Text> txtAdsTimes;

  private:
    void Close(bool granted);

    std::vector<eng::Handle<eng::Button>> closeButtons_;
    bool hiding_ = false;
    bool granted_ = false;
};

// A translated text with every "**" replaced by `number` as number text.
std::string OfferNumberText(std::string text, double number);
