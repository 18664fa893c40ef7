#include "offers/page_ad_no_money.h"

#include <string>

#include "economy/research_data.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "offers/ads_type.h"
#include "offers/sdk_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_NoMoney, "Page_Ad_NoMoney")

void Page_Ad_NoMoney::ClearUIComponents() {
    Mask = Button_Close = Button_AdGet = {};
    Main = {};
    txtAdsTimes = Text_AdGetMoneyNum = {};
    mPrivateData.reset();
}

void Page_Ad_NoMoney::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_Ad_NoMoneyData>(data);
    eng::GameObject* root = gameObject();
    Mask = FindWidget<eng::Button>(root, "Mask");
    Button_Close = FindWidget<eng::Button>(root, "Button_Close");
    Button_AdGet = FindWidget<eng::Button>(root, "Button_AdGet");
    Main = eng::Handle<eng::GameObject>(root->FindDeep("Main"));
    txtAdsTimes = FindWidget<eng::Text>(root, "txtAdsTimes");
    Text_AdGetMoneyNum = FindWidget<eng::Text>(root, "Text_AdGetMoneyNum");

    eng::Handle<Page_Ad_NoMoney> self(this);
    const auto close = [self] {
        if (self) self->OnclickClose();
    };
    if (Mask) Mask->onClick.AddListener(close);
    if (Button_Close) Button_Close->onClick.AddListener(close);
    if (Button_AdGet)
        Button_AdGet->onClick.AddListener([self] {
            if (self) self->OnclickAdsGet();
        });

    const ResearchData* research = DataManager::Instance().GetResearchData(ResearchID::freecash奖励);
    const float bonus = research ? research->CurBuffValue() : 0.0f;
    Num = DataManager::Instance().TaskNeedData() * 15 * double(1.0f + bonus / 100.0f);
    if (Text_AdGetMoneyNum) Text_AdGetMoneyNum->SetText(UtilExtension::double2String(Num));
    RefreshTimes();
}

void Page_Ad_NoMoney::RefreshTimes() {
    const AdsManager& ads = AdsManager::Instance();
    if (txtAdsTimes)
        txtAdsTimes->SetText(std::to_string(ads.MoneyAdsTimes()) + "/" +
                             std::to_string(ads.MaxMoneyAdsTimes));
}

void Page_Ad_NoMoney::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    closing_ = hiding_ = false;
    if (Main) UtilAnim::DoScale(Main.Get());
    SDKManager::Instance().OnAdsPageShow(AdsType::JL_FreeCash);
}

void Page_Ad_NoMoney::OnclickAdsGet() {
    // A tap during the hide animation finds the page done: it pays once.
    if (closing_) return;
    eng::Handle<Page_Ad_NoMoney> self(this);
    AdsManager::Instance().ShowLimitedRewardAds(AdsType::JL_FreeCash, AdsManager::MoneyAds, [self] {
        if (!self || self->closing_) return;
        self->closing_ = true;
        self->RefreshTimes();
        DataManager::Instance().CreditReward(CurrencyType::Money, self->Num);
        self->OnclickClose();
    });
}

void Page_Ad_NoMoney::OnclickClose() {
    if (hiding_) return;
    hiding_ = true;
    closing_ = true;
    eng::Handle<Page_Ad_NoMoney> self(this);
    const auto finish = [self] {
        if (!self) return;
        const Page_Ad_NoMoneyData& data = self->mData();
        if (data.action) data.action(data.Obj.Get(), data.PosX);
        self->CloseUI([self] {
            if (self) UIManager::Instance().CloseUI(self.Get());
        });
    };
    if (Main)
        UtilAnim::DoHide(Main.Get(), finish);
    else
        finish();
}

void Page_Ad_NoMoney::OnClose() {
    UIBase::OnClose();
    for (const auto& button : {Mask, Button_Close, Button_AdGet})
        if (button) button->onClick.RemoveAllListeners();
}
