// The transport-car boost offer of the head-up display's transport-car button: the field cars run faster for
// the boost's length (research lengthens it), within today's ten offers. An accepted boost keeps the button
// shown with its remaining-time ring; a close without one hides the button and restarts its wait. Every close
// tells the tutorial step 101.
#pragma once

#include <functional>
#include <memory>

#include "offers/page_ad_base.h"

struct Page_Ad_TruckData : Page_AdButtonData {
    // Run when the offer is accepted.
    std::function<void()> OnClickYesAction;
};

class Page_Ad_Truck : public Page_AdBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_Truck";

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_TruckData& mData() { return EnsureData(mPrivateData); }

  protected:
    AdsType OfferType() const override { return AdsType::JL_TransBooster; }
    const DailyAdsCounter& Counter() const override;
    void SetUp() override;
    void Grant() override;
    void AfterHide(bool granted) override;
    void OnClosed() override;
    void ForgetWidgets() override;

  private:
    eng::Handle<eng::Text> Text_Des;
    std::shared_ptr<Page_Ad_TruckData> mPrivateData;
};
