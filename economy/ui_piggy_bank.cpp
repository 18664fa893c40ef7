/*
 * Shows the piggy bank's contents and carries out its break. OnOpen fills the texts once, while
 * Update follows the countdown until a break begins. Each rewarded offer raises a count kept by
 * PiggyBank, and RefreshMarks swaps the offer button for the open button when the count reaches
 * the number of marks. From there control runs from OnOpenClick through DoOpen and the DoOpenAnim
 * routine to PayOut. Two flags guard that path: _isOpen lets a break start once per opening, and
 * paid_ lets either the routine or OnClose pay, whichever comes first.
 */
#include "economy/ui_piggy_bank.h"

#include <algorithm>
#include <string>

#include "economy/piggy_bank.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_manager.h"
#include "framework/data_manager.h"
#include "framework/game_manager.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "framework/util_anim.h"
#include "framework/util_extension.h"
#include "offers/sdk_manager.h"

ENG_REGISTER_COMPONENT_AS(UIPiggyBank, "UIPiggyBank")

namespace {

// Every graphic of the object and its children, inactive ones included.
void GrayAll(eng::GameObject* object, bool gray) {
    if (!object) return;
    // A graphic ends the walk on its branch: its children are not visited from here. Objects
    // without one are only passed through.
    if (auto* graphic = object->GetComponent<eng::Graphic>()) {
        if (gray)
            UtilExtension::SetGray(graphic, true);
        else
            UtilExtension::Reset(graphic, true);
        return;
    }
    for (const auto& child : object->children()) GrayAll(child.get(), gray);
}

// Keeps the bar between 0 and 1: 150 of 200 gives 0.75, 250 of 200 gives 1, and a cap of 0 gives
// an empty bar instead of a division by zero.
float Fill(double part, double whole) {
    return whole > 0 ? float(std::clamp(part / whole, 0.0, 1.0)) : 0.0f;
}

}  // namespace

void UIPiggyBank::ClearUIComponents() {
    AdsTimes.clear();
    objEft = Bg = Normal = Broken = Ready = Hammer = {};
    btnInfo = btnClose = btnAds = btnOpen = {};
    txtLv = txtCd = txtCurMoney = txtMaxMoney = txtCurDiamond = txtMaxDiamond = {};
    MoneyProgress = DiamondProgress = {};
    mPrivateData.reset();
}

void UIPiggyBank::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<UIPiggyBankData>(data);
    eng::GameObject* root = gameObject();
    // The toggles found here also set how many offers a break needs, since NeededAds is the size
    // of this list: three toggles under the node mean three offers. It is cleared first so that
    // another OnInit does not raise that number.
    AdsTimes.clear();
    if (eng::GameObject* marks = root->FindDeep("AdsTimes"))
        for (const auto& child : marks->children())
            if (auto* toggle = child->GetComponent<eng::Toggle>()) AdsTimes.emplace_back(toggle);
    objEft = FindNode(root, "objEft");
    Bg = FindNode(root, "Bg");
    Normal = FindNode(root, "Normal");
    Broken = FindNode(root, "Broken");
    Ready = FindNode(root, "Ready");
    Hammer = FindNode(root, "Hammer");
    btnInfo = FindWidget<eng::Button>(root, "btnInfo");
    btnClose = FindWidget<eng::Button>(root, "btnClose");
    btnAds = FindWidget<eng::Button>(root, "btnAds");
    btnOpen = FindWidget<eng::Button>(root, "btnOpen");
    txtLv = FindWidget<eng::Text>(root, "txtLv");
    txtCd = FindWidget<eng::Text>(root, "txtCd");
    txtCurMoney = FindWidget<eng::Text>(root, "txtCurMoney");
    txtMaxMoney = FindWidget<eng::Text>(root, "txtMaxMoney");
    txtCurDiamond = FindWidget<eng::Text>(root, "txtCurDiamond");
    txtMaxDiamond = FindWidget<eng::Text>(root, "txtMaxDiamond");
    MoneyProgress = FindWidget<eng::Image>(root, "MoneyProgress");
    DiamondProgress = FindWidget<eng::Image>(root, "DiamondProgress");

    eng::Handle<UIPiggyBank> self(this);
    const auto bind = [&](const eng::Handle<eng::Button>& button, void (UIPiggyBank::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    bind(btnClose, &UIPiggyBank::OnCloseClick);
    bind(btnAds, &UIPiggyBank::OnAdsClick);
    bind(btnOpen, &UIPiggyBank::OnOpenClick);
    bind(btnInfo, &UIPiggyBank::OnInfoClick);
}

void UIPiggyBank::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    if (Bg)
        if (auto* rect = Bg->GetComponent<eng::RectTransform>()) UtilAnim::DoAnimInstudyCome(rect);
    // Both flags start over with each opening; _isOpen left on would stop Update and block the
    // next break.
    _isOpen = paid_ = false;
    _lv = PiggyBank::Level();
    if (txtLv) txtLv->SetText("Lv." + std::to_string(_lv));
    _maxMoney = PiggyBank::MaxMoney(_lv);
    _maxDiamond = PiggyBank::MaxDiamond(_lv);
    const double money = PiggyBank::Money();
    const int diamond = PiggyBank::Diamond();
    if (txtCurMoney) txtCurMoney->SetText(UtilExtension::double2String(money));
    if (txtMaxMoney) txtMaxMoney->SetText(UtilExtension::double2String(_maxMoney));
    if (txtCurDiamond) txtCurDiamond->SetText(std::to_string(diamond));
    if (txtMaxDiamond) txtMaxDiamond->SetText(std::to_string(_maxDiamond));
    if (MoneyProgress) MoneyProgress->fillAmount = Fill(money, _maxMoney);
    if (DiamondProgress) DiamondProgress->fillAmount = Fill(diamond, _maxDiamond);
    SetShown(Broken, false);
    SetShown(Normal, true);
    SetShown(objEft, false);
    RefreshMarks();
    RefreshReady();
    if (txtCd) txtCd->SetText(Util::Second2TimesFull2(GameManager::Instance().PiggyBankOpenCd));
}

