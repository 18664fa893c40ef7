// The diamond offer of the head-up display's diamond button, of the diamond prop on the map and of the
// research rows short of diamonds: 20 diamonds within today's ten offers. Every close, with or without a
// grant, restarts the diamond wait and hides the button and the prop.
#pragma once

#include <memory>

#include "offers/page_ad_base.h"

struct Page_Ad_DiamondData : Page_AdButtonData {
    // Set by the research openers; the page does not read it.
    bool NeedCd = false;
};

// What the two diamond pages share (this one and the not-enough-diamond page): 20 diamonds from the
// diamond offers' daily counter.
class Page_AdDiamondOffer : public Page_AdBase {
  public:
    static constexpr double kDiamonds = 20;

  protected:
    AdsType OfferType() const override { return AdsType::JL_Diamonds; }
    const DailyAdsCounter& Counter() const override;
    Moment ShowReportedAt() const override { return Moment::SetUp; }
    Moment TimesFilledAt() const override { return Moment::Opening; }
    std::vector<const char*> ExtraCloseButtons() const override { return {"Button_NoThank"}; }
    void Grant() override;
};

class Page_Ad_Diamond : public Page_AdDiamondOffer {
  public:
    static constexpr const char* kClassName = "Page_Ad_Diamond";

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_DiamondData& mData() { return EnsureData(mPrivateData); }

  protected:
    void AfterHide(bool granted) override;
    void ForgetWidgets() override { mPrivateData.reset(); }

  private:
    std::shared_ptr<Page_Ad_DiamondData> mPrivateData;
};
