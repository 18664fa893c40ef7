// The forklift boost offer of the head-up display's forklift button: the forklifts run faster for the boost's
// length (research lengthens it), within today's ten offers. An accepted boost keeps the button shown with
// its remaining-time ring; a close without one hides the button and restarts its wait.
#pragma once

#include <functional>
#include <memory>

#include "offers/page_ad_base.h"

struct Page_Ad_ForkliftData : Page_AdButtonData {
    // Run when the offer is accepted.
    std::function<void()> OnClickYesAction;
};

class Page_Ad_Forklift : public Page_AdBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_Forklift";

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_ForkliftData& mData() { return EnsureData(mPrivateData); }

  protected:
    AdsType OfferType() const override { return AdsType::JL_ForkliftBooster; }
    const DailyAdsCounter& Counter() const override;
    void SetUp() override;
    void Grant() override;
    void AfterHide(bool granted) override;
    void ForgetWidgets() override;

  private:
    eng::Handle<eng::Text> Text_Des;
    std::shared_ptr<Page_Ad_ForkliftData> mPrivateData;
};
