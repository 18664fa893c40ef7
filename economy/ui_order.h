// The order panel: the countdown to new offers (skippable for diamonds or an offer), the three offers on
// their tabs (money, diamond, chest) with the accept buttons, the running order's progress with the reject
// button, and the delivered order's claim, plain or doubled by an offer. It shows one of four views by the
// order state, switched by NewOrderReady and RefreshOrderProgress while open. A claim pays once: the input
// latch and the panel's own claimed flag hold against a double tap and a tap during the hide animation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/order.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/ui_base.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng
class OrderItem;

struct UIOrderData : UIDataBase {};

class UIOrder : public UIBase {
  public:
    static constexpr const char* Name = "UIOrder";
    static constexpr const char* kFirstOrderKey = "FirstOrder";
    static constexpr const char* kCountdownKey = "订单刷新";
    static constexpr float kMaskAlpha = 0.8f;
    static constexpr eng::Vec3 kFirstOrderView{-121, 75, 205};
    static constexpr float kUnselectedTabScale = 0.85f;

    ::OrderType OrderType = ::OrderType::Money;
    Order CurOrder;
    std::vector<eng::Handle<OrderItem>> _items;
    int NewOrderDiamond = 10;
    std::string _matGray;

    void OnShow() override { UIBase::OnShow(); }
    void OnHide() override { UIBase::OnHide(); }
    void ClearUIComponents() override;
    void OnInit(const std::shared_ptr<UIDataBase>& data) override;
    void OnOpen(const std::shared_ptr<UIDataBase>& data) override;
    void OnClose() override;
    void DoEvent(int eventID, const EventParams& param) override;

    void OnMoneyClick();
    void OnDiamondClick();
    void OnBoxClick();
    void OnBtnLastClick();
    void OnBtnNextClick();
    void OnAcceptClick();
    void OnAcceptByAdsClick();
    void OnClaimClick();
    void OnClaimDoubleClick();
    void OnRejectClick();
    void OnFinishByDiamondClick();
    void OnFinishNowClick();
    void OnCloseClick();

    void RefreshOrderProgress();
    void RefreshOrderUI(eng::GameObject* parent);

    // Which view shows: "wait", "offers", "progress", "delivered" (or "" before the panel is set up).
    std::string ShownView() const;
    const std::vector<eng::Handle<OrderItem>>& Items() const { return _items; }
    UIOrderData& mData() { return EnsureData(mPrivateData); }

    // The customer's sprite of an order kind ("" for None).
    static std::string RoleSprite(::OrderType type);
    // The reward icon of an order kind ("" for None).
    static std::string RewardIcon(::OrderType type);

  protected:
    void Update() override;

  private:
    void SelectTab(::OrderType type);
    void ShowOffers();
    void SetRoles(::OrderType type);
    void RecycleItems();
    void BindTabs(bool bind);
    void RedrawAdsTimes();

    bool claimed_ = false;
    // The backdrop and the close button both close.
    eng::Handle<eng::Button> Mask, btnClose;
    eng::Handle<eng::GameObject> Bg, BgWait, BgOrder, SelectBottom, Select, SelectOrders, Doing, DoingOrders,
        Complete, CompleteOrders;
    eng::Handle<eng::Text> txtCd, txtNewOrderAdsTimes, txtProgress, txtDoubleAdsTimes;
    eng::Handle<eng::Button> btnFinishByDiamond, btnFinishNow, btnLast, btnMoneyOrder, btnDiamondOrder,
        btnBoxOrder, btnNext, btnAccept, btnAcceptByAds, btnClaim, btnClaimDouble, btnReject;
    eng::Handle<eng::Image> Progress;
    std::vector<eng::Handle<eng::Text>> txtReward;
    std::vector<eng::Handle<eng::Image>> imgRole;
    std::shared_ptr<UIOrderData> mPrivateData;
};
