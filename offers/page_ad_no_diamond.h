// The diamond offer put in front of the player when a purchase finds the diamonds short: 20 diamonds within
// today's remaining offers; an accepted offer pays through the head-up display's credit event and closes the
// page.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

struct Page_Ad_NoDiamondData : UIDataBase {
    std::function<void(eng::GameObject*, float)> action;
    eng::Handle<eng::GameObject> Obj;
    float PosX = 0;
    // Set by the research openers; the page does not read it.
    bool NeedCd = false;
};

class Page_Ad_NoDiamond : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_NoDiamond";

    static constexpr double kDiamonds = 20;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    void OnclickAdsGet();
    void OnclickClose();

    Page_Ad_NoDiamondData& mData() { return EnsureData(mPrivateData); }

  private:
    bool closing_ = false;  // an offer was taken or the page is going: no second payment
    bool hiding_ = false;   // the hide animation runs
    void RefreshTimes();

    eng::Handle<eng::Button> Mask, Button_Close, Button_NoThank, Button_AdGet;
    eng::Handle<eng::GameObject> Main;
    eng::Handle<eng::Text> txtAdsTimes;
    std::shared_ptr<Page_Ad_NoDiamondData> mPrivateData;
};
