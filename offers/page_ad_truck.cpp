/*
 * Runs the transport-car boost page on top of the Page_AdBase flow, with AdsManager holding the
 * boost and its wait. Accepting goes through Grant, which runs the opener's callback, starts the
 * boost and then tells the button and the cars. Refusing goes through AfterHide, which restarts
 * the wait and runs the button action.
 */
#include "offers/page_ad_truck.h"

#include "engine/scene/component_registry.h"
#include "framework/event_manager.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_Truck, "Page_Ad_Truck")

void Page_Ad_Truck::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_TruckData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_Ad_Truck::Counter() const {
    return AdsManager::YunshucheAds;
}

void Page_Ad_Truck::SetUp() {
    Text_Des = FindWidget<eng::Text>(gameObject(), "Text_Des");
    // This key's translation speaks of the transport cars.
    if (Text_Des)
        Text_Des->SetText(OfferNumberText(UtilExtension::AsLocalization("增加叉车50%速度持续5分钟"),
                                          AdsManager::Instance().AdsTruckSpeedAllTime() / 60));
}

void Page_Ad_Truck::Grant() {
    if (mData().OnClickYesAction) mData().OnClickYesAction();
    // Started ahead of both events, so a listener that reads the boost from AdsManager sees the
    // new one.
    AdsManager::Instance().AdsSetTruckSpeedBegain();
    EventManager& bus = EventManager::Instance();
    bus.Send<EventID::UpdateAdsTruckButton>();
    bus.Send<EventID::AdsTruckSpeedUp>({2});
}

void Page_Ad_Truck::AfterHide(bool granted) {
    // A running boost keeps its button; only a refusal sends it away until the next wait ends.
    if (granted) return;
    AdsManager::Instance().StarWaitShowTruck();
    RunButtonAction(mData());
}

// Takes no grant flag: the tutorial moves on whether the offer was accepted or refused.
void Page_Ad_Truck::OnClosed() {
    EventManager::Instance().Send<EventID::FinishOneGuide>({101});
}

void Page_Ad_Truck::ForgetWidgets() {
    Text_Des = {};
    mPrivateData.reset();
}
