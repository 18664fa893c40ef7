#include "offers/page_ad_no_money.h"

#include "engine/scene/component_registry.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "offers/page_ad_money.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_NoMoney, "Page_Ad_NoMoney")

void Page_Ad_NoMoney::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_NoMoneyData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_Ad_NoMoney::Counter() const {
    return AdsManager::MoneyAds;
}

void Page_Ad_NoMoney::SetUp() {
    Text_AdGetMoneyNum = FindWidget<eng::Text>(gameObject(), "Text_AdGetMoneyNum");
    Num = FreeCashOfferAmount();
    if (Text_AdGetMoneyNum) Text_AdGetMoneyNum->SetText(UtilExtension::double2String(Num));
}

void Page_Ad_NoMoney::Grant() {
    DataManager::Instance().CreditReward(CurrencyType::Money, Num);
}

void Page_Ad_NoMoney::AfterHide(bool /*granted*/) {
    RunButtonAction(mData());
}

void Page_Ad_NoMoney::ForgetWidgets() {
    Text_AdGetMoneyNum = {};
    mPrivateData.reset();
}
