/*
 * Drives the display that lies over the map: wallet counters, reward icons flying to them, timed
 * offer buttons, system buttons with their markers, tutorial reveals and the free chest's
 * countdown. OnInit finds the widgets by name and binds the clicks, OnOpen sets the first
 * visibility, and from then on DoEvent reacts to bus events while Update polls the managers for
 * countdowns and tips. Clicks go through OpenPanel, which turns HudPanelArgs into panel data by a
 * registered maker and refuses a panel that is not ready. Tweens, listeners and coroutines outlast
 * the call that starts them, so they hold handles and test them when they run. Some state is
 * shared between these paths: the ring tweens, the chest flag and the count of reward bursts in
 * flight.
 */
#include "interface/page_data_ui.h"

#include <map>
#include <string_view>
#include <utility>

#include "economy/album_manager.h"
#include "economy/order_manager.h"
#include "economy/reward_manager.h"
#include "economy/staff_manager.h"
#include "economy/task_activity_manager.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/my_button.h"
#include "framework/pool_manager.h"
#include "framework/pool_obj.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "tutorial/guide_manager.h"
#include "world/agents/camera_manager.h"
#include "world/agents/car_base.h"

ENG_REGISTER_COMPONENT_AS(Page_DataUi, "Page_DataUi")

namespace {

bool GuideClear(GuideID id) {
    return GuideManager::Instance().IsGuideClear(id);
}

eng::RectTransform* RectOf(const PoolObj* icon) {
    return icon ? icon->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
}

// Anchored-position tweens are filed under the icon's object, on real time.
eng::Tween AnchorTo(eng::RectTransform* rect, eng::Vec2 end, float duration) {
    // The tween keeps a handle, not the pointer, because the icon can go away in mid-flight. The
    // getter then gives the origin and the setter does nothing.
    eng::Handle<eng::RectTransform> handle(rect);
    return eng::Tweens(*eng::Engine::Current())
        .AnchorPos(
            rect->gameObject(), [handle] { return handle ? handle->anchoredPosition : eng::Vec2{}; },
            [handle](eng::Vec2 p) {
                if (handle) handle->SetAnchoredPosition(p);
            },
            end, duration)
        .SetUpdate(true);
}

// Flights call this when a leg begins, not when the icon is launched, so a counter that has moved
// meanwhile is still met. A missing target gives the origin of the parent.
eng::Vec2 AnchoredOf(const eng::Handle<eng::Image>& target) {
    const eng::RectTransform* rect = target ? target->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition : eng::Vec2{};
}

// The trail is expected on the icon's first child. An icon without a child or without the effect
// flies without a trail.
eng::ParticleEffect* TrailOf(const PoolObj* icon) {
    eng::GameObject* first = icon ? icon->gameObject()->GetChild(0) : nullptr;
    return first ? first->GetComponent<eng::ParticleEffect>() : nullptr;
}

// Re-parents keeping the world position and makes the anchored position say where it now stands.
void MoveUnderKeepingPlace(eng::GameObject* object, eng::GameObject* parent) {
    // The anchored position is the local position minus the anchor point, which is taken between
    // both anchors by the pivot. With a parent rect from x -100 and 200 wide, both anchors at 1
    // put the reference at 100, so a local x of 70 becomes an anchored x of -30.
    object->SetParent(parent, true);
    eng::RectTransform* rect = object->GetComponent<eng::RectTransform>();
    if (!rect) return;
    // Copied before Sync, so the sum below works with the place SetParent left the object in.
    const eng::Vec3 local = object->localPosition();
    rect->Sync();
    const eng::UiRect pr = rect->ParentRect();
    const eng::Vec2 aMin{pr.x + pr.width * rect->anchorMin.x, pr.y + pr.height * rect->anchorMin.y};
    const eng::Vec2 aMax{pr.x + pr.width * rect->anchorMax.x, pr.y + pr.height * rect->anchorMax.y};
    const eng::Vec2 reference{aMin.x + (aMax.x - aMin.x) * rect->pivot.x,
                              aMin.y + (aMax.y - aMin.y) * rect->pivot.y};
    rect->SetAnchoredPosition(eng::Vec2{local.x, local.y} - reference);
}

}  // namespace

void Page_DataUi::Deserialize(const nlohmann::json& fields) {
    UIBase::Deserialize(fields);
    // The three easings of the money flight (burst, flight, jitter). A field that is missing or is
    // not a string leaves the member's preset value.
    for (auto [key, ease] : {std::pair{"EaseZhaKai", &EaseZhaKai}, std::pair{"EaseFeiXing", &EaseFeiXing},
                             std::pair{"EaseLuanFei", &EaseLuanFei}}) {
        const auto it = fields.find(key);
        if (it != fields.end() && it->is_string()) eng::EaseFromName(it->get<std::string>(), *ease);
    }
}

void Page_DataUi::ClearUIComponents() {
    Image_Money = Image_Diamond = Image_RPoint = {};
    Text_MoneyNum = Text_DiamondNum = Text_PointNum = {};
    StaffTips = btnAlbum = btnStaff = btnOrder = btnTaskActivity = HideInGuide = btnSleep = AlbumTips = {};
    RVFX = {};
    Button_Truck = Button_Forklift = Button_FreeCash = Button_Diamond = {};
    Image_TruckBtnProgressFn = Image_ForkBtnProgressFn = Image_FreeCashBtnProgressFn =
        Image_DiamondBtnProgressFn = {};
    Image_TruckRemainTimeProgressbg = Image_ForkRemainTimeProgressbg = {};
    Image_TruckRemainTimeProgressFn = Image_ForkRemainTimeProgressFn = {};
    Button_DoubleIcome = btnFreeChest = btnRewardBoxOpen = {};
    Text_RemainTime = txtFreeChestCd = txtPiggyBankCd = txtTaskActivityCd = {};
    // -1 marks both countdown texts as unwritten. Without it a newly found text would stay blank
    // until the second changes, as ShowSeconds skips a value it believes is on screen.
    piggyBankCdShown_ = taskActivityCdShown_ = -1;
    Button_SetUp = btnPiggyBank = PiggyBankTips = btnResearch = btnDaily = DailyTips = btnOnline =
        OnlinrTips = btnShop = OrderTips = OrderGuide = AlbumFullTips = AlbumVFX = ImageTemp =
            TaskActivityTips = TaskActivityTemp = Warning = {};
    OrderProgress = GuideMask = {};
    mPrivateData.reset();
}

