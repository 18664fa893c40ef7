// The free-cash offer put in front of the player when a purchase finds the money short: the same cash as the
// head-up display's offer, from the same daily counter. It has no button of its own to hide, so its close
// restarts no wait and sends no button event.
#pragma once

#include <memory>

#include "offers/page_ad_money.h"

struct Page_Ad_NoMoneyData : Page_AdButtonData {
    int index = 0;
};

class Page_Ad_NoMoney : public Page_AdCashOffer {
  public:
    static constexpr const char* kClassName = "Page_Ad_NoMoney";

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_NoMoneyData& mData() { return EnsureData(mPrivateData); }

  protected:
    void AfterHide(bool granted) override;
    void ForgetWidgets() override;

  private:
    std::shared_ptr<Page_Ad_NoMoneyData> mPrivateData;
};
