// The free-cash offer put in front of the player when a purchase finds the money short: it shows the cash the
// offer grants (the task-size amount x 15, raised by the free-cash research) and today's remaining offers; an
// accepted offer pays through the head-up display's credit event and closes the page.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

struct Page_Ad_NoMoneyData : UIDataBase {
    std::function<void(eng::GameObject*, float)> action;
    eng::Handle<eng::GameObject> Obj;
    float PosX = 0;
    int index = 0;
};

class Page_Ad_NoMoney : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Ad_NoMoney";

    // The money the offer grants, fixed at set-up.
    double Num = 0;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    void OnclickAdsGet();
    void OnclickClose();

    Page_Ad_NoMoneyData& mData() { return EnsureData(mPrivateData); }

  private:
    bool closing_ = false;  // an offer was taken or the page is going: no second payment
    bool hiding_ = false;   // the hide animation runs
    void RefreshTimes();

    eng::Handle<eng::Button> Mask, Button_Close, Button_AdGet;
    eng::Handle<eng::GameObject> Main;
    eng::Handle<eng::Text> txtAdsTimes, Text_AdGetMoneyNum;
    std::shared_ptr<Page_Ad_NoMoneyData> mPrivateData;
};