// The lookups have to come before BindButtons and the refreshes, which work on the handles found
// here. A node missing from the scene leaves an empty handle, and BindButtons passes over it.
void Page_DataUi::OnInit(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnInit(data);
    mPrivateData = TakeData<Page_DataUiData>(data);
    eng::GameObject* root = gameObject();
    Image_Money = FindWidget<eng::Image>(root, "Image_Money");
    Image_Diamond = FindWidget<eng::Image>(root, "Image_Diamond");
    Image_RPoint = FindWidget<eng::Image>(root, "Image_RPoint");
    Text_MoneyNum = FindWidget<eng::Text>(root, "Text_MoneyNum");
    Text_DiamondNum = FindWidget<eng::Text>(root, "Text_DiamondNum");
    Text_PointNum = FindWidget<eng::Text>(root, "Text_PointNum");
    StaffTips = FindNode(root, "StaffTips");
    RVFX = FindWidget<eng::ParticleEffect>(root, "RVFX");
    btnAlbum = FindNode(root, "btnAlbum");
    btnStaff = FindNode(root, "btnStaff");
    btnOrder = FindNode(root, "btnOrder");
    btnTaskActivity = FindNode(root, "btnTaskActivity");
    HideInGuide = FindNode(root, "HideInGuide");
    btnSleep = FindNode(root, "btnSleep");
    AlbumTips = FindNode(root, "AlbumTips");

    Button_Truck = FindNode(root, "Button_Truck");
    Button_Forklift = FindNode(root, "Button_Forklift");
    Button_FreeCash = FindNode(root, "Button_FreeCash");
    Button_Diamond = FindNode(root, "Button_Diamond");
    Image_TruckBtnProgressFn = FindWidget<eng::Image>(root, "Image_TruckBtnProgressFn");
    Image_ForkBtnProgressFn = FindWidget<eng::Image>(root, "Image_ForkBtnProgressFn");
    Image_FreeCashBtnProgressFn = FindWidget<eng::Image>(root, "Image_FreeCashBtnProgressFn");
    Image_DiamondBtnProgressFn = FindWidget<eng::Image>(root, "Image_DiamondBtnProgressFn");
    Image_TruckRemainTimeProgressbg = FindNode(root, "Image_TruckRemainTimeProgressbg");
    Image_ForkRemainTimeProgressbg = FindNode(root, "Image_ForkRemainTimeProgressbg");
    Image_TruckRemainTimeProgressFn = FindWidget<eng::Image>(root, "Image_TruckRemainTimeProgressFn");
    Image_ForkRemainTimeProgressFn = FindWidget<eng::Image>(root, "Image_ForkRemainTimeProgressFn");
    Button_DoubleIcome = FindNode(root, "Button_DoubleIcome");
    Text_RemainTime = FindWidget<eng::Text>(root, "Text_RemainTime");
    btnFreeChest = FindNode(root, "btnFreeChest");
    btnRewardBoxOpen = FindNode(root, "btnRewardBoxOpen");
    txtFreeChestCd = FindWidget<eng::Text>(root, "txtFreeChestCd");
    Button_SetUp = FindNode(root, "Button_SetUp");
    btnPiggyBank = FindNode(root, "btnPiggyBank");
    txtPiggyBankCd = FindWidget<eng::Text>(root, "txtPiggyBankCd");
    PiggyBankTips = FindNode(root, "PiggyBankTips");
    btnResearch = FindNode(root, "btnResearch");
    btnDaily = FindNode(root, "btnDaily");
    DailyTips = FindNode(root, "DailyTips");
    btnOnline = FindNode(root, "btnOnline");
    OnlinrTips = FindNode(root, "OnlinrTips");
    btnShop = FindNode(root, "btnShop");
    OrderTips = FindNode(root, "OrderTips");
    OrderProgress = FindWidget<eng::Image>(root, "OrderProgress");
    OrderGuide = FindNode(root, "OrderGuide");
    AlbumFullTips = FindNode(root, "AlbumFullTips");
    AlbumVFX = FindNode(root, "AlbumVFX");
    ImageTemp = FindNode(root, "ImageTemp");
    GuideMask = FindWidget<eng::Image>(root, "GuideMask");
    txtTaskActivityCd = FindWidget<eng::Text>(root, "txtTaskActivityCd");
    TaskActivityTips = FindNode(root, "TaskActivityTips");
    TaskActivityTemp = FindNode(root, "TaskActivityTemp");
    Warning = FindNode(root, "Warning");
    BindButtons();
    RefreshStaffTips();
    UpdateUIInfo();
    // The task strip's header and rows are rebuilt here once the strip joins the display.
}

void Page_DataUi::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    // The panel base locked camera touch at set-up; the display lies over the map for good, so it gives it
    // back.
    CameraManager::Instance().EnableCameraTouch(true);
    ShowButton(btnAlbum, GuideClear(GuideID::新手引导));
    ShowButton(btnStaff, GuideClear(GuideID::员工引导));
    if (btnOrder)
        if (eng::Image* image = btnOrder->GetComponent<eng::Image>()) {
            image->atlas = "OrderAtlas";
            image->sprite = GuideClear(GuideID::订单引导) ? "Bt_zy_blue" : "Bt_zy_grey";
        }
    ShowButton(btnOrder, true);
    const TaskActivityManager* activity = GameEntry::TaskActivity();
    // The activity button needs its guide cleared and an activity that is not in its pause.
    // ShowButton adds the condition that the panel is ready.
    ShowButton(btnTaskActivity, GuideClear(GuideID::任务活动引导) && activity && !activity->IsInCd());
    SetShown(HideInGuide, GuideClear(GuideID::新手引导));
    // The system buttons inside the group follow their panels.
    for (const auto* button :
         {&btnPiggyBank, &btnResearch, &btnDaily, &btnOnline, &btnShop, &Button_DoubleIcome})
        ShowButton(*button, true);
    ShowButton(Button_SetUp, true);
    // Offers start hidden and wait for their AdsShow event, which slides them in and starts their
    // ring.
    for (const auto* offer : {&Button_Truck, &Button_Forklift, &Button_FreeCash, &Button_Diamond})
        SetShown(*offer, false);
    // The text's parent is the whole remaining-time group, so the group is switched and not just
    // the text. The order progress below is handled the same way.
    if (Text_RemainTime && Text_RemainTime->gameObject()->parent())
        Text_RemainTime->gameObject()->parent()->SetActive(false);
    SetShown(OrderGuide, false);
    if (OrderProgress && OrderProgress->gameObject()->parent())
        OrderProgress->gameObject()->parent()->SetActive(false);
    SetShown(Warning, false);
    SetShown(ImageTemp, false);
    SetShown(TaskActivityTemp, false);
    // The mask stays in the scene at zero alpha. ShowAlbumSystem raises it to 0.8 and fades it out
    // again.
    if (GuideMask) GuideMask->color.a = 0;
    RefreshSleepButton();
    RefreshAlbumTips();
    // Before the beginner guide is done no chest countdown runs. ShowDoubleButton starts it later,
    // when the guide reveals the button group.
    if (GuideClear(GuideID::新手引导)) {
        chestRoutine = StartRoutine(FreeChest());
    } else {
        SetShown(btnFreeChest, false);
        SetShown(btnRewardBoxOpen, false);
    }
}

void Page_DataUi::OnClose() {
    UIBase::OnClose();
    // The rings of the free cash and diamond offers complete without asking whether the display
    // still exists: they would send the hide event and start the next wait. They are therefore
    // stopped together with the display.
    for (eng::Tween* ring :
         {&Tweener_TruckButton, &Tweener_ForkliftButton, &Tweener_FreeCashButton, &Tweener_DiamondButton})
        ring->Kill();
    StopRoutine(chestRoutine);
}

