// The free-cash offer put in front of the player when a purchase finds the money short: the same cash as the
// head-up display's offer, from the same daily counter. It has no button of its own to hide, so its close
// restarts no wait and sends no button event.
#pragma once

#include <memory>

#include "offers/page_ad_base.h"

struct Page_Ad_NoMoneyData : Page_AdButtonData {
    int index = 0;
};

class Page_Ad_NoMoney : public Page_AdBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_NoMoney";

    // The money the offer grants, fixed at set-up.
    double Num = 0;

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_NoMoneyData& mData() { return EnsureData(mPrivateData); }

  protected:
    AdsType OfferType() const override { return AdsType::JL_FreeCash; }
    const DailyAdsCounter& Counter() const override;
    void SetUp() override;
    void Grant() override;
    void AfterHide(bool granted) override;
    void ForgetWidgets() override;

  private:
    eng::Handle<eng::Text> Text_AdGetMoneyNum;
    std::shared_ptr<Page_Ad_NoMoneyData> mPrivateData;
};
