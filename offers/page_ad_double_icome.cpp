/*
 * Sells double income in portions: each grant adds time to a saved bank and moves a row of stars
 * towards a diamond bonus. The running state, the bank and the star count live in AdsManager, so
 * the page holds only widgets and reads the rest back. Grant changes that state, RefreshStars
 * redraws the row, and Update redraws the countdown and bar.
 */
#include "offers/page_ad_double_icome.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/util.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_Ad_DoubleIcome, "Page_Ad_DoubleIcome")

void Page_Ad_DoubleIcome::OnInit(const std::shared_ptr<UIDataBase>& data) {
    // Taken before the base init, which calls SetUp and so runs the page's own code.
    mPrivateData = TakeData<Page_Ad_DoubleIcomeData>(data);
    Page_AdBase::OnInit(data);
}

const DailyAdsCounter& Page_Ad_DoubleIcome::Counter() const {
    return AdsManager::DoubleIncomeAds;
}

void Page_Ad_DoubleIcome::SetUp() {
    eng::GameObject* root = gameObject();
    Text_Contine10Min = FindWidget<eng::Text>(root, "Text_Contine10Min");
    Text_TimeNum = FindWidget<eng::Text>(root, "Text_TimeNum");
    Image_ProgressFn = FindWidget<eng::Image>(root, "Image_ProgressFn");
    Starlist.clear();
    if (eng::GameObject* stars = root->FindDeep("Starlist"))
        for (const auto& star : stars->children()) Starlist.emplace_back(star.get());
    if (Image_ProgressFn) Image_ProgressFn->SetFillAmount(0);
    if (Text_Contine10Min)
        Text_Contine10Min->SetText(OfferNumberText(UtilExtension::AsLocalization("持续十分钟"),
                                                   AdsManager::Instance().AdsLookDoubleAddTime() / 60));
    RefreshStars();
}

void Page_Ad_DoubleIcome::Grant() {
    AdsManager& ads = AdsManager::Instance();
    // Only the first offer of a run sets the start and shows the button; a later one just adds to
    // the bank, so the time already running is kept.
    if (!ads.IsDouble()) {
        ads.SetDoubleBegain();
        EventManager::Instance().Send<EventID::AdsShowDoubleIcomeButton>({true});
        ads.SetIsDouble(true);
    }
    ads.AddCurDoubleTime();
    // A damaged count (below 0 or past the bonus) restarts the way to the next bonus.
    int taken = std::clamp(ads.LookDoubleAdsTimes(), 0, kOffersPerBonus - 1) + 1;
    // The count goes back to 0 with the bonus, so the stars all go dark and the next offer lights
    // the first one again. A stored -3 is read as 0 and becomes 1.
    if (taken >= kOffersPerBonus) {
        DataManager::Instance().CreditReward(CurrencyType::Diamond, kBonusDiamonds);
        taken = 0;
    }
    ads.SetLookDoubleAdsTimes(taken);
    RefreshStars();
}

void Page_Ad_DoubleIcome::RefreshStars() {
    const int shown = AdsManager::Instance().LookDoubleAdsTimes();
    // The stars light in child order: a count of 2 lights the children 0 and 1.
    for (size_t i = 0; i < Starlist.size(); ++i)
        if (eng::GameObject* star = Starlist[i].Get()) star->SetActive(int(i) < shown);
}

void Page_Ad_DoubleIcome::Update() {
    const AdsManager& ads = AdsManager::Instance();
    if (!ads.IsDouble()) {
        if (Text_TimeNum) Text_TimeNum->SetText("00:00");
        return;
    }
    const int left = ads.DoubleRemainingTime();
    const int banked = ads.AdsDoubleCurTime();
    // An empty bank would divide by zero, so the bar is then left as it is. With 300 s left of 600
    // s banked it stands at 0.5.
    if (Image_ProgressFn && banked > 0)
        Image_ProgressFn->SetFillAmount(std::clamp(float(left) / float(banked), 0.0f, 1.0f));
    if (Text_TimeNum) Text_TimeNum->SetText(Util::Second4Times(std::max(left, 0)));
}

void Page_Ad_DoubleIcome::ForgetWidgets() {
    Text_Contine10Min = Text_TimeNum = {};
    Image_ProgressFn = {};
    Starlist.clear();
    mPrivateData.reset();
}