void Page_DataUi::DoEvent(int eventID, const EventParams& param) {
    UIBase::DoEvent(eventID, param);
    // Reads the show flag from the payload type that belongs to the event. A missing or different
    // payload counts as "hide". Being a template lambda, it has to be called as
    // shown.operator()<Id>().
    const auto shown = [&param]<EventID Id>() {
        const auto* args = EventArgs<Id>(param);
        return args && args->show;
    };
    switch (EventID(eventID)) {
        case EventID::RefreshDataUI:
            UpdateUIInfo();
            RefreshStaffTips();
            break;
        case EventID::RefreshStaffUI:
            RefreshStaffTips();
            break;
        case EventID::AddDiaOrMonVfx: {
            if (const auto* args = EventArgs<EventID::AddDiaOrMonVfx>(param))
                ShowDiamondOrMoney(int(args->kind), args->amount);
            break;
        }
        case EventID::RefreshAlbum:
            RefreshAlbumTips();
            break;
        case EventID::AdsShowTruckButton:
            if (shown.operator()<EventID::AdsShowTruckButton>()) {
                // The button must be shown before its ring is restarted, because RestartBoostRing
                // and RestartOfferRing return at once while the button is inactive. The other
                // three offers keep the same order.
                ShowGuangGaoButton(Button_Truck.Get(), kOfferShownX);
                UpateAdsTruckButtonShow();
            } else {
                HideGuangGaoButton(Button_Truck.Get(), 0);
            }
            break;
        case EventID::AdsShowForkliftButton:
            if (shown.operator()<EventID::AdsShowForkliftButton>()) {
                ShowGuangGaoButton(Button_Forklift.Get(), kOfferShownX);
                UpdateAdsForkButtonShow();
            } else {
                HideGuangGaoButton(Button_Forklift.Get(), 0);
            }
            break;
        case EventID::UpdateAdsTruckButton:
            // Restarts or stops the ring according to the boost state without sliding the button
            // again.
            UpateAdsTruckButtonShow();
            break;
        case EventID::UpdateAdsForkButton:
            UpdateAdsForkButtonShow();
            break;
        case EventID::AdsShowDiamondButton:
            if (shown.operator()<EventID::AdsShowDiamondButton>()) {
                ShowGuangGaoButton(Button_Diamond.Get(), kOfferShownX);
                UpdateAdsDiamondButtonShow();
            } else {
                HideGuangGaoButton(Button_Diamond.Get(), 0);
            }
            break;
        case EventID::AdsShowFreeCashButton:
            if (shown.operator()<EventID::AdsShowFreeCashButton>()) {
                ShowGuangGaoButton(Button_FreeCash.Get(), kOfferShownX);
                UpdateAdsFreeCashButtonShow();
            } else {
                // This branch also runs when the offer's own ring ends, since RestartOfferRing
                // sends this event with false.
                HideGuangGaoButton(Button_FreeCash.Get(), 0);
            }
            break;
        case EventID::AdsShowDoubleIcomeButton:
            if (Text_RemainTime && Text_RemainTime->gameObject()->parent())
                Text_RemainTime->gameObject()->parent()->SetActive(
                    shown.operator()<EventID::AdsShowDoubleIcomeButton>());
            break;
        case EventID::RefreshDataUISleepSystem:
            RefreshSleepButton();
            break;
        case EventID::NewTaskActivity:
            // The button comes back through ShowTaskActivitySystem, or through the next OnOpen if
            // the activity is not in its pause.
            SetShown(btnTaskActivity, false);
            break;
        case EventID::FinishGuide:
            // A guide skipped from the developer panel never ran its reveal step: the first guide's end shows
            // what it would have.
            if (GuideClear(GuideID::新手引导)) {
                // The test for an inactive group matters because this event can come again for
                // later guides: ShowDoubleButton starts the chest countdown afresh, and a running
                // one would lose its progress.
                if (HideInGuide && !HideInGuide->activeSelf()) ShowDoubleButton();
                ShowButton(btnAlbum, true);
            }
            break;
        default:
            break;
    }
}

void Page_DataUi::UpdateUIInfo() {
    const DataManager& data = DataManager::Instance();
    if (Text_MoneyNum) Text_MoneyNum->SetText(UtilExtension::double2String(data.Money()));
    if (Text_DiamondNum) Text_DiamondNum->SetText(UtilExtension::double2String(data.Diamond()));
    if (Text_PointNum) Text_PointNum->SetText(UtilExtension::int2String(data.RPoint()));
}

void Page_DataUi::RefreshStaffTips() {
    const StaffManager* staff = GameEntry::Staff();
    SetShown(StaffTips, staff && staff->HasCanUpgradeStaff());
}

void Page_DataUi::RefreshAlbumTips() {
    const AlbumManager* album = GameEntry::Album();
    SetShown(AlbumTips, album && album->CanGetReward());
}

void Page_DataUi::ShowDiamondOrMoney(int kind, double /*amount*/) {
    // The wallet already holds the reward (DataManager::CreditReward); the counters catch up when the icons
    // arrive.
    const auto refresh = [] { EventManager::Instance().Send<EventID::RefreshDataUI>(); };
    // The refresh is handed on as the completion of the flight, so the counter changes when the
    // last icon lands. Any other kind starts no flight and sends no refresh.
    switch (CurrencyType(kind)) {
        case CurrencyType::ResearchPoint: {
            eng::Handle<eng::ParticleEffect> vfx = RVFX;
            ShowDiamondOrMoney("TX_Pr_dp01", kIconCount, Image_RPoint.Get(), [refresh, vfx] {
                refresh();
                if (vfx) vfx->Play();
            });
            break;
        }
        case CurrencyType::Money:
            ShowAddMoney(kIconCount, Image_Money.Get(), refresh);
            // Money sounds at launch. Research points and diamonds sound when the last icon has
            // arrived (see Ani).
            AudioManager::Instance().PlaySound("YX_TaskCompleted");
            break;
        case CurrencyType::Diamond:
            ShowDiamondOrMoney("TX_Pr_diamond", kIconCount, Image_Diamond.Get(), refresh);
            break;
        default:
            break;
    }
}

int Page_DataUi::Rand(int minInclusive, int maxExclusive) {
    // The upper bound is left out, so Rand(1, 5) gives 1 to 4. The distribution needs a range that
    // is not empty: maxExclusive must be greater than minInclusive.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
}

PoolObj* Page_DataUi::TakeIcon(const std::string& poolName, eng::GameObject* parent, eng::Image* target,
                               const IconList& list) {
    // When the pool gives nothing, the list stays as it was and the burst is one icon smaller.
    PoolObj* icon = PoolManager::Instance().CreateObj<PoolObj>(poolName, parent);
    if (!icon) return nullptr;
    if (eng::RectTransform* rect = RectOf(icon)) rect->SetAnchoredPosition({0, 0});
    if (eng::ParticleEffect* trail = TrailOf(icon)) trail->Play();
    // The icon is moved beside its target, so that its anchored position and the target's are
    // measured within the same parent and a tween between them makes sense. It keeps the place
    // where it appeared.
    if (target && target->gameObject()->parent())
        MoveUnderKeepingPlace(icon->gameObject(), target->gameObject()->parent());
    // Set after the change of parent, so the icon starts at this size whatever scale the move or
    // an earlier shrinking flight left on it.
    icon->gameObject()->SetLocalScale({50, 50, 50});
    list->emplace_back(icon);
    return icon;
}

// Ends one icon's flight. The list is shared by the whole burst, and the icon that empties it runs
// lastArrived, so the completion comes once per burst and not once per icon.
void Page_DataUi::ArriveIcon(const eng::Handle<PoolObj>& icon, const IconList& list,
                             const std::function<void()>& lastArrived) {
    if (PoolObj* obj = icon.Get()) {
        if (eng::ParticleEffect* trail = TrailOf(obj)) trail->Stop();
        // A money icon's shrink stops here, so an icon taken again soon starts at full size.
        eng::Tweens(engine()).Kill(obj->gameObject());
        std::erase(*list, icon);
        obj->RecycleSelf(false);
    } else {
        // An icon destroyed on its way must leave the list too. Otherwise the list would never
        // become empty and the burst would never complete.
        std::erase(*list, icon);
    }
    if (list->empty() && lastArrived) lastArrived();
}

void Page_DataUi::ShowDiamondOrMoney(const std::string& templateName, int count, eng::Image* target,
                                     std::function<void()> completion) {
    auto icons = std::make_shared<std::vector<eng::Handle<PoolObj>>>();
    for (int i = 0; i < count; ++i) TakeIcon(templateName, gameObject(), target, icons);
    // With no icon in the air nothing could arrive to bring flyingRewards_ down again, so the
    // burst ends before it is counted. The completion is not called in this case.
    if (icons->empty()) return;
    // Counts bursts, not icons. The last arrival of the burst takes it back.
    ++flyingRewards_;
    StartRoutine(Ani(icons, eng::Handle<eng::Image>(target), std::move(completion)));
}

