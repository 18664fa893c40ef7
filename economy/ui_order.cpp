/*
 * Drives the order panel from the state held by OrderManager: OnOpen picks the view, and DoEvent
 * moves an open panel on when the manager reports progress or new offers. CurOrder is the panel's
 * own copy; a tab fills it with an offer, accepting hands it to the manager, and
 * RefreshOrderProgress then copies the running order back. Claiming checks delivery on the
 * manager's order but pays from the panel's copy, which is what lets a reward be doubled here
 * alone. Item rows come from a pool and are rebuilt on every redraw. OnInit must have found the
 * widgets before OnOpen, and OnClose gives back the rows and unbinds the tab and close buttons.
 */
#include "economy/ui_order.h"

#include <cmath>

#include "economy/order_item.h"
#include "economy/order_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/localization_manager.h"
#include "framework/pool_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "offers/ads_type.h"
#include "offers/sdk_manager.h"
#include "world/agents/camera_manager.h"

ENG_REGISTER_COMPONENT_AS(UIOrder, "UIOrder")

namespace {
// An empty name leaves the image with the picture it already has; it does not blank it.
void SetSprite(eng::Image* image, const std::string& sprite) {
    if (!image || sprite.empty()) return;
    image->atlas = "OrderAtlas";
    image->sprite = sprite;
}
}  // namespace

// The leading :: is needed because the class has a data member called OrderType, which hides the
// enum's name inside its scope.
std::string UIOrder::RoleSprite(::OrderType type) {
    switch (type) {
        case ::OrderType::Money:
            return "Img_dd_role1";
        case ::OrderType::Diamond:
            return "Img_dd_role2";
        case ::OrderType::Box:
            return "Img_dd_role3";
        default:
            return "";
    }
}

std::string UIOrder::RewardIcon(::OrderType type) {
    switch (type) {
        case ::OrderType::Money:
            return "Img_ty_cash4";
        case ::OrderType::Diamond:
            return "Img_ty_zuan4";
        case ::OrderType::Box:
            return "Img_ty_box";
        default:
            return "";
    }
}

// Each chain passes one empty value from right to left, so it may hold handles of one type only; a
// new widget handle belongs in the chain of its type. The two vectors must be cleared as well,
// since OnInit only appends to them and would otherwise keep stale entries at the front.
void UIOrder::ClearUIComponents() {
    Mask = btnClose = {};
    Bg = BgWait = BgOrder = SelectBottom = Select = SelectOrders = Doing = DoingOrders = Complete =
        CompleteOrders = {};
    txtCd = txtNewOrderAdsTimes = txtProgress = txtDoubleAdsTimes = {};
    btnFinishByDiamond = btnFinishNow = btnLast = btnMoneyOrder = btnDiamondOrder = btnBoxOrder = btnNext =
        btnAccept = btnAcceptByAds = btnClaim = btnClaimDouble = btnReject = {};
    Progress = {};
    txtReward.clear();
    imgRole.clear();
    mPrivateData.reset();
}

