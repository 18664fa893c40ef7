#include "offers/page_ad_no_diamond.h"

#include <string>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"
#include "offers/ads_manager.h"
#include "offers/ads_type.h"
#include "offers/sdk_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_NoDiamond, "Page_Ad_NoDiamond")

void Page_Ad_NoDiamond::ClearUIComponents() {
    Mask = Button_Close = Button_NoThank = Button_AdGet = {};
    Main = {};
    txtAdsTimes = {};
    mPrivateData.reset();
}

void Page_Ad_NoDiamond::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_Ad_NoDiamondData>(data);
    eng::GameObject* root = gameObject();
    Mask = FindWidget<eng::Button>(root, "Mask");
    Button_Close = FindWidget<eng::Button>(root, "Button_Close");
    Button_NoThank = FindWidget<eng::Button>(root, "Button_NoThank");
    Button_AdGet = FindWidget<eng::Button>(root, "Button_AdGet");
    Main = eng::Handle<eng::GameObject>(root->FindDeep("Main"));
    txtAdsTimes = FindWidget<eng::Text>(root, "txtAdsTimes");

    eng::Handle<Page_Ad_NoDiamond> self(this);
    const auto close = [self] {
        if (self) self->OnclickClose();
    };
    for (const auto& button : {Mask, Button_Close, Button_NoThank})
        if (button) button->onClick.AddListener(close);
    if (Button_AdGet)
        Button_AdGet->onClick.AddListener([self] {
            if (self) self->OnclickAdsGet();
        });
    SDKManager::Instance().OnAdsPageShow(AdsType::JL_Diamonds);
}

void Page_Ad_NoDiamond::RefreshTimes() {
    const AdsManager& ads = AdsManager::Instance();
    if (txtAdsTimes)
        txtAdsTimes->SetText(std::to_string(ads.DiamondAdsTimes()) + "/" +
                             std::to_string(ads.MaxDiamondAdsTimes));
}

void Page_Ad_NoDiamond::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    closing_ = hiding_ = false;
    if (Main) UtilAnim::DoScale(Main.Get());
    // The diamond pages fill their counter row when they open, not at set-up.
    RefreshTimes();
}

void Page_Ad_NoDiamond::OnclickAdsGet() {
    // A tap during the hide animation finds the page done: it pays once.
    if (closing_) return;
    eng::Handle<Page_Ad_NoDiamond> self(this);
    AdsManager::Instance().ShowLimitedRewardAds(AdsType::JL_Diamonds, AdsManager::DiamondAds, [self] {
        if (!self || self->closing_) return;
        self->closing_ = true;
        self->RefreshTimes();
        DataManager::Instance().CreditReward(CurrencyType::Diamond, kDiamonds);
        self->OnclickClose();
    });
}

void Page_Ad_NoDiamond::OnclickClose() {
    if (hiding_) return;
    hiding_ = true;
    closing_ = true;
    eng::Handle<Page_Ad_NoDiamond> self(this);
    const auto finish = [self] {
        if (self)
            self->CloseUI([self] {
                if (self) UIManager::Instance().CloseUI(self.Get());
            });
    };
    if (Main)
        UtilAnim::DoHide(Main.Get(), finish);
    else
        finish();
}

void Page_Ad_NoDiamond::OnClose() {
    UIBase::OnClose();
    for (const auto& button : {Mask, Button_Close, Button_NoThank, Button_AdGet})
        if (button) button->onClick.RemoveAllListeners();
}