// Launches the icons 0.03 s apart on real time. Each bursts outward for 0.5 s and then flies 0.8 s
// to the target, so the tenth icon starts about 0.27 s after the first and lands about 1.57 s
// after the burst began. The parameters are taken by value because the coroutine goes on after its
// caller has returned.
eng::Routine Page_DataUi::Ani(IconList icons, eng::Handle<eng::Image> target,
                              std::function<void()> completion) {
    eng::Handle<Page_DataUi> self(this);
    const auto lastArrived = [self, completion] {
        AudioManager::Instance().PlaySound("YX_Diamond");
        if (self) --self->flyingRewards_;
        if (completion) completion();
    };
    // A copy: icons that arrive while later ones are still launched leave the list, not the walk.
    const std::vector<eng::Handle<PoolObj>> walk = *icons;
    for (const eng::Handle<PoolObj>& icon : walk) {
        if (eng::RectTransform* rect = RectOf(icon.Get())) {
            const eng::Vec2 burst =
                rect->anchoredPosition + eng::Vec2{float(Rand(-300, 300)), float(Rand(-300, 300))};
            eng::Handle<eng::RectTransform> rectHandle(rect);
            AnchorTo(rect, burst, 0.5f).SetEase(eng::Ease::OutQuad).OnComplete([=] {
                if (!rectHandle) return;
                AnchorTo(rectHandle.Get(), AnchoredOf(target), 0.8f)
                    .SetEase(eng::Ease::OutQuad)
                    .OnComplete([=] {
                        if (self) self->ArriveIcon(icon, icons, lastArrived);
                    });
            });
        }
        co_await eng::WaitForSecondsRealtime(0.03f);
    }
}

void Page_DataUi::ShowAddMoney(int count, eng::Image* target, std::function<void()> completion) {
    auto icons = std::make_shared<std::vector<eng::Handle<PoolObj>>>();
    // No parent is given here: TakeIcon puts the icon beside the target as soon as it is taken.
    for (int i = 0; i < count; ++i) TakeIcon("TX_Pr_cpD", nullptr, target, icons);
    if (icons->empty()) return;
    ++flyingRewards_;
    MoneyAni(icons, eng::Handle<eng::Image>(target), std::move(completion));
}

// Launches every icon at once. Each bursts for 0.6 s, flies to the target, jitters there three
// times and is handed to ArriveIcon. It is a plain function and not a coroutine, as the legs are
// chained by their completions.
void Page_DataUi::MoneyAni(IconList icons, eng::Handle<eng::Image> target, std::function<void()> completion) {
    eng::Handle<Page_DataUi> self(this);
    const auto lastArrived = [self, completion] {
        if (self) --self->flyingRewards_;
        if (completion) completion();
    };
    // Copied into locals so that the later legs do not read members of a display that may be gone
    // by then.
    const eng::Ease zhaKai = EaseZhaKai, feiXing = EaseFeiXing, luanFei = EaseLuanFei;
    // The list itself can be walked here. Nothing suspends inside the loop, and arrivals, which
    // shorten the list, come later from the tweens.
    for (const eng::Handle<PoolObj>& icon : *icons) {
        eng::RectTransform* rect = RectOf(icon.Get());
        if (!rect) continue;
        eng::Handle<eng::RectTransform> r(rect);
        const eng::Vec2 burst =
            rect->anchoredPosition + eng::Vec2{float(Rand(-400, 400)), float(Rand(-300, 300))};
        // The jitter offsets are drawn at launch and get smaller from step to step, so the icon
        // settles on the counter. The upper bound is left out: the first lies between -50 and 49
        // on each axis.
        const eng::Vec2 j1{float(Rand(-50, 50)), float(Rand(-50, 50))};
        const eng::Vec2 j2{float(Rand(-34, 34)), float(Rand(-34, 34))};
        const eng::Vec2 j3{float(Rand(-20, 20)), float(Rand(-20, 20))};
        AnchorTo(rect, burst, 0.6f).SetEase(zhaKai).OnComplete([=] {
            if (!r) return;
            // With SetSpeedBased the 1200 is a speed in units per second and not a duration. An
            // icon 600 units away needs half a second, so near icons land before far ones.
            AnchorTo(r.Get(), AnchoredOf(target), 1200).SetSpeedBased().SetEase(feiXing).OnComplete([=] {
                if (!r) return;
                // The shrink follows the time scale; the jitter does not.
                eng::Tweens(*eng::Engine::Current())
                    .Scale(r->gameObject(), 0.0f, 1.5f)
                    .SetEase(eng::Ease::Linear);
                // The three jitters take 0.23 s together. At normal game speed the 1.5 s shrink
                // has then brought the scale from 50 to about 42, where ArriveIcon stops it.
                AnchorTo(r.Get(), AnchoredOf(target) + j1, 0.08f).SetEase(luanFei).OnComplete([=] {
                    if (!r) return;
                    AnchorTo(r.Get(), AnchoredOf(target) + j2, 0.05f).SetEase(luanFei).OnComplete([=] {
                        if (!r) return;
                        AnchorTo(r.Get(), AnchoredOf(target) + j3, 0.1f).SetEase(luanFei).OnComplete([=] {
                            if (self) self->ArriveIcon(icon, icons, lastArrived);
                        });
                    });
                });
            });
        });
    }
}

// --- panels the buttons open ------------------------------------------------------------------------------

namespace {

// One row ties the object name of a button to the panel class it depends on.
struct ButtonPanel {
    std::string_view button;
    const char* panel;
};
// Looked up by the name of the scene object, so renaming a node or a panel class means changing
// its row. Several buttons may share a panel. A button without a row is shown without asking for a
// panel.
constexpr ButtonPanel kButtonPanels[] = {
    {"Button_Truck", "Page_Ad_Truck"},
    {"Button_Forklift", "Page_Ad_Forklift"},
    {"Button_FreeCash", "Page_Ad_Money"},
    {"Button_Diamond", "Page_Ad_Diamond"},
    {"Button_DoubleIcome", "Page_Ad_DoubleIcome"},
    {"Button_SetUp", "Page_SetUp"},
    {"btnPiggyBank", "UIPiggyBank"},
    {"btnResearch", "UIResearch"},
    {"btnDaily", "UIRewardPanel"},
    {"btnOnline", "UIRewardPanel"},
    {"btnTaskActivity", "UITaskActivity"},
    {"btnOrder", "UIOrder"},
    {"btnAlbum", "UIAlbum"},
    {"btnStaff", "UIStaff"},
    {"btnShop", "UIShop"},
    {"btnFreeChest", "UIShop"},
    {"btnRewardBoxOpen", "UIShop"},
};

// A function-local static is built on the first call, so makers can be registered at any point of
// the start-up, whatever the order in which other globals are built.
std::map<std::string, Page_DataUi::PanelDataMaker>& DataMakers() {
    static std::map<std::string, Page_DataUi::PanelDataMaker> makers;
    return makers;
}

Page_DataUi::PanelCheck& PanelCheckFn() {
    static Page_DataUi::PanelCheck check;
    return check;
}

void SendStep(int step) {
    EventManager::Instance().Send<EventID::FinishOneGuide>(GuideStepPayload{step});
}

eng::TweenManager& TweensNow() {
    return eng::Tweens(*eng::Engine::Current());
}

// A fill tween from 1 to 0 over `seconds` of game time on the ring image.
eng::Tween RunRing(const eng::Handle<eng::Image>& ring, float seconds) {
    // Filled before the tween is made, as the tween reads its starting value from the image.
    if (ring) ring->fillAmount = 1;
    eng::Handle<eng::Image> image = ring;
    return TweensNow()
        .To([image] { return image ? image->fillAmount : 0.0f; },
            [image](float v) {
                if (image) image->fillAmount = v;
            },
            0.0f, seconds)
        .SetTarget(ring)
        .SetEase(eng::Ease::Linear);
}

}  // namespace

// Gives null for a button without a row. Callers that pass the result on as a std::string must use
// a name that is in the table.
const char* Page_DataUi::PanelOf(std::string_view button) {
    for (const ButtonPanel& entry : kButtonPanels)
        if (entry.button == button) return entry.panel;
    return nullptr;
}

void Page_DataUi::SetPanelDataMaker(const std::string& panelClass, PanelDataMaker maker) {
    // A second maker for the same panel replaces the first.
    DataMakers()[panelClass] = std::move(maker);
}

void Page_DataUi::SetPanelCheck(PanelCheck check) {
    PanelCheckFn() = std::move(check);
}