// Looks widgets up by their names in the template, so renaming a node there leaves its handle
// empty. The other methods test each handle before using it for that reason.
void UIOrder::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<UIOrderData>(data);
    eng::GameObject* root = gameObject();
    Mask = FindWidget<eng::Button>(root, "Mask");
    btnClose = FindWidget<eng::Button>(root, "btnClose");
    Bg = FindNode(root, "Bg");
    BgWait = FindNode(root, "BgWait");
    BgOrder = FindNode(root, "BgOrder");
    SelectBottom = FindNode(root, "SelectBottom");
    Select = FindNode(root, "Select");
    SelectOrders = FindNode(root, "SelectOrders");
    Doing = FindNode(root, "Doing");
    DoingOrders = FindNode(root, "DoingOrders");
    Complete = FindNode(root, "Complete");
    CompleteOrders = FindNode(root, "CompleteOrders");
    txtCd = FindWidget<eng::Text>(root, "txtCd");
    txtNewOrderAdsTimes = FindWidget<eng::Text>(root, "txtNewOrderAdsTimes");
    txtProgress = FindWidget<eng::Text>(root, "txtProgress");
    txtDoubleAdsTimes = FindWidget<eng::Text>(root, "txtDoubleAdsTimes");
    btnFinishByDiamond = FindWidget<eng::Button>(root, "btnFinishByDiamond");
    btnFinishNow = FindWidget<eng::Button>(root, "btnFinishNow");
    btnLast = FindWidget<eng::Button>(root, "btnLast");
    btnMoneyOrder = FindWidget<eng::Button>(root, "btnMoneyOrder");
    btnDiamondOrder = FindWidget<eng::Button>(root, "btnDiamondOrder");
    btnBoxOrder = FindWidget<eng::Button>(root, "btnBoxOrder");
    btnNext = FindWidget<eng::Button>(root, "btnNext");
    btnAccept = FindWidget<eng::Button>(root, "btnAccept");
    btnAcceptByAds = FindWidget<eng::Button>(root, "btnAcceptByAds");
    btnClaim = FindWidget<eng::Button>(root, "btnClaim");
    btnClaimDouble = FindWidget<eng::Button>(root, "btnClaimDouble");
    btnReject = FindWidget<eng::Button>(root, "btnReject");
    Progress = FindWidget<eng::Image>(root, "Progress");
    // The template numbers its reward texts and customer images: txtReward0, txtReward1, ... imgRole0, ...
    for (int i = 0;; ++i) {
        auto text = FindWidget<eng::Text>(root, ("txtReward" + std::to_string(i)).c_str());
        // The first missing number ends the search: with txtReward0, txtReward1 and txtReward3 in
        // the template, only the first two are collected. The numbers must start at 0 and have no
        // gaps; the customer images below follow the same rule.
        if (!text) break;
        txtReward.push_back(text);
    }
    for (int i = 0;; ++i) {
        auto image = FindWidget<eng::Image>(root, ("imgRole" + std::to_string(i)).c_str());
        if (!image) break;
        imgRole.push_back(image);
    }

    eng::Handle<UIOrder> self(this);
    // The listeners capture a handle and test it at each click instead of holding a raw pointer to
    // the panel.
    const auto bind = [self](const eng::Handle<eng::Button>& button, void (UIOrder::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (UIOrder* panel = self.Get()) (panel->*handler)();
            });
    };
    // These seven stay bound while the panel is closed and opened again, unlike the buttons in
    // BindTabs. Binding them in OnOpen as well would run each handler more than once per tap.
    bind(btnAccept, &UIOrder::OnAcceptClick);
    bind(btnAcceptByAds, &UIOrder::OnAcceptByAdsClick);
    bind(btnClaim, &UIOrder::OnClaimClick);
    bind(btnClaimDouble, &UIOrder::OnClaimDoubleClick);
    bind(btnReject, &UIOrder::OnRejectClick);
    bind(btnFinishByDiamond, &UIOrder::OnFinishByDiamondClick);
    bind(btnFinishNow, &UIOrder::OnFinishNowClick);
}

// Called with true at the end of OnOpen and with false in OnClose, so the tabs, the arrows and
// both ways of closing respond only between the two. Old listeners are removed in either case,
// which keeps repeated openings from stacking handlers; it also drops any listener that other code
// put on these buttons.
void UIOrder::BindTabs(bool bind) {
    const std::pair<eng::Handle<eng::Button>, void (UIOrder::*)()> tabs[] = {
        {btnLast, &UIOrder::OnBtnLastClick},         {btnMoneyOrder, &UIOrder::OnMoneyClick},
        {btnDiamondOrder, &UIOrder::OnDiamondClick}, {btnBoxOrder, &UIOrder::OnBoxClick},
        {btnNext, &UIOrder::OnBtnNextClick},         {Mask, &UIOrder::OnCloseClick},
        {btnClose, &UIOrder::OnCloseClick}};
    eng::Handle<UIOrder> self(this);
    for (const auto& [button, handler] : tabs) {
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        // The handler is captured through an initializer because a structured binding cannot be
        // captured by its plain name before C++20.
        if (bind)
            button->onClick.AddListener([self, handler = handler] {
                if (UIOrder* panel = self.Get()) (panel->*handler)();
            });
    }
}

