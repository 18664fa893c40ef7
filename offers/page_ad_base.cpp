/*
 * Runs an offer page from binding its widgets to its close. OnInit finds the widgets, hooks up the
 * buttons and then lets the member set itself up. An accept tap goes through AdsManager, which
 * lowers the counter before the callback here pays the reward. A close tap, or a grant on a page
 * that does not stay open, ends in Close, which hides the body and then calls AfterHide.
 */
#include "offers/page_ad_base.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/util_anim.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "offers/sdk_manager.h"

std::string OfferNumberText(std::string text, double number) {
    const std::string value = UtilExtension::double2String(number);
    // The search resumes behind the inserted text, so the loop ends even if that text held "**".
    // With "10" as the value, "**+**" becomes "10+10".
    for (size_t at = text.find("**"); at != std::string::npos; at = text.find("**", at + value.size()))
        text.replace(at, 2, value);
    return text;
}

void Page_AdBase::ClearUIComponents() {
    Mask = Button_Close = Button_AdGet = {};
    Main = {};
    txtAdsTimes = {};
    closeButtons_.clear();
    ForgetWidgets();
}

void Page_AdBase::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    // Cleared at each init, or a page object used again would ignore its taps and report an old
    // grant.
    hiding_ = granted_ = false;
    eng::GameObject* root = gameObject();
    Mask = FindWidget<eng::Button>(root, "Mask");
    Button_Close = FindWidget<eng::Button>(root, "Button_Close");
    Button_AdGet = FindWidget<eng::Button>(root, "Button_AdGet");
    Main = FindNode(root, "Main");
    txtAdsTimes = FindWidget<eng::Text>(root, "txtAdsTimes");

    // The listeners hold a handle and test it, so a tap or callback that outlives the page does
    // nothing.
    eng::Handle<Page_AdBase> self(this);
    closeButtons_ = {Mask, Button_Close};
    for (const char* name : ExtraCloseButtons()) closeButtons_.push_back(FindWidget<eng::Button>(root, name));
    for (const auto& button : closeButtons_)
        if (button)
            button->onClick.AddListener([self] {
                if (self) self->OnclickClose();
            });
    if (Button_AdGet)
        Button_AdGet->onClick.AddListener([self] {
            if (self) self->OnclickAdsGet();
        });

    SetUp();
    if (TimesFilledAt() == Moment::SetUp) RefreshTimes();
    if (ShowReportedAt() == Moment::SetUp) SDKManager::Instance().OnAdsPageShow(OfferType());
}

void Page_AdBase::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    if (Main) UtilAnim::DoScale(Main.Get());
    if (ShowReportedAt() == Moment::Opening) SDKManager::Instance().OnAdsPageShow(OfferType());
    if (TimesFilledAt() == Moment::Opening) RefreshTimes();
}

void Page_AdBase::RefreshTimes() {
    if (txtAdsTimes)
        txtAdsTimes->SetText(std::to_string(Counter().Get()) + "/" + std::to_string(Counter().cap()));
}

void Page_AdBase::OnclickAdsGet() {
    if (hiding_) return;
    eng::Handle<Page_AdBase> self(this);
    const bool granted = AdsManager::Instance().ShowLimitedRewardAds(OfferType(), Counter(), [self] {
        if (!self) return;
        self->RefreshTimes();
        self->granted_ = true;
        self->Grant();
    });
    // Grant may have destroyed the page, hence the second test of `self`. A refused offer leaves
    // the page open for another try.
    if (granted && self && !StaysOpenAfterGrant()) Close(true);
}

void Page_AdBase::OnclickClose() {
    // On a page that stays open, granted_ still tells AfterHide about an offer taken earlier.
    Close(granted_);
}

void Page_AdBase::Close(bool granted) {
    if (hiding_) return;
    // Set before the animation starts, so a second tap cannot start another hide or run AfterHide
    // twice.
    hiding_ = true;
    eng::Handle<Page_AdBase> self(this);
    HideThenClose(Main.Get(), [self, granted] {
        if (self) self->AfterHide(granted);
    });
}

void Page_AdBase::RunButtonAction(const Page_AdButtonData& data) const {
    if (data.action) data.action(data.Obj.Get(), data.PosX);
}

void Page_AdBase::OnClose() {
    UIBase::OnClose();
    for (const auto& button : closeButtons_)
        if (button) button->onClick.RemoveAllListeners();
    if (Button_AdGet) Button_AdGet->onClick.RemoveAllListeners();
    OnClosed();
}
