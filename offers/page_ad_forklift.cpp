/*
 * Runs the forklift boost page on top of the Page_AdBase flow. SetUp shows the boost's length,
 * Grant starts the boost and sends the events, and AfterHide deals with a close that granted
 * nothing. The opener's record carries both callbacks, so it is held until ForgetWidgets drops it.
 */
#include "offers/page_ad_forklift.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "framework/event_manager.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_Forklift, "Page_Ad_Forklift")

void Page_Ad_Forklift::OnInit(const std::shared_ptr<UIDataBase>& data) {
    // Stored before the base init, so any hook the base calls from there already finds the record.
    mPrivateData = TakeData<Page_Ad_ForkliftData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_Ad_Forklift::Counter() const {
    return AdsManager::ChacheAds;
}

void Page_Ad_Forklift::SetUp() {
    Text_Des = FindWidget<eng::Text>(gameObject(), "Text_Des");
    // This key's translation speaks of the forklifts.
    if (Text_Des)
        Text_Des->SetText(OfferNumberText(UtilExtension::AsLocalization("增加运输车50%速度持续5分钟"),
                                          AdsManager::Instance().AdsForkliftSpeedAllTime() / 60));
}

void Page_Ad_Forklift::Grant() {
    eng::Log::Info("点击叉车广告按钮");
    if (mData().OnClickYesAction) mData().OnClickYesAction();
    // The boost is started before the events go out, so listeners that ask AdsManager find it
    // running.
    AdsManager::Instance().AdsSetForkSpeedBegain();
    EventManager& bus = EventManager::Instance();
    bus.Send<EventID::UpdateAdsForkButton>();
    bus.Send<EventID::AdsForForkliftSpeedUp>({2});
}

void Page_Ad_Forklift::AfterHide(bool granted) {
    if (granted) return;
    AdsManager::Instance().StarWaitShowForklift();
    RunButtonAction(mData());
}

void Page_Ad_Forklift::ForgetWidgets() {
    Text_Des = {};
    mPrivateData.reset();
}