// Writes both counters as count/maximum, for example "2/5". It runs at opening and again after a
// limited offer ends, because nothing else here redraws these texts.
void UIOrder::RedrawAdsTimes() {
    const AdsManager& ads = AdsManager::Instance();
    if (txtNewOrderAdsTimes)
        txtNewOrderAdsTimes->SetText(std::to_string(ads.NewOrderAdsTimes()) + "/" +
                                     std::to_string(ads.MaxNewOrderAdsTimes));
    if (txtDoubleAdsTimes)
        txtDoubleAdsTimes->SetText(std::to_string(ads.DoubleOrderAdsTimes()) + "/" +
                                   std::to_string(ads.MaxDoubleOrderAdsTimes));
}

void UIOrder::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    // Reset before any view is drawn: while the flag is set, RefreshOrderProgress keeps the
    // panel's own copy of the order and both claim handlers return at once.
    claimed_ = false;
    if (Bg)
        UtilAnim::DoScaleWithMask(Mask ? Mask->gameObject()->GetComponent<eng::Image>() : nullptr, Bg.Get(),
                                  kMaskAlpha);
    _matGray = "gray_mat";
    OrderManager& orders = OrderManager::Instance();
    CurOrder = orders.CurOrder;
    RedrawAdsTimes();
    // The countdown is tested first, so an order is looked at only when no wait is running. With
    // no wait, an order type of None means the offers, and any other type means the running or
    // delivered order.
    if (orders.NextOrderCd <= 0) {
        SDKManager::Instance().OnAdsPageShow(AdsType::JL_ChestOrder);
        SetShown(BgWait, false);
        SetShown(BgOrder, true);
        if (CurOrder.OrderType == ::OrderType::None) {
            ShowOffers();
        } else {
            // RefreshOrderProgress does not set the customer images. After an accept they are
            // already right from the chosen tab, but a panel opened on a running order has to set
            // them here.
            SetRoles(CurOrder.OrderType);
            RefreshOrderProgress();
        }
    } else {
        SetShown(BgWait, true);
        SetShown(BgOrder, false);
        // Hidden separately from BgOrder; ShowOffers turns it on again when the wait ends.
        SetShown(SelectBottom, false);
        SDKManager::Instance().OnAdsPageShow(AdsType::JL_NewOrder);
    }
    BindTabs(true);
}

// Sets every view node itself, so it can follow the wait, the progress or the delivered view. It
// ends by selecting the money tab, which replaces CurOrder with the money offer and plays the
// button sound.
void UIOrder::ShowOffers() {
    SetShown(BgWait, false);
    SetShown(BgOrder, true);
    SetShown(SelectBottom, true);
    SetShown(Select, true);
    SetShown(Doing, false);
    SetShown(Complete, false);
    OnMoneyClick();
}

void UIOrder::DoEvent(int eventID, const EventParams& param) {
    UIBase::DoEvent(eventID, param);
    switch (EventID(eventID)) {
        case EventID::RefreshOrderProgress:
            // A box that lands after its order ended (rejected, claimed) must not turn the offers or the
            // wait into a progress view of no order.
            if (OrderManager::Instance().CurOrder.OrderType != ::OrderType::None) RefreshOrderProgress();
            break;
        // Takes an open panel from the countdown to the offers without another OnOpen.
        case EventID::NewOrderReady:
            ShowOffers();
            break;
        default:
            break;
    }
}

void UIOrder::SetRoles(::OrderType type) {
    for (const auto& image : imgRole) SetSprite(image.Get(), RoleSprite(type));
}

// The one path for changing tabs: the tab buttons, the arrows and ShowOffers all end here, so
// scale, arrows, accept button, customer and rows cannot drift apart.
void UIOrder::SelectTab(::OrderType type) {
    AudioManager::Instance().PlaySound("YX_button");
    const std::pair<eng::Handle<eng::Button>, ::OrderType> tabs[] = {{btnMoneyOrder, ::OrderType::Money},
                                                                     {btnDiamondOrder, ::OrderType::Diamond},
                                                                     {btnBoxOrder, ::OrderType::Box}};
    for (const auto& [button, kind] : tabs)
        if (button) {
            // With the diamond tab chosen, its button gets scale 1 while money and box get 0.85.
            const float s = kind == type ? 1.0f : kUnselectedTabScale;
            button->gameObject()->SetLocalScale({s, s, s});
        }
    // Money is the first tab and Box the last, so each arrow is switched off at its own end of the
    // row.
    if (btnLast) btnLast->SetInteractable(type != ::OrderType::Money);
    if (btnNext) btnNext->SetInteractable(type != ::OrderType::Box);
    // The two accept buttons exclude each other: a box order is taken through the rewarded offer,
    // the other kinds directly.
    SetShown(btnAccept, type != ::OrderType::Box);
    SetShown(btnAcceptByAds, type == ::OrderType::Box);
    SetRoles(type);
    OrderType = type;
    // If the manager has no order of this kind, a default-constructed Order takes its place, so
    // the previous tab's rows and reward do not stay in CurOrder.
    CurOrder = OrderManager::Instance().GetOrder(type).value_or(Order());
    RefreshOrderUI(SelectOrders.Get());
}

