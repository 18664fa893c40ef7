// The diamond offer put in front of the player when a purchase finds the diamonds short: 20 diamonds from
// the same daily counter as the head-up display's offer; its close restarts no wait and sends no event.
#pragma once

#include <memory>

#include "offers/page_ad_diamond.h"

struct Page_Ad_NoDiamondData : Page_AdButtonData {
    // Set by the research openers; the page does not read it.
    bool NeedCd = false;
};

class Page_Ad_NoDiamond : public Page_AdDiamondOffer {
  public:
    static constexpr const char* kClassName = "Page_Ad_NoDiamond";

    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    Page_Ad_NoDiamondData& mData() { return EnsureData(mPrivateData); }

  protected:
    void ForgetWidgets() override { mPrivateData.reset(); }

  private:
    std::shared_ptr<Page_Ad_NoDiamondData> mPrivateData;
};
