/*
 * Adds only the opener's record and its button action to the shared cash offer; amount, counter
 * and credit come from Page_AdCashOffer.
 */
#include "offers/page_ad_no_money.h"

#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_NoMoney, "Page_Ad_NoMoney")

void Page_Ad_NoMoney::OnInit(const std::shared_ptr<UIDataBase>& data) {
    mPrivateData = TakeData<Page_Ad_NoMoneyData>(data);
    Page_AdBase::OnInit(data);
}

void Page_Ad_NoMoney::AfterHide(bool /*granted*/) {
    RunButtonAction(mData());
}

void Page_Ad_NoMoney::ForgetWidgets() {
    Page_AdCashOffer::ForgetWidgets();
    mPrivateData.reset();
}