void UIOrder::OnMoneyClick() {
    SelectTab(::OrderType::Money);
}
void UIOrder::OnDiamondClick() {
    SelectTab(::OrderType::Diamond);
}
void UIOrder::OnBoxClick() {
    SelectTab(::OrderType::Box);
}

// Steps back from Box to Diamond to Money. On Money neither branch matches and nothing happens,
// even if the arrow were still tappable.
void UIOrder::OnBtnLastClick() {
    if (OrderType == ::OrderType::Box)
        OnDiamondClick();
    else if (OrderType == ::OrderType::Diamond)
        OnMoneyClick();
}

// The mirror of OnBtnLastClick, from Money to Diamond to Box, with no wrap from Box back to Money.
void UIOrder::OnBtnNextClick() {
    if (OrderType == ::OrderType::Money)
        OnDiamondClick();
    else if (OrderType == ::OrderType::Diamond)
        OnBoxClick();
}

// Each handle is tested because a row may be gone already. The list is cleared afterwards so the
// panel no longer refers to rows that the pool may hand out again.
void UIOrder::RecycleItems() {
    for (auto& item : _items)
        if (item) item->RecycleSelf(false);
    _items.clear();
}

// Rebuilds the rows of CurOrder under the given parent, so each view passes its own container. The
// old rows go back first; without that, every progress event would add another full set.
void UIOrder::RefreshOrderUI(eng::GameObject* parent) {
    RecycleItems();
    for (const OrderData& line : CurOrder.OrderDatas) {
        OrderItem* item = PoolManager::Instance().CreateObj<OrderItem>(OrderItem::kPoolName, parent);
        if (!item) continue;
        item->Init(line.ChipsType, line.ChipsNum);
        _items.emplace_back(item);
    }
    // Fills every numbered reward text, whichever view it belongs to. The icon is expected as the
    // first child of the text's object; a text without children shows just the amount.
    for (const auto& text : txtReward) {
        if (!text) continue;
        text->SetText("+" + UtilExtension::double2String(CurOrder.Reward));
        if (eng::GameObject* icon =
                text->gameObject()->childCount() > 0 ? text->gameObject()->GetChild(0) : nullptr)
            SetSprite(icon->GetComponent<eng::Image>(), RewardIcon(CurOrder.OrderType));
    }
}

void UIOrder::OnAcceptClick() {
    OrderManager& orders = OrderManager::Instance();
    // One order at a time: a second tap (or a tap after the offers went) accepts nothing.
    if (CurOrder.OrderType == ::OrderType::None || orders.CurOrder.OrderType != ::OrderType::None ||
        orders.NextOrderCd > 0)
        return;
    // The order must reach the manager before the redraw, since RefreshOrderProgress reads the
    // running order from there.
    orders.AcceptOrder(CurOrder);
    RefreshOrderProgress();
    for (auto& item : _items)
        if (item && DoingOrders) item->gameObject()->SetParent(DoingOrders.Get(), false);
}

// The answer arrives after the offer has been shown, so the panel is tested again then. Going
// through OnAcceptClick repeats its checks at that moment: if an order has started meanwhile,
// nothing is accepted.
void UIOrder::OnAcceptByAdsClick() {
    eng::Handle<UIOrder> self(this);
    SDKManager::Instance().ShowRewardAds(AdsType::JL_ChestOrder, [self](bool ok) {
        if (ok && self) self->OnAcceptClick();
    });
}

