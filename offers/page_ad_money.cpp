/*
 * Prices the free-cash offer and pays it. FreeCashOfferAmount works out the sum, Page_AdCashOffer
 * shows and credits it, and Page_Ad_Money adds the button handling on close. The sum is taken once
 * in SetUp and kept in Num, so Grant pays the number the player saw.
 */
#include "offers/page_ad_money.h"

#include "economy/research_data.h"
#include "engine/scene/component_registry.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_Money, "Page_Ad_Money")

double FreeCashOfferAmount() {
    // With no research record the bonus is 0 and the factor 1. A need of 100 and a bonus of 20
    // give 100 x 15 x 1.2, about 1800.
    const ResearchData* research = DataManager::Instance().GetResearchData(ResearchID::freecash奖励);
    const float bonus = research ? research->CurBuffValue() : 0.0f;
    return DataManager::Instance().TaskNeedData() * 15 * double(1.0f + bonus / 100.0f);
}

void Page_Ad_Money::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_MoneyData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_AdCashOffer::Counter() const {
    return AdsManager::MoneyAds;
}

void Page_AdCashOffer::SetUp() {
    Text_AdGetMoneyNum = FindWidget<eng::Text>(gameObject(), "Text_AdGetMoneyNum");
    Num = FreeCashOfferAmount();
    if (Text_AdGetMoneyNum) Text_AdGetMoneyNum->SetText(UtilExtension::double2String(Num));
}

void Page_AdCashOffer::Grant() {
    DataManager::Instance().CreditReward(CurrencyType::Money, Num);
}

void Page_AdCashOffer::ForgetWidgets() {
    Text_AdGetMoneyNum = {};
}

void Page_Ad_Money::AfterHide(bool /*granted*/) {
    AdsManager::Instance().StarWaitShowFreeCash();
    RunButtonAction(mData());
    EventManager::Instance().Send<EventID::AdsShowFreeCashButton>({false});
}

void Page_Ad_Money::ForgetWidgets() {
    // The text handle is private to the base, so only this call can clear it.
    Page_AdCashOffer::ForgetWidgets();
    mPrivateData.reset();
}
