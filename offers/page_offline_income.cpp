/*
 * Works out the money for an absence, shows it and pays it at most once. OnInit measures the time
 * and fixes the amount, OnOpen either shows the page or closes it at once, and the buttons lead
 * through Close. Two flags steer this: refused_ marks a page that must not pay or show, and
 * hiding_ marks one already on its way out. The checkpoint in AdsManager is the shared state that
 * stops the same absence from paying again.
 */
#include "offers/page_offline_income.h"

#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "framework/util_anim.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "offers/ads_type.h"
#include "offers/sdk_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_OfflineIncome, "Page_OfflineIncome")

namespace {
// One tile of the drifting background pattern, in interface units.
constexpr float kPatternTile = 120;
constexpr double kIncomeShare = 0.003;
}  // namespace

int Page_OfflineIncome::CountedSeconds(int subSeconds) {
    if (subSeconds <= 0 || subSeconds == INT_MAX) return 0;
    return subSeconds;
}

// 5400 seconds give 90 minutes; 45000 seconds would be 750 and are cut to 600.
float Page_OfflineIncome::PaidMinutes(int seconds, int maxMinutes) {
    float minutes = float(seconds) / 60.0f;
    if (!(minutes > 0)) return 0;
    if (minutes > float(maxMinutes)) minutes = float(maxMinutes);
    return minutes;
}

void Page_OfflineIncome::ClearUIComponents() {
    Main = UV = UVPattern = {};
    Button_Close = Button_AdGet = Button_Get = {};
    Text_LeftTime = Text_max2H = txtOfflineDes = Text_AdGetMoneyNum = {};
    Image_CurLelfTimeProgressFn = {};
    mPrivateData.reset();
}

void Page_OfflineIncome::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_OfflineIncomeData>(data);
    hiding_ = false;
    // The kit lists panels in opening order: an older page of this class answers first.
    const UIBase* first = UIManager::Instance().GetUI(kClassName);
    // A refused page stops here with no widgets, listeners or amount. OnOpen, not this method,
    // closes it.
    refused_ = first && first != this;
    if (refused_) return;

    eng::GameObject* root = gameObject();
    Main = FindNode(root, "Main");
    UV = FindNode(root, "UV");
    UVPattern = FindNode(root, "UVPattern");
    Button_Close = FindWidget<eng::Button>(root, "Button_Close");
    Button_AdGet = FindWidget<eng::Button>(root, "Button_AdGet");
    Button_Get = FindWidget<eng::Button>(root, "Button_Get");
    Text_LeftTime = FindWidget<eng::Text>(root, "Text_LeftTime");
    Text_max2H = FindWidget<eng::Text>(root, "Text_max2H");
    txtOfflineDes = FindWidget<eng::Text>(root, "txtOfflineDes");
    Text_AdGetMoneyNum = FindWidget<eng::Text>(root, "Text_AdGetMoneyNum");
    Image_CurLelfTimeProgressFn = FindWidget<eng::Image>(root, "Image_CurLelfTimeProgressFn");

    // The listeners hold a handle instead of the bare pointer, so a click that arrives after the
    // page is gone does nothing.
    eng::Handle<Page_OfflineIncome> self(this);
    if (Button_Close)
        Button_Close->onClick.AddListener([self] {
            if (self) self->OnclickClose();
        });
    if (Button_Get)
        Button_Get->onClick.AddListener([self] {
            if (self) self->onClickNorMalGet();
        });
    if (Button_AdGet)
        Button_AdGet->onClick.AddListener([self] {
            if (self) self->onClickAdsGet();
        });

    const AdsManager& ads = AdsManager::Instance();
    // A checkpoint ahead of the clock means the clock was set back: no time has passed for the factory.
    const bool clockSetBack = ads.OfflineIcomeLastTime() > engine().clock().Now().ToOADate();
    // Taken once, so the time shown, the bar and the amount agree however long the page stays up.
    offlineTime = clockSetBack ? 0 : CountedSeconds(ads.GetSubSeconds());
    if (Text_LeftTime) Text_LeftTime->SetText(Util::Second4Times(offlineTime));
    SetAmount();
    StartBackgroundScroll();
}