// Chooses between the progress and delivered views and rebuilds the rows under the matching
// container. It does not touch BgWait or BgOrder, so the caller must make sure that BgOrder is the
// one showing.
void UIOrder::RefreshOrderProgress() {
    OrderManager& orders = OrderManager::Instance();
    // The running order is the manager's; the panel shows it as it stands (a doubled reward waits for the
    // claim and is never drawn back into the manager's order).
    if (orders.CurOrder.OrderType != ::OrderType::None && !claimed_) CurOrder = orders.CurOrder;
    SetShown(Select, false);
    SetShown(SelectBottom, false);
    const float progress = CurOrder.Progress();
    // A NaN progress fails this comparison and goes to the progress view, where it is drawn as 0.
    if (progress >= 1) {
        SetShown(Doing, false);
        SetShown(Complete, true);
        RefreshOrderUI(CompleteOrders.Get());
        SDKManager::Instance().OnAdsPageShow(AdsType::JL_DoubleOrderReward);
    } else {
        SetShown(Doing, true);
        SetShown(Complete, false);
        const float shown = std::isnan(progress) ? 0.0f : progress;
        if (Progress) Progress->SetFillAmount(shown);
        // Rounds to the nearest whole percent: 0.456 gives 45.6 and shows "46%", while the bar is
        // filled to the exact 0.456.
        if (txtProgress) txtProgress->SetText(std::to_string(int(std::lround(shown * 100))) + "%");
        RefreshOrderUI(DoingOrders.Get());
    }
}

void UIOrder::OnClaimClick() {
    if (!m_HandleAble || claimed_) return;
    OrderManager& orders = OrderManager::Instance();
    // Only a delivered order pays.
    if (!(orders.CurOrder.Progress() >= 1)) return;
    // Set before the payment: if paying raises a progress event, RefreshOrderProgress then leaves
    // CurOrder alone, and a second tap stops at the first line.
    claimed_ = true;
    DataManager& data = DataManager::Instance();
    switch (CurOrder.OrderType) {
        case ::OrderType::Box:
            // The cast drops any fraction, so a reward of 2.5 would add 2 chests. This branch also
            // sends the refresh event itself.
            data.SetChestCount(data.ChestCount() + int(CurOrder.Reward));
            EventManager::Instance().Send<EventID::RefreshDataUI>();
            break;
        case ::OrderType::Diamond:
            data.CreditReward(CurrencyType::Diamond, CurOrder.Reward);
            break;
        case ::OrderType::Money:
            data.CreditReward(CurrencyType::Money, CurOrder.Reward);
            break;
        default:
            break;
    }
    orders.WaitNewOrder();
    OnCloseClick();
}

void UIOrder::OnClaimDoubleClick() {
    if (!m_HandleAble || claimed_) return;
    eng::Handle<UIOrder> self(this);
    // The offer takes time, and the player may claim or close the panel meanwhile. The callback
    // therefore repeats the tests made at the tap before it changes anything.
    AdsManager::Instance().ShowLimitedRewardAds(AdsType::JL_DoubleOrderReward, AdsManager::DoubleOrderAds,
                                                [self] {
                                                    UIOrder* panel = self.Get();
                                                    if (!panel || panel->claimed_ || !panel->m_HandleAble)
                                                        return;
                                                    panel->RedrawAdsTimes();
                                                    // Doubles the panel's copy only: a reward of 50
                                                    // becomes 100 here and OnClaimClick pays 100. No
                                                    // progress redraw may come between these two lines,
                                                    // because claimed_ is still false and the manager's
                                                    // undoubled order would be copied back.
                                                    panel->CurOrder.Reward *= 2;
                                                    panel->OnClaimClick();
                                                });
}

// Needs a running order in the manager, so it does nothing on the offers. OnCloseClick clears the
// input latch, which stops a second tap from resetting the train again while the panel hides.
void UIOrder::OnRejectClick() {
    if (!m_HandleAble) return;
    OrderManager& orders = OrderManager::Instance();
    if (orders.CurOrder.OrderType == ::OrderType::None) return;
    orders.ResetTrain(false);
    OnCloseClick();
}

