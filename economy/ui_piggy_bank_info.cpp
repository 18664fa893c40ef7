/*
 * Fills a pop-up with the money and diamond caps of the current piggy bank level and a translated
 * description. OnInit looks the widgets up by name and hooks the close button, and OnOpen then
 * writes the texts, so the lookups have to come first. A click goes through OnCloseClick, which
 * starts the scale-out, while OnClose drops the listener.
 */
#include "economy/ui_piggy_bank_info.h"

#include <string>

#include "economy/piggy_bank.h"
#include "engine/scene/component_registry.h"
#include "framework/game_manager.h"
#include "framework/util_anim.h"
#include "framework/util_extension.h"

ENG_REGISTER_COMPONENT_AS(UIPiggyBankInfo, "UIPiggyBankInfo")

namespace {

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// expanded again. The marker must not be empty: an empty one matches at every position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void UIPiggyBankInfo::ClearUIComponents() {
    Mask = {};
    Bg = {};
    btnClose = {};
    txtLv = txtMoney = txtDiamond = txtDes = {};
    mPrivateData.reset();
}

void UIPiggyBankInfo::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<UIPiggyBankInfoData>(data);
    eng::GameObject* root = gameObject();
    Mask = FindWidget<eng::Image>(root, "Mask");
    Bg = FindNode(root, "Bg");
    btnClose = FindWidget<eng::Button>(root, "btnClose");
    txtLv = FindWidget<eng::Text>(root, "txtLv");
    txtMoney = FindWidget<eng::Text>(root, "txtMoney");
    txtDiamond = FindWidget<eng::Text>(root, "txtDiamond");
    txtDes = FindWidget<eng::Text>(root, "txtDes");
    // The listener holds a handle instead of a bare pointer, so a click that arrives after the
    // page is destroyed does nothing.
    eng::Handle<UIPiggyBankInfo> self(this);
    if (btnClose)
        btnClose->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
}

void UIPiggyBankInfo::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    if (Bg) UtilAnim::DoScaleWithMask(Mask.Get(), Bg.Get(), 0.8f);
    const GameManager& gm = GameManager::Instance();
    const int level = PiggyBank::Level();
    if (txtLv) txtLv->SetText("Lv." + std::to_string(level));
    if (txtMoney) txtMoney->SetText(UtilExtension::double2String(PiggyBank::MaxMoney(level)));
    if (txtDiamond) txtDiamond->SetText(std::to_string(PiggyBank::MaxDiamond(level)));
    if (txtDes) {
        // The description quotes the base amounts kept by GameManager, not the level's caps shown
        // above it: "**" becomes the money and "##" the diamonds.
        std::string des = UtilExtension::AsLocalization("说明2");
        ReplaceAll(des, "**", UtilExtension::double2String(gm.BasePiggyBankMoney));
        ReplaceAll(des, "##", std::to_string(gm.BasePiggyBankDiamond));
        txtDes->SetText(des);
    }
}

void UIPiggyBankInfo::OnCloseClick() {
    CloseUIByScale(Mask.Get(), Bg.Get());
}

void UIPiggyBankInfo::OnClose() {
    UIBase::OnClose();
    if (btnClose) btnClose->onClick.RemoveAllListeners();
}