int UIPiggyBank::LookAdsTimes() const {
    return PiggyBank::LookAdsTimes(NeededAds());
}

void UIPiggyBank::RefreshMarks() {
    const int taken = LookAdsTimes();
    // Turns on the first marks up to the count: with 2 of 3 taken, marks 0 and 1 are on and btnAds
    // stays. The setter without notification keeps this redraw from acting like a player's tap.
    for (size_t i = 0; i < AdsTimes.size(); ++i)
        if (AdsTimes[i]) AdsTimes[i]->SetIsOnWithoutNotify(int(i) < taken);
    // Equality is enough because LookAdsTimes keeps the count within the number of marks.
    const bool allTaken = taken == NeededAds();
    SetShown(btnAds, !allTaken);
    SetShown(btnOpen, allTaken);
}

// Runs every frame from Update, so the hammer changes as soon as the countdown allows a break.
void UIPiggyBank::RefreshReady() {
    const bool ready = GameManager::Instance().CheckCanOpenPiggyBank();
    SetShown(Ready, ready);
    GrayAll(Hammer.Get(), !ready);
    // A colour picture ignores the gray material: the hammer's glyph also fades while it cannot strike.
    if (Hammer)
        for (const auto& child : Hammer->children())
            if (auto* glyph = child->GetComponent<eng::Text>()) glyph->color.a = ready ? 1.0f : 0.4f;
}

void UIPiggyBank::Update() {
    // DoOpen restarts the countdown, so without this stop the texts would jump to the new wait
    // while the bank is still breaking.
    if (_isOpen) return;
    if (txtCd) txtCd->SetText(Util::Second2TimesFull2(GameManager::Instance().PiggyBankOpenCd));
    RefreshReady();
}

void UIPiggyBank::OnInfoClick() {
    if (!m_HandleAble) return;
    UIManager::Instance().OpenUI("UIPiggyBankInfo", UILevel::PopUp);
}

void UIPiggyBank::OnAdsClick() {
    if (!m_HandleAble || LookAdsTimes() >= NeededAds()) return;
    eng::Handle<UIPiggyBank> self(this);
    SDKManager::Instance().ShowRewardAds(AdsType::JL_PiggyBank, [self](bool success) {
        if (!success || !self) return;
        // The count is read when the offer ends, not at the tap, and is capped at the number of
        // marks: 2 of 3 becomes 3 and goes no higher.
        PiggyBank::SetLookAdsTimes(std::min(self->LookAdsTimes() + 1, self->NeededAds()));
        self->RefreshMarks();
    });
}

// Tests the countdown only; the marks are enforced by RefreshMarks, which shows btnOpen once all
// of them are on.
void UIPiggyBank::OnOpenClick() {
    if (!m_HandleAble) return;
    if (GameManager::Instance().CheckCanOpenPiggyBank())
        DoOpen();
    else
        TipsManager::Instance().ShowTips("倒计时未结束");
}

// Checks neither countdown nor marks, so callers must have done that. The count and the countdown
// start over at once, while the payout waits for the animation. Clearing the input latch blocks
// the other buttons, but OnCloseClick does not test it, so the panel can still be closed during
// the wait.
void UIPiggyBank::DoOpen() {
    if (_isOpen) return;
    _isOpen = true;
    m_HandleAble = false;
    PiggyBank::SetLookAdsTimes(0);
    if (btnOpen) UtilExtension::SetGray(btnOpen.Get(), true);
    openRoutine_ = StartRoutine(DoOpenAnim());
    GameManager::Instance().ReStartPiggyBank();
}

eng::Routine UIPiggyBank::DoOpenAnim() {
    SetShown(objEft, true);
    AudioManager::Instance().PlaySound("YX_zhu1");
    co_await eng::WaitForSeconds(kBreakSeconds);
    SetShown(Normal, false);
    SetShown(Broken, true);
    // If the panel was closed during the wait and OnClose has already paid, paid_ turns this call
    // into nothing.
    PayOut();
}

void UIPiggyBank::PayOut() {
    if (paid_) return;
    // Set before Break, so a call arriving while the payout is under way pays nothing more.
    paid_ = true;
    // The texts keep showing what was paid.
    _lv = PiggyBank::Break().newLevel;
}

void UIPiggyBank::OnCloseClick() {
    UIManager::Instance().CloseUI(this);
}

void UIPiggyBank::OnClose() {
    UIBase::OnClose();
    // Closed while the hammer falls: the break still pays.
    if (_isOpen) PayOut();
    // The list holds copies of the handles, which still refer to the same buttons.
    for (const auto& button : {btnClose, btnAds, btnOpen, btnInfo})
        if (button) button->onClick.RemoveAllListeners();
}