void UIOrder::OnFinishByDiamondClick() {
    DataManager& data = DataManager::Instance();
    OrderManager& orders = OrderManager::Instance();
    // Both tests come before the spending: without a countdown there is nothing to skip, and the
    // balance must cover the price. At the default price of 10, a player with 9 diamonds is
    // refused and one with 10 is left with 0.
    if (orders.NextOrderCd <= 0 || data.Diamond() < NewOrderDiamond) return;
    data.UseDiamond(NewOrderDiamond);
    // The view is not switched here; that happens in DoEvent on NewOrderReady.
    orders.NewOrderImmediately();
}

void UIOrder::OnFinishNowClick() {
    if (OrderManager::Instance().NextOrderCd <= 0) return;
    eng::Handle<UIOrder> self(this);
    AdsManager::Instance().ShowLimitedRewardAds(AdsType::JL_NewOrder, AdsManager::NewOrderAds, [self] {
        if (self) self->RedrawAdsTimes();
        // Outside the panel test on purpose of the reward: the wait ends even if the panel has
        // gone by the time the offer finishes.
        OrderManager::Instance().NewOrderImmediately();
    });
}

// Clears the input latch first, so taps during the hide animation reach neither this method nor
// the claim and reject handlers. CloseUI runs as the animation's callback, or at once when there
// is no Bg to animate.
void UIOrder::OnCloseClick() {
    if (!m_HandleAble) return;
    m_HandleAble = false;
    eng::Handle<UIOrder> self(this);
    const auto close = [self] {
        if (self) UIManager::Instance().CloseUI(self.Get());
    };
    eng::Image* mask = Mask ? Mask->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (Bg)
        UtilAnim::DoHideWithMask(mask, Bg.Get(), close);
    else
        close();
}

void UIOrder::Update() {
    const OrderManager* orders = OrderManager::Existing();
    if (!orders || orders->NextOrderCd <= 0) return;
    if (txtCd) {
        // This literal must stay equal to kCountdownKey in the header.
        std::string text = LocalizationManager::Instance().GetValue("订单刷新");
        const std::string seconds = std::to_string(orders->NextOrderCd) + "s";
        // The first "**" in the translated text marks the place of the time: "Wait **" with "30s"
        // becomes "Wait 30s". A text without the mark gets the time appended after a space.
        if (const size_t at = text.find("**"); at != std::string::npos)
            text.replace(at, 2, seconds);
        else
            text += " " + seconds;
        txtCd->SetText(text);
    }
    // The gray look follows the balance each frame, but it does not disable the button;
    // OnFinishByDiamondClick makes its own check.
    if (btnFinishByDiamond)
        if (auto* image = btnFinishByDiamond->gameObject()->GetComponent<eng::Image>())
            image->material = DataManager::Instance().Diamond() < NewOrderDiamond ? _matGray : "";
}

void UIOrder::OnClose() {
    UIBase::OnClose();
    BindTabs(false);
    RecycleItems();
    GameDataManager& store = GameDataManager::Instance();
    const OrderManager* orders = OrderManager::Existing();
    // A missing key counts as true, so the camera moves at the first close that has a running
    // order. Closing without an order leaves the key unchanged, and the move is still due at a
    // later close.
    if (store.GetBool(kFirstOrderKey, true) && orders && orders->CurOrder.OrderType != ::OrderType::None) {
        // The glide shows the player where the train stops; the fixed point is for a scene without that
        // way point.
        eng::Vec3 target = kFirstOrderView;
        if (const OrderTrain* train = orders->Train())
            if (const auto stop = train->StopPoint()) target = *stop;
        CameraManager::Instance().Move2Pos(target.x, target.y, target.z);
        store.SetBool(kFirstOrderKey, false);
    }
}

// BgWait and BgOrder are tested before the inner nodes because activeSelf gives a node's own flag
// only. Doing, for example, can still be on from an earlier opening while the wait view is
// showing.
std::string UIOrder::ShownView() const {
    const auto on = [](const eng::Handle<eng::GameObject>& o) { return o && o->activeSelf(); };
    if (on(BgWait)) return "wait";
    if (!on(BgOrder)) return "";
    if (on(Complete)) return "delivered";
    if (on(Doing)) return "progress";
    if (on(Select)) return "offers";
    return "";
}