// A check that has been set decides alone. UIManager is asked only while none is set.
bool Page_DataUi::PanelReady(const std::string& panelClass) {
    if (const PanelCheck& check = PanelCheckFn()) return check(panelClass);
    return UIManager::Instance().IsPanelBuilt(panelClass);
}

// A request to show is granted only if the button's panel is ready; otherwise the button is
// hidden, even if it was visible. ShowButton(btnShop, true) thus switches btnShop off while UIShop
// is not ready. A request to hide is always carried out.
void Page_DataUi::ShowButton(const eng::Handle<eng::GameObject>& button, bool shown) {
    if (!button) return;
    if (shown)
        if (const char* panel = PanelOf(button->name())) shown = PanelReady(panel);
    button->SetActive(shown);
}

// Gives null without opening anything when the panel is not ready. ShowAlbumSystem relies on this
// to know that no close callback will come.
UIBase* Page_DataUi::OpenPanel(const std::string& panelClass, const HudPanelArgs& args) {
    if (!PanelReady(panelClass)) return nullptr;
    std::shared_ptr<UIDataBase> data;
    // A panel without a maker is opened with null data, and the arguments are dropped.
    if (auto it = DataMakers().find(panelClass); it != DataMakers().end() && it->second)
        data = it->second(args);
    return UIManager::Instance().OpenUI(panelClass, UILevel::PopUp, std::move(data));
}

void Page_DataUi::BindButtons() {
    eng::Handle<Page_DataUi> self(this);
    const auto bind = [&](eng::GameObject* object, void (Page_DataUi::*handler)()) {
        if (!object) return;
        // An offer button's clickable part lies inside its sliding content.
        MyButton* button = object->GetComponent<MyButton>();
        if (!button)
            if (eng::GameObject* inner = object->FindDeep("Button")) button = inner->GetComponent<MyButton>();
        if (!button) return;
        // The listener belongs to the button and may be called after the display has gone, so it
        // goes through the handle.
        button->AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
    };
    bind(Button_Truck.Get(), &Page_DataUi::OnClickAdTruck);
    bind(Button_Forklift.Get(), &Page_DataUi::OnClickAdForklift);
    bind(Button_FreeCash.Get(), &Page_DataUi::OnClickAdFreeCash);
    bind(Button_Diamond.Get(), &Page_DataUi::OnClickAdDiamond);
    bind(Button_DoubleIcome.Get(), &Page_DataUi::OnClickDoubleIcome);
    bind(Button_SetUp.Get(), &Page_DataUi::OnClickSetup);
    bind(btnPiggyBank.Get(), &Page_DataUi::OnPiggyBankClick);
    bind(btnResearch.Get(), &Page_DataUi::OnResearchClick);
    bind(btnDaily.Get(), &Page_DataUi::OnDailyClick);
    bind(btnOnline.Get(), &Page_DataUi::OnOnlineClick);
    bind(btnTaskActivity.Get(), &Page_DataUi::OnTaskActivityClick);
    bind(btnOrder.Get(), &Page_DataUi::OnOrderClick);
    bind(btnAlbum.Get(), &Page_DataUi::OnAlbumClick);
    bind(btnStaff.Get(), &Page_DataUi::OnStaffClick);
    bind(btnShop.Get(), &Page_DataUi::OnShopClick);
    bind(btnFreeChest.Get(), &Page_DataUi::OnChestClick);
    bind(btnRewardBoxOpen.Get(), &Page_DataUi::OnChestClick);
    bind(btnSleep.Get(), &Page_DataUi::OnSleepClick);
}

// --- offer buttons ----------------------------------------------------------------------------------------

void Page_DataUi::ShowGuangGaoButton(eng::GameObject* button, float x) {
    if (!button) return;
    // Unlike ShowButton, a panel that is not ready leaves the button as it stands instead of
    // hiding it.
    if (const char* panel = PanelOf(button->name()); panel && !PanelReady(panel)) return;
    button->SetActive(true);
    button->SetAsLastSibling();
    // The first child is the part that slides. The button object itself stays in place and is just
    // switched on and off.
    eng::GameObject* content = button->GetChild(0);
    eng::RectTransform* rect = content ? content->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) return;
    // A slide-out may still be running. Left alive, it would switch off the button that has just
    // been shown when it completes.
    eng::Tweens(engine()).Kill(content);
    eng::Handle<eng::RectTransform> r(rect);
    TweensNow().AnchorPosX(
        content, [r] { return r ? r->anchoredPosition : eng::Vec2{}; },
        [r](eng::Vec2 p) {
            if (r) r->SetAnchoredPosition(p);
        },
        x, 1);
}

void Page_DataUi::HideGuangGaoButton(eng::GameObject* button, float x) {
    if (!button) return;
    eng::GameObject* content = button->GetChild(0);
    eng::RectTransform* rect = content ? content->GetComponent<eng::RectTransform>() : nullptr;
    eng::Handle<eng::GameObject> hide(button);
    // A button that is not on screen, or has nothing to slide, is switched off at once without an
    // animation.
    if (!rect || !button->activeSelf()) {
        button->SetActive(false);
        return;
    }
    // Ends a slide-in that is still running, so that two tweens do not pull the same content in
    // different directions.
    eng::Tweens(engine()).Kill(content);
    eng::Handle<eng::RectTransform> r(rect);
    TweensNow()
        .AnchorPosX(
            content, [r] { return r ? r->anchoredPosition : eng::Vec2{}; },
            [r](eng::Vec2 p) {
                if (r) r->SetAnchoredPosition(p);
            },
            x, 1)
        .OnComplete([hide] {
            // The button stays active for the second of the slide. Only then is it switched off,
            // or the movement would not be seen.
            if (hide) hide->SetActive(false);
        });
}

// Chooses what the offer button shows. During a boost it shows the remaining-time bar, which
// Update fills, and the offer ring is emptied and stopped. Otherwise the ring runs down, and at
// its end the button slides away and the wait for the next offer begins.
void Page_DataUi::RestartBoostRing(bool truck) {
    eng::Handle<eng::GameObject> button = truck ? Button_Truck : Button_Forklift;
    if (!button || !button->activeSelf()) return;
    AdsManager& ads = AdsManager::Instance();
    const bool boosted = truck ? ads.BoolInBoostTruck() : ads.BoolInBoostForklift();
    // A reference, so the new tween is stored in the member and OnClose can stop it.
    eng::Tween& ring = truck ? Tweener_TruckButton : Tweener_ForkliftButton;
    const eng::Handle<eng::Image>& fill = truck ? Image_TruckBtnProgressFn : Image_ForkBtnProgressFn;
    SetShown(truck ? Image_TruckRemainTimeProgressbg : Image_ForkRemainTimeProgressbg, boosted);
    if (boosted) {
        if (fill) fill->fillAmount = 0;
        truck ? KillTruckButtonTweener() : KillForkButtonTweener();
        return;
    }
    // The old countdown has to go first. Its completion would otherwise hide the button before the
    // new time is up.
    ring.Kill();
    eng::Handle<Page_DataUi> self(this);
    ring = RunRing(fill, kBoostRingSeconds).OnComplete([self, truck] {
        if (!self) return;
        self->HideGuangGaoButton((truck ? self->Button_Truck : self->Button_Forklift).Get(), 0);
        truck ? AdsManager::Instance().StarWaitShowTruck() : AdsManager::Instance().StarWaitShowForklift();
    });
}

// The same countdown for the two offers without a boost state. An inactive button gets no ring, so
// no wait is started for an offer that is not on screen.
void Page_DataUi::RestartOfferRing(bool freeCash) {
    eng::Handle<eng::GameObject> button = freeCash ? Button_FreeCash : Button_Diamond;
    if (!button || !button->activeSelf()) return;
    eng::Tween& ring = freeCash ? Tweener_FreeCashButton : Tweener_DiamondButton;
    ring.Kill();
    ring = RunRing(freeCash ? Image_FreeCashBtnProgressFn : Image_DiamondBtnProgressFn, kOfferRingSeconds)
               .OnComplete([freeCash] {
                   // The display's own handler hides the button; the map's offer props hear the same event.
                   EventManager& bus = EventManager::Instance();
                   if (freeCash) {
                       bus.Send<EventID::AdsShowFreeCashButton>(ShowButtonPayload{false});
                       AdsManager::Instance().StarWaitShowFreeCash();
                   } else {
                       bus.Send<EventID::AdsShowDiamondButton>(ShowButtonPayload{false});
                       AdsManager::Instance().StarWaitShowDiamond();
                   }
               });
}

