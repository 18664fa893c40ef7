// The diamond offer put in front of the player when a purchase finds the diamonds short: 20 diamonds from
// the same daily counter as the head-up display's offer; its close restarts no wait and sends no event.
#pragma once

#include <memory>

#include "offers/page_ad_base.h"

struct Page_Ad_NoDiamondData : Page_AdButtonData {
    // Set by the research openers; the page does not read it.
    bool NeedCd = false;
};

class Page_Ad_NoDiamond : public Page_AdBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_NoDiamond";
    static constexpr double kDiamonds = 20;

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_NoDiamondData& mData() { return EnsureData(mPrivateData); }

  protected:
    AdsType OfferType() const override { return AdsType::JL_Diamonds; }
    const DailyAdsCounter& Counter() const override;
    Moment ShowReportedAt() const override { return Moment::SetUp; }
    Moment TimesFilledAt() const override { return Moment::Opening; }
    std::vector<const char*> ExtraCloseButtons() const override { return {"Button_NoThank"}; }
    void Grant() override;
    void ForgetWidgets() override { mPrivateData.reset(); }

  private:
    std::shared_ptr<Page_Ad_NoDiamondData> mPrivateData;
};
