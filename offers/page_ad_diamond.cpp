/*
 * Pays the diamond reward for both diamond pages and, once the head-up display's page has hidden,
 * starts the next wait and puts the button away.
 */
#include "offers/page_ad_diamond.h"

#include "engine/scene/component_registry.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "offers/ads_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_Diamond, "Page_Ad_Diamond")

void Page_Ad_Diamond::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_DiamondData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_AdDiamondOffer::Counter() const {
    return AdsManager::DiamondAds;
}

void Page_AdDiamondOffer::Grant() {
    DataManager::Instance().CreditReward(CurrencyType::Diamond, kDiamonds);
}

void Page_Ad_Diamond::AfterHide(bool /*granted*/) {
    AdsManager::Instance().StarWaitShowDiamond();
    // Does nothing when the record carries no action, as for a page opened from elsewhere than the
    // button.
    RunButtonAction(mData());
    EventManager::Instance().Send<EventID::AdsShowDiamondButton>({false});
}