void Page_OfflineIncome::SetAmount() {
    _maxOfflineTime = 600;
    if (Text_max2H) Text_max2H->SetText(UtilExtension::AsLocalization("最大十小时"));
    const float minutes = PaidMinutes(offlineTime, _maxOfflineTime);
    // With an income rate of 1000 and 90 minutes this is 1000 x 90 x 0.003 = 270, and the bar
    // below fills to 90 / 600 = 0.15.
    DoubleGetMoney = DataManager::Instance().IcomeSpeed() * double(minutes) * kIncomeShare;
    if (Image_CurLelfTimeProgressFn)
        Image_CurLelfTimeProgressFn->SetFillAmount(minutes / float(_maxOfflineTime));
    if (txtOfflineDes) {
        std::string text = UtilExtension::AsLocalization("工厂离线时间");
        // Each '*' in the translation becomes "10"; the search resumes two characters on, just
        // past the inserted digits.
        for (size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + 2))
            text.replace(at, 1, "10");
        txtOfflineDes->SetText(text);
    }
    if (Text_AdGetMoneyNum) Text_AdGetMoneyNum->SetText(UtilExtension::double2String(DoubleGetMoney));
}

void Page_OfflineIncome::StartBackgroundScroll() {
    eng::GameObject* pattern = UVPattern.Get();
    eng::RectTransform* rect = pattern ? pattern->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) return;
    eng::Handle<eng::RectTransform> handle(rect);
    // Shared by the getter and the setter, which both outlive this call; each step writes the
    // value the tween reads back.
    auto value = std::make_shared<eng::Vec2>(0, 0);
    // The texture's centre drifts one tile a loop, diagonally; the pattern shows it within one tile.
    _bgRunTweener = eng::Tweens(engine())
                        .To([value] { return *value; },
                            [value, handle](eng::Vec2 v) {
                                *value = v;
                                // Incremental loops let the value grow past 1, and only its
                                // fraction is used: 1.25 gives 0.25 x 120 = 30 units. At each
                                // whole number the offset drops to 0, which looks seamless only
                                // while kPatternTile matches the picture's repeat.
                                if (handle)
                                    handle->SetAnchoredPosition({(v.x - std::floor(v.x)) * kPatternTile,
                                                                 (v.y - std::floor(v.y)) * kPatternTile});
                            },
                            eng::Vec2{1, 1}, 10)
                        .SetEase(eng::Ease::Linear)
                        .SetLoops(-1, eng::LoopType::Incremental)
                        .SetTarget(this);
}

void Page_OfflineIncome::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    // The limit is inclusive: 599 seconds close the page, 600 show it.
    if (refused_ || offlineTime < kMinOfflineSeconds) {
        // Nothing shows: a second page leaves the first one alone; an empty one puts a damaged
        // checkpoint right.
        if (!refused_) AdsManager::Instance().SetBegainLeftTime();
        // Set for the empty case too, so a click that still reaches the page neither pays nor
        // starts a hide.
        refused_ = true;
        UIManager::Instance().CloseUI(this);
        return;
    }
    if (Main) UtilAnim::DoScale(Main.Get());
    SDKManager::Instance().OnAdsPageShow(AdsType::JL_OffLine);
}

// Credits the plain amount. The checkpoint moves along with the credit, ahead of the hide
// animation, so the absence is already spent even if the hide never finishes. Close then raises
// hiding_, which turns a second tap away.
void Page_OfflineIncome::onClickNorMalGet() {
    if (hiding_ || refused_) return;
    DataManager::Instance().CreditReward(CurrencyType::Money, DoubleGetMoney);
    AdsManager::Instance().SetBegainLeftTime();
    Close();
}

void Page_OfflineIncome::onClickAdsGet() {
    if (hiding_ || refused_) return;
    eng::Handle<Page_OfflineIncome> self(this);
    SDKManager::Instance().ShowRewardAds(AdsType::JL_OffLine, [self](bool ok) {
        // Tested again because the page may have closed between the request and the answer;
        // without this, an offer could pay after the plain amount was taken.
        if (!self || self->hiding_) return;
        if (!ok) {
            TipsManager::Instance().ShowTips("未加载广告");
            return;
        }
        // An amount of 270 pays 540 here. A failed offer returns above with the page still open,
        // so the player can try again or take the plain amount.
        DataManager::Instance().CreditReward(CurrencyType::Money, self->DoubleGetMoney * 2);
        AdsManager::Instance().SetBegainLeftTime();
        self->Close();
    });
}

void Page_OfflineIncome::OnclickClose() {
    if (refused_) return;
    Close();
}

void Page_OfflineIncome::Close() {
    if (hiding_) return;
    // Raised before the hide starts, so taps during the animation cannot pay or queue a second
    // close.
    hiding_ = true;
    HideThenClose(Main.Get(), [] { AdsManager::Instance().SetBegainLeftTime(); });
}

void Page_OfflineIncome::OnClose() {
    UIBase::OnClose();
    // A refused page never looked its buttons up, so the handles may be empty.
    for (const auto& button : {Button_Close, Button_AdGet, Button_Get})
        if (button) button->onClick.RemoveAllListeners();
    // The scroll loops without end and would not stop by itself.
    _bgRunTweener.Kill();
}
