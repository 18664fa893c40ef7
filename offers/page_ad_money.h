// The free-cash offer of the head-up display's cash button and of the cash prop on the map: the task-size
// amount x 15, raised by the free-cash research, within today's forty offers. Every close, with or without
// a grant, restarts the button's wait and hides the button and the prop.
#pragma once

#include <memory>

#include "offers/page_ad_base.h"

struct Page_Ad_MoneyData : Page_AdButtonData {
    int index = 0;
};

// The money one free-cash offer grants now: TaskNeedData x 15 x (1 + free-cash research bonus / 100).
double FreeCashOfferAmount();

// What the two free-cash pages share (this one and the not-enough-money page): the amount, shown and
// granted, from the money offers' daily counter.
class Page_AdCashOffer : public Page_AdBase {
  public:
    // The money the offer grants, fixed at set-up.
    double Num = 0;

  protected:
    AdsType OfferType() const override { return AdsType::JL_FreeCash; }
    const DailyAdsCounter& Counter() const override;
    void SetUp() override;
    void Grant() override;
    void ForgetWidgets() override;

  private:
    eng::Handle<eng::Text> Text_AdGetMoneyNum;
};

class Page_Ad_Money : public Page_AdCashOffer {
  public:
    static constexpr const char* kClassName = "Page_Ad_Money";

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_MoneyData& mData() { return EnsureData(mPrivateData); }

  protected:
    void AfterHide(bool granted) override;
    void ForgetWidgets() override;

  private:
    std::shared_ptr<Page_Ad_MoneyData> mPrivateData;
};
