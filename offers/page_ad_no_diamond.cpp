#include "offers/page_ad_no_diamond.h"

#include "engine/scene/component_registry.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "offers/ads_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_NoDiamond, "Page_Ad_NoDiamond")

void Page_Ad_NoDiamond::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_NoDiamondData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_Ad_NoDiamond::Counter() const {
    return AdsManager::DiamondAds;
}

void Page_Ad_NoDiamond::Grant() {
    DataManager::Instance().CreditReward(CurrencyType::Diamond, kDiamonds);
}