void Page_DataUi::UpateAdsTruckButtonShow() {
    RestartBoostRing(true);
}
void Page_DataUi::UpdateAdsForkButtonShow() {
    RestartBoostRing(false);
}
void Page_DataUi::UpdateAdsFreeCashButtonShow() {
    RestartOfferRing(true);
}
void Page_DataUi::UpdateAdsDiamondButtonShow() {
    RestartOfferRing(false);
}

void Page_DataUi::KillTruckButtonTweener() {
    Tweener_TruckButton.Kill();
    eng::Log::Info("卡车广告按钮的倒计时已停止");
}

void Page_DataUi::KillForkButtonTweener() {
    Tweener_ForkliftButton.Kill();
    eng::Log::Info("叉车广告按钮的倒计时已停止");
}

void Page_DataUi::OpenOfferPage(const char* panelClass, const eng::Handle<eng::GameObject>& button, float x) {
    eng::Handle<Page_DataUi> self(this);
    HudPanelArgs args;
    // The page gets the button, its x and this action for sliding the button out. The action does
    // nothing once the display is gone.
    args.action = [self](eng::GameObject* obj, float posX) {
        if (self) self->HideGuangGaoButton(obj, posX);
    };
    args.Obj = button.Get();
    args.PosX = x;
    OpenPanel(panelClass, args);
}

void Page_DataUi::OnClickAdTruck() {
    // While a boost start is stored the button only shows the running boost.
    if (AdsManager::Instance().BegainTruckSpeedDate() != 0) return;
    OpenOfferPage("Page_Ad_Truck", Button_Truck, 0);
    // The countdown stops while the page is open. Otherwise it could run out behind the page,
    // slide the button away and start the next wait.
    KillTruckButtonTweener();
    SendStep(100);
}

void Page_DataUi::OnClickAdForklift() {
    // Same rule as for the truck: with a boost start stored, the press opens nothing.
    if (AdsManager::Instance().BegainForkliftSpeedDate() != 0) return;
    OpenOfferPage("Page_Ad_Forklift", Button_Forklift, 0);
    KillForkButtonTweener();
}

void Page_DataUi::OnClickAdFreeCash() {
    // The ring of this offer and of the diamond offer goes on running while the page is open,
    // unlike those of the two boosts.
    OpenOfferPage("Page_Ad_Money", Button_FreeCash, 300);
}

void Page_DataUi::OnClickAdDiamond() {
    OpenOfferPage("Page_Ad_Diamond", Button_Diamond, 300);
}

void Page_DataUi::OnClickDoubleIcome() {
    OpenPanel("Page_Ad_DoubleIcome");
}

// --- system buttons ---------------------------------------------------------------------------------------

void Page_DataUi::OnClickSetup() {
    OpenPanel("Page_SetUp");
}
void Page_DataUi::OnPiggyBankClick() {
    OpenPanel("UIPiggyBank");
}
void Page_DataUi::OnResearchClick() {
    OpenPanel("UIResearch");
}
void Page_DataUi::OnDailyClick() {
    HudPanelArgs args;
    // Daily and online rewards share one panel class, and this flag tells its data maker which of
    // them was asked for.
    args.IsOnline = false;
    OpenPanel("UIRewardPanel", args);
}
void Page_DataUi::OnOnlineClick() {
    HudPanelArgs args;
    args.IsOnline = true;
    OpenPanel("UIRewardPanel", args);
}
void Page_DataUi::OnTaskActivityClick() {
    SendStep(105);
    OpenPanel("UITaskActivity");
}

void Page_DataUi::OnOrderClick() {
    if (!GuideClear(GuideID::订单引导)) {
        TipsManager::Instance().ShowTips("你需要解锁流水线2");
        return;
    }
    SendStep(25);
    OpenPanel("UIOrder");
    // Takes away the pointer that UpdateOrderMarkers shows at the first completed order.
    SetShown(OrderGuide, false);
}

void Page_DataUi::OnAlbumClick() {
    AlbumManager* album = GameEntry::Album();
    // A press on a full album goes to GetAlbumGain and does not open the panel.
    if (album && album->IsFull()) {
        album->GetAlbumGain();
        return;
    }
    OpenPanel("UIAlbum");
}

void Page_DataUi::OnStaffClick() {
    OpenPanel("UIStaff");
}
void Page_DataUi::OnShopClick() {
    OpenPanel("UIShop");
}

void Page_DataUi::OnChestClick() {
    SendStep(20);
    HudPanelArgs args;
    args.Posy = 1000;
    OpenPanel("UIShop", args);
}

void Page_DataUi::OnSleepClick() {
    SendStep(102);
    std::vector<CarBase*> sleeping;
    for (CarBase* car : engine().FindObjectsOfType<CarBase>())
        if (car->IsSleep) sleeping.push_back(car);
    // Must come before the draw: Rand(0, 0) would be an empty range.
    if (sleeping.empty()) return;
    // Each sleeping vehicle is equally likely, so repeated presses can lead to different ones.
    const eng::Vec3 p = sleeping[size_t(Rand(0, int(sleeping.size())))]->gameObject()->position();
    CameraManager::Instance().Move2CarPos(p.x, p.y, p.z);
}

void Page_DataUi::RefreshSleepButton() {
    // Searches the vehicles of the scene, so it runs on events and on opening and not every frame.
    bool anySleeping = false;
    for (const CarBase* car : engine().FindObjectsOfType<CarBase>()) anySleeping |= car->IsSleep;
    SetShown(btnSleep, anySleeping);
}

// --- per frame
// ----------------------------------------------------------------------------------------------

// Countdowns move once a second; formatting them every frame was a fair share of a frame's work.
void Page_DataUi::ShowSeconds(eng::Text* text, int seconds, int& shown) {
    // Each text has its own shown value, kept by the caller. At 60 frames a second about 59 of 60
    // calls end here.
    if (!text || seconds == shown) return;
    shown = seconds;
    text->SetText(Util::Second2TimesFull2(seconds));
}

void Page_DataUi::Update() {
    AdsManager& ads = AdsManager::Instance();
    // The bar is filled only during a boost. With 30 of 120 seconds left it stands at 0.25. The
    // casts keep the division from being cut to whole numbers.
    if (ads.BoolInBoostTruck() && Image_TruckRemainTimeProgressFn)
        Image_TruckRemainTimeProgressFn->fillAmount =
            float(ads.TruckUseRemainTimer()) / float(ads.AdsTruckSpeedAllTime());
    if (ads.BoolInBoostForklift() && Image_ForkRemainTimeProgressFn)
        Image_ForkRemainTimeProgressFn->fillAmount =
            float(ads.ForkliftUseRemainTime()) / float(ads.AdsForkliftSpeedAllTime());
    if (ads.IsDouble() && Text_RemainTime)
        Text_RemainTime->SetText(Util::Second4Times(ads.DoubleRemainingTime()));
    // A developer shortcut: a chest of a random level.
    if (engine().Module<eng::Input>().GetKeyDown("B")) {
        HudPanelArgs args;
        // The upper bound is left out, so the level is 1 to 4.
        args.ChestLv = Rand(1, 5);
        OpenPanel("UIOpenChest", args);
    }
    if (GuideClear(GuideID::订单引导)) UpdateOrderMarkers();
    if (const RewardManager* reward = GameEntry::Reward()) {
        SetShown(DailyTips, !reward->HasGetDailyReward);
        SetShown(OnlinrTips, reward->CanGetOnlineReward);
    }
    UpdateAlbumMarker();
    // During the activity's pause neither its countdown nor its tip is touched.
    if (const TaskActivityManager* activity = GameEntry::TaskActivity(); activity && !activity->IsInCd()) {
        ShowSeconds(txtTaskActivityCd.Get(), activity->RemainingTime, taskActivityCdShown_);
        // The check reads every milestone's saved flag; a hidden button's tip needs none.
        if (btnTaskActivity && btnTaskActivity->activeSelf())
            SetShown(TaskActivityTips, activity->CheckHasCompleteActivity());
    }
    const GameManager& gm = GameManager::Instance();
    ShowSeconds(txtPiggyBankCd.Get(), gm.PiggyBankOpenCd, piggyBankCdShown_);
    SetShown(PiggyBankTips, gm.CheckCanOpenPiggyBank());
}

