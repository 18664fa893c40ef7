// The double-income offer: each accepted offer adds one offer's time (research lengthens it) to the running
// double income, at most 30 minutes banked, within today's six offers; every third offer also pays 20
// diamonds, and the marks show the offers taken toward the next bonus. The page stays open for more offers.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/image.h"
#include "offers/page_ad_base.h"

struct Page_Ad_DoubleIcomeData : UIDataBase {};

class Page_Ad_DoubleIcome : public Page_AdBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_DoubleIcome";
    static constexpr int kOffersPerBonus = 3;
    static constexpr double kBonusDiamonds = 20;

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;

  protected:
    AdsType OfferType() const override { return AdsType::JL_IncomeMultiplier; }
    const DailyAdsCounter& Counter() const override;
    Moment ShowReportedAt() const override { return Moment::SetUp; }
    Moment TimesFilledAt() const override { return Moment::Opening; }
    bool StaysOpenAfterGrant() const override { return true; }
    void SetUp() override;
    void Grant() override;
    void ForgetWidgets() override;
    void Update() override;

  private:
    void RefreshStars();

    eng::Handle<eng::Text> Text_Contine10Min, Text_TimeNum;
    eng::Handle<eng::Image> Image_ProgressFn;
    std::vector<eng::Handle<eng::GameObject>> Starlist;
    std::shared_ptr<Page_Ad_DoubleIcomeData> mPrivateData;
};
