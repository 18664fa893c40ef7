// The piggy bank's info page: the caps of the current level and how the bank fills.
#pragma once

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui_base.h"

// The page takes no parameters; this empty type only gives the page's data its own type for
// TakeData and EnsureData.
struct UIPiggyBankInfoData : UIDataBase {};

class UIPiggyBankInfo : public UIBase {
  public:
    static constexpr const char* Name = "UIPiggyBankInfo";

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;

    void OnCloseClick();

    UIPiggyBankInfoData& mData() { return EnsureData(mPrivateData); }

  private:
    // OnInit fills these handles by widget name and ClearUIComponents empties them. A handle can
    // be empty, so the code tests it before calling through it.
    eng::Handle<eng::Image> Mask;
    eng::Handle<eng::GameObject> Bg;
    eng::Handle<eng::Button> btnClose;
    eng::Handle<eng::Text> txtLv, txtMoney, txtDiamond, txtDes;
    // Set from the opening data in OnInit and released in ClearUIComponents; mData() goes through
    // EnsureData to hand out a reference.
    std::shared_ptr<UIPiggyBankInfoData> mPrivateData;
};