void Page_DataUi::UpdateOrderMarkers() {
    const OrderManager* orders = GameEntry::Order();
    if (!orders) return;
    const Order& order = orders->CurOrder;
    const bool accepted = order.OrderType != OrderType::None;
    const float progress = order.Progress();
    // The tip calls for a press in two cases: no order is running and the next one is due, or the
    // running order is complete. Progress is compared with exactly 1, so a value just below it
    // does not count.
    SetShown(OrderTips, (!accepted && orders->NextOrderCd <= 0) || (accepted && progress == 1.0f));
    if (OrderProgress) {
        if (eng::GameObject* group = OrderProgress->gameObject()->parent()) group->SetActive(accepted);
        OrderProgress->fillAmount = progress;
    }
    // Once per save; the flag is read from the store only until it is known to be set.
    if (progress == 1.0f && !firstOrderPointed_) {
        // The first full order of a session reads the saved flag. If it is set, nothing is shown;
        // if not, it is saved and the pointer appears. In both cases firstOrderPointed_ ends up
        // true and the store is not asked again.
        firstOrderPointed_ = GameDataManager::Instance().GetBool(kFirstOrderCompleteKey, false);
        if (!firstOrderPointed_) {
            GameDataManager::Instance().SetBool(kFirstOrderCompleteKey, true);
            firstOrderPointed_ = true;
            SetShown(OrderGuide, true);
        }
    }
}

void Page_DataUi::UpdateAlbumMarker() {
    const AlbumManager* album = GameEntry::Album();
    if (!AlbumFullTips) return;
    if (album && album->CurAlbumGain() > 0) {
        AlbumFullTips->SetActive(true);
        // This runs every frame, and without the flag each frame would stack another set of tweens
        // on the same object.
        if (!inAlbumAnim) ShowAlbumMoneyTips();
        return;
    }
    AlbumFullTips->SetActive(false);
    // Killing the tweens also ends the loop, which lives from the completion of its last one. They
    // may stop in mid-swing, so rotation and scale are set back by hand.
    eng::Tweens(engine()).Kill(AlbumFullTips.Get());
    AlbumFullTips->SetLocalRotation(eng::Quat{});
    AlbumFullTips->SetLocalScale({1, 1, 1});
    inAlbumAnim = false;
}

// One round lasts 2.5 s: a rest of 0.5 s, growing, three swings, back upright, shrinking. The
// delays are added up by hand, each equal to the end of the step before it, so a changed duration
// moves all later delays. The final shrink starts the next round.
void Page_DataUi::ShowAlbumMoneyTips() {
    inAlbumAnim = true;
    eng::GameObject* tips = AlbumFullTips.Get();
    eng::TweenManager& tweens = eng::Tweens(engine());
    const auto linear = [](eng::Tween t) { return t.SetEase(eng::Ease::Linear); };
    linear(tweens.Scale(tips, 1.2f, 0.25f)).SetDelay(0.5f);
    linear(tweens.LocalRotate(tips, {0, 0, 20}, 0.25f)).SetDelay(0.75f);
    linear(tweens.LocalRotate(tips, {0, 0, -20}, 0.5f)).SetDelay(1.0f);
    linear(tweens.LocalRotate(tips, {0, 0, 20}, 0.5f)).SetDelay(1.5f);
    linear(tweens.LocalRotate(tips, {0, 0, 0}, 0.25f)).SetDelay(2.0f);
    eng::Handle<Page_DataUi> self(this);
    linear(tweens.Scale(tips, 1.0f, 0.25f)).SetDelay(2.25f).OnComplete([self] {
        if (self) self->ShowAlbumMoneyTips();
    });
}

// --- tutorial reveals -----------------------------------------------------------------------------------

void Page_DataUi::ShowStaffSystem(std::function<void()> completion) {
    eng::GameObject* button = btnStaff.Get();
    // The btnStaff row must stay in kButtonPanels, since PanelReady builds a std::string from the
    // result. When there is nothing to reveal, the completion still runs, so whoever waits for it
    // can go on.
    if (!button || !PanelReady(PanelOf("btnStaff"))) {
        if (completion) completion();
        return;
    }
    if (auto* rect = button->GetComponent<eng::RectTransform>()) rect->Sync();
    // The button's own place is noted before it is moved to the middle of the reveal, because the
    // flight has to end there.
    const eng::Vec3 home = button->localPosition();
    button->SetPosition(gameObject()->position());
    button->SetLocalScale({0, 0, 0});
    button->SetActive(true);
    eng::TweenManager& tweens = eng::Tweens(engine());
    // The button pops up at the display's position in 0.25 s, rests 0.5 s and flies home in 1 s,
    // so the completion comes after about 1.75 s of tween time.
    tweens.NewSequence()
        .Append(tweens.Scale(button, 1.0f, 0.25f).SetEase(eng::Ease::OutBack))
        .AppendInterval(0.5f)
        .Append(tweens.LocalMove(button, home, 1).SetEase(eng::Ease::InBack))
        .AppendCallback([completion] {
            if (completion) completion();
        });
}

void Page_DataUi::ShowOrderSystem(std::function<void()> completion) {
    eng::GameObject* button = btnOrder.Get();
    if (!button) {
        if (completion) completion();
        return;
    }
    eng::Handle<eng::GameObject> order(button);
    eng::Handle<eng::GameObject> tips = OrderTips;
    eng::TweenManager& tweens = eng::Tweens(engine());
    // The picture changes while the button is shrunk to nothing, so the swap from grey to blue is
    // not seen. Both tweens run on real time and therefore also while the game is paused.
    tweens.Scale(button, 0.0f, 0.25f).SetEase(eng::Ease::InBack).SetUpdate(true).OnComplete([order, tips] {
        if (order)
            if (auto* image = order->GetComponent<eng::Image>()) {
                image->atlas = "OrderAtlas";
                image->sprite = "Bt_zy_blue";
            }
        if (tips) tips->SetActive(true);
    });
    // The delay equals the duration of the shrink above. If one is changed the other has to
    // follow, or the two tweens work on the scale at the same time.
    tweens.Scale(button, 1.0f, 0.25f)
        .SetEase(eng::Ease::OutBack)
        .SetUpdate(true)
        .SetDelay(0.25f)
        .OnComplete([completion] {
            if (completion) completion();
        });
}

void Page_DataUi::ShowAlbumSystem(std::function<void()> completion) {
    // The announcement page and the album itself both have to exist for the reveal to mean anything.
    AlbumData* first = DataManager::Instance().GetAlbumData(AlbumID(10001));
    if (!btnAlbum || !ImageTemp || !first || !PanelReady("UINewChips") || !PanelReady(PanelOf("btnAlbum"))) {
        if (completion) completion();
        return;
    }
    eng::Handle<Page_DataUi> self(this);
    HudPanelArgs args;
    args.albumData = first;
    // The reveal waits until the announcement page calls this on closing. The page itself is
    // opened at the end of the method.
    args.OnClose = [self, completion] {
        if (!self) return;
        Page_DataUi& hud = *self.Get();
        eng::TweenManager& tweens = eng::Tweens(hud.engine());
        if (hud.GuideMask) hud.GuideMask->color.a = 0.8f;
        eng::GameObject* album = hud.btnAlbum.Get();
        eng::GameObject* temp = hud.ImageTemp.Get();
        album->SetLocalScale({0, 0, 0});
        album->SetActive(true);
        // The button is in place after 0.1 s. The large picture waits 0.7 s and then shrinks and
        // flies to it for 1 s, so it lands about 1.7 s after the page has closed.
        tweens.Scale(album, 1.0f, 0.1f).SetEase(eng::Ease::OutBack);
        temp->SetActive(true);
        tweens.Scale(temp, 0.2f, 1).SetEase(eng::Ease::Linear).SetDelay(0.7f);
        tweens.Move(temp, album->position(), 1)
            .SetEase(eng::Ease::InBack)
            .SetDelay(0.7f)
            .OnComplete([self, completion] {
                if (!self) return;
                Page_DataUi& h = *self.Get();
                eng::TweenManager& t = eng::Tweens(h.engine());
                AudioManager::Instance().PlaySound("YX_NewChips2");
                // Two Yoyo loops go up to 1.1 and back to 1, so the button keeps its size after
                // the landing.
                t.Scale(h.btnAlbum.Get(), 1.1f, 0.1f).SetLoops(2, eng::LoopType::Yoyo);
                SetShown(h.ImageTemp, false);
                if (completion) completion();
                if (h.GuideMask) {
                    eng::Handle<eng::Image> mask = h.GuideMask;
                    t.To([mask] { return mask ? mask->color.a : 0.0f; },
                         [mask](float a) {
                             if (mask) mask->color.a = a;
                         },
                         0.0f, 0.1f)
                        .SetTarget(mask);
                }
                SetShown(h.AlbumVFX, true);
            });
    };
    // If the page did not open, its OnClose will not come, so the completion is run here instead.
    if (!OpenPanel("UINewChips", args) && completion) completion();
}

void Page_DataUi::ShowTaskActivitySystem(std::function<void()> completion) {
    // The activity starts even if its button cannot be revealed, so it does not depend on the
    // animation below.
    if (TaskActivityManager* activity = GameEntry::TaskActivity()) activity->StartActivity();
    eng::GameObject* temp = TaskActivityTemp.Get();
    eng::GameObject* button = btnTaskActivity.Get();
    if (!temp || !button || !PanelReady(PanelOf("btnTaskActivity"))) {
        if (completion) completion();
        return;
    }
    eng::Handle<eng::GameObject> tempHandle(temp), buttonHandle(button);
    temp->SetLocalScale({0, 0, 0});
    temp->SetActive(true);
    eng::TweenManager& tweens = eng::Tweens(engine());
    // Brings the rect up to date before its world position is read as the goal of the flight.
    if (auto* rect = button->GetComponent<eng::RectTransform>()) rect->Sync();
    tweens.NewSequence()
        .Append(tweens.Scale(temp, 1.0f, 0.25f).SetEase(eng::Ease::OutBack))
        .AppendInterval(0.5f)
        .Append(tweens.Move(temp, button->position(), 1).SetEase(eng::Ease::InBack))
        .AppendCallback([tempHandle, buttonHandle] {
            SetShown(tempHandle, false);
            if (buttonHandle) {
                // Scaled to zero before it is switched on, so the button is not seen at full size
                // ahead of its pop.
                buttonHandle->SetLocalScale({0, 0, 0});
                buttonHandle->SetActive(true);
            }
        })
        .Append(tweens.Scale(button, 1.0f, 0.25f).SetEase(eng::Ease::OutBack))
        .AppendCallback([completion] {
            if (completion) completion();
        });
}

void Page_DataUi::ShowDoubleButton() {
    SetShown(HideInGuide, true);
    for (const auto* button :
         {&btnPiggyBank, &btnResearch, &btnDaily, &btnOnline, &btnShop, &Button_DoubleIcome})
        ShowButton(*button, true);
    // A countdown already running has to be stopped first. Two of them would each add a chest at
    // their end.
    StopRoutine(chestRoutine);
    chestHeld_ = false;
    chestRoutine = StartRoutine(FreeChest());
}

void Page_DataUi::EnableWarning(bool enable) {
    if (!Warning) return;
    Warning->SetActive(enable);
    eng::TweenManager& tweens = eng::Tweens(engine());
    // The pulse loops without end, so it must be killed when the warning goes off, and also when
    // it is switched on twice, or two pulses would work on one scale. The scale is then reset, as
    // the kill may come in mid-pulse.
    tweens.Kill(Warning.Get());
    Warning->SetLocalScale({1, 1, 1});
    // A looping pulse stands for the warning's animation.
    if (enable) tweens.Scale(Warning.Get(), 1.08f, 0.4f).SetLoops(-1, eng::LoopType::Yoyo);
}

// --- free chest -------------------------------------------------------------------------------------------

std::string Page_DataUi::FreeChestKey() const {
    // The date is part of the key. On a new day nothing is stored under it yet, so FreeChest
    // starts from the full daily allowance without any reset.
    return std::string(kFreeChestKey) + engine().clock().Now().ShortDateKey();
}

// One round of the free chest: count down, offer the opening, add a chest to the saved data.
// chestHeld_ is true during the countdown and makes ResetFreeChest ignore calls until the chest is
// ready.
eng::Routine Page_DataUi::FreeChest() {
    chestHeld_ = true;
    // A saved count is read within the day's allowance.
    freeChestTimes = std::clamp(GameDataManager::Instance().GetInt(FreeChestKey(), kFreeChestsPerDay), 0,
                                kFreeChestsPerDay);
    if (freeChestTimes <= 0) {
        SetShown(btnRewardBoxOpen, false);
        SetShown(btnFreeChest, false);
        co_return;  // the handle stays held: opening shop chests changes nothing here until the next launch
    }
    ShowButton(btnFreeChest, true);
    SetShown(btnRewardBoxOpen, false);
    // The countdown is not saved. Closing the display or starting the game again begins it at its
    // full length.
    chestCD = kFreeChestSeconds;
    // Each second is counted from the start, so frame steps do not add up over the five minutes.
    const double start = engine().time().time();
    while (chestCD > 0) {
        // Lowered before it is shown. With 300 seconds the text begins at 04:59 and the first wait
        // ends one second after the start; at 00:00 the last wait ends at second 300.
        --chestCD;
        if (txtFreeChestCd) txtFreeChestCd->SetText(Util::Second2TimesFull(chestCD));
        const double due = start + double(kFreeChestSeconds - chestCD);
        // If a frame takes several seconds, the next due times have already passed and the counter
        // catches up with the clock.
        co_await eng::WaitUntil([this, due] { return engine().time().time() >= due; });
    }
    SetShown(btnFreeChest, false);
    ShowButton(btnRewardBoxOpen, true);
    DataManager& data = DataManager::Instance();
    data.SetChestCount(data.ChestCount() + 1);
    // Cleared only after the chest has been added. From here on ResetFreeChest may start the next
    // round.
    chestHeld_ = false;
    // Until the staff guide is done, each finished chest sets its flag and asks the guide manager
    // to look again.
    if (!GuideClear(GuideID::员工引导)) {
        GameDataManager::Instance().SetBool("StaffGuide", true);
        GuideManager::Instance().CheckGuide();
    }
}

// Uses up one chest of the day and starts the next round. With 2 left, 1 is saved and a new
// countdown runs. With 1 left, 0 is saved and FreeChest hides both buttons and keeps the flag
// held, so further calls change nothing.
void Page_DataUi::ResetFreeChest() {
    if (chestHeld_) return;
    ShowButton(btnFreeChest, true);
    SetShown(btnRewardBoxOpen, false);
    --freeChestTimes;
    // Has to be saved before the routine starts, because FreeChest reads the count back from the
    // store.
    GameDataManager::Instance().SetInt(FreeChestKey(), freeChestTimes);
    chestRoutine = StartRoutine(FreeChest());
}
