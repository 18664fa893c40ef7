#include "interface/page_data_ui.h"

#include "economy/album_manager.h"
#include "economy/staff_manager.h"
#include "economy/task_activity_manager.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/engine.h"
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
#include "framework/game_entry.h"
#include "framework/pool_manager.h"
#include "framework/pool_obj.h"
#include "framework/util_extension.h"
#include "tutorial/guide_manager.h"
#include "world/agents/camera_manager.h"

ENG_REGISTER_COMPONENT_AS(Page_DataUi, "Page_DataUi")

namespace {

eng::Handle<eng::GameObject> BindObject(eng::GameObject* root, const char* name) {
    return eng::Handle<eng::GameObject>(root->FindDeep(name));
}

void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool GuideClear(GuideID id) {
    return GuideManager::Instance().IsGuideClear(id);
}

eng::RectTransform* RectOf(const PoolObj* icon) {
    return icon ? icon->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
}

// Anchored-position tweens are filed under the icon's object, on real time.
eng::Tween AnchorTo(eng::RectTransform* rect, eng::Vec2 end, float duration) {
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

eng::Vec2 AnchoredOf(const eng::Handle<eng::Image>& target) {
    const eng::RectTransform* rect = target ? target->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition : eng::Vec2{};
}

eng::ParticleEffect* TrailOf(const PoolObj* icon) {
    eng::GameObject* first = icon ? icon->gameObject()->GetChild(0) : nullptr;
    return first ? first->GetComponent<eng::ParticleEffect>() : nullptr;
}

// Re-parents keeping the world position and makes the anchored position say where it now stands.
void MoveUnderKeepingPlace(eng::GameObject* object, eng::GameObject* parent) {
    object->SetParent(parent, true);
    eng::RectTransform* rect = object->GetComponent<eng::RectTransform>();
    if (!rect) return;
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
    mPrivateData.reset();
}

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
    StaffTips = BindObject(root, "StaffTips");
    RVFX = FindWidget<eng::ParticleEffect>(root, "RVFX");
    btnAlbum = BindObject(root, "btnAlbum");
    btnStaff = BindObject(root, "btnStaff");
    btnOrder = BindObject(root, "btnOrder");
    btnTaskActivity = BindObject(root, "btnTaskActivity");
    HideInGuide = BindObject(root, "HideInGuide");
    btnSleep = BindObject(root, "btnSleep");
    AlbumTips = BindObject(root, "AlbumTips");
    // The system and offer buttons bind their handlers here once they join the display.
    RefreshStaffTips();
    UpdateUIInfo();
    // The task strip's header and rows are rebuilt here once the strip joins the display.
}

void Page_DataUi::OnOpen(const std::shared_ptr<UIDataBase>& data) {
    UIBase::OnOpen(data);
    // The panel base locked camera touch at set-up; the display lies over the map for good, so it gives it
    // back.
    CameraManager::Instance().EnableCameraTouch(true);
    SetShown(btnAlbum, GuideClear(GuideID::新手引导));
    SetShown(btnStaff, GuideClear(GuideID::员工引导));
    if (btnOrder)
        if (eng::Image* image = btnOrder->GetComponent<eng::Image>()) {
            image->atlas = "OrderAtlas";
            image->sprite = GuideClear(GuideID::订单引导) ? "Bt_zy_blue" : "Bt_zy_grey";
        }
    const TaskActivityManager* activity = GameEntry::TaskActivity();
    SetShown(btnTaskActivity, GuideClear(GuideID::任务活动引导) && activity && !activity->IsInCd());
    SetShown(HideInGuide, GuideClear(GuideID::新手引导));
    SetShown(btnSleep, false);
    RefreshAlbumTips();
}

void Page_DataUi::OnClose() {
    UIBase::OnClose();
}

void Page_DataUi::DoEvent(int eventID, const EventParams& param) {
    UIBase::DoEvent(eventID, param);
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
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
}

PoolObj* Page_DataUi::TakeIcon(const std::string& poolName, eng::GameObject* parent, eng::Image* target,
                               const IconList& list) {
    PoolObj* icon = PoolManager::Instance().CreateObj<PoolObj>(poolName, parent);
    if (!icon) return nullptr;
    if (eng::RectTransform* rect = RectOf(icon)) rect->SetAnchoredPosition({0, 0});
    if (eng::ParticleEffect* trail = TrailOf(icon)) trail->Play();
    if (target && target->gameObject()->parent())
        MoveUnderKeepingPlace(icon->gameObject(), target->gameObject()->parent());
    icon->gameObject()->SetLocalScale({50, 50, 50});
    list->emplace_back(icon);
    return icon;
}

void Page_DataUi::ArriveIcon(const eng::Handle<PoolObj>& icon, const IconList& list,
                             const std::function<void()>& lastArrived) {
    if (PoolObj* obj = icon.Get()) {
        if (eng::ParticleEffect* trail = TrailOf(obj)) trail->Stop();
        // A money icon's shrink stops here, so an icon taken again soon starts at full size.
        eng::Tweens(engine()).Kill(obj->gameObject());
        std::erase(*list, icon);
        obj->RecycleSelf(false);
    } else {
        std::erase(*list, icon);
    }
    if (list->empty() && lastArrived) lastArrived();
}

void Page_DataUi::ShowDiamondOrMoney(const std::string& templateName, int count, eng::Image* target,
                                     std::function<void()> completion) {
    auto icons = std::make_shared<std::vector<eng::Handle<PoolObj>>>();
    for (int i = 0; i < count; ++i) TakeIcon(templateName, gameObject(), target, icons);
    if (icons->empty()) return;
    ++flyingRewards_;
    StartRoutine(Ani(icons, eng::Handle<eng::Image>(target), std::move(completion)));
}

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
    for (int i = 0; i < count; ++i) TakeIcon("TX_Pr_cpD", nullptr, target, icons);
    if (icons->empty()) return;
    ++flyingRewards_;
    MoneyAni(icons, eng::Handle<eng::Image>(target), std::move(completion));
}

void Page_DataUi::MoneyAni(IconList icons, eng::Handle<eng::Image> target, std::function<void()> completion) {
    eng::Handle<Page_DataUi> self(this);
    const auto lastArrived = [self, completion] {
        if (self) --self->flyingRewards_;
        if (completion) completion();
    };
    const eng::Ease zhaKai = EaseZhaKai, feiXing = EaseFeiXing, luanFei = EaseLuanFei;
    for (const eng::Handle<PoolObj>& icon : *icons) {
        eng::RectTransform* rect = RectOf(icon.Get());
        if (!rect) continue;
        eng::Handle<eng::RectTransform> r(rect);
        const eng::Vec2 burst =
            rect->anchoredPosition + eng::Vec2{float(Rand(-400, 400)), float(Rand(-300, 300))};
        const eng::Vec2 j1{float(Rand(-50, 50)), float(Rand(-50, 50))};
        const eng::Vec2 j2{float(Rand(-34, 34)), float(Rand(-34, 34))};
        const eng::Vec2 j3{float(Rand(-20, 20)), float(Rand(-20, 20))};
        AnchorTo(rect, burst, 0.6f).SetEase(zhaKai).OnComplete([=] {
            if (!r) return;
            AnchorTo(r.Get(), AnchoredOf(target), 1200).SetSpeedBased().SetEase(feiXing).OnComplete([=] {
                if (!r) return;
                // The shrink follows the time scale; the jitter does not.
                eng::Tweens(*eng::Engine::Current())
                    .Scale(r->gameObject(), 0.0f, 1.5f)
                    .SetEase(eng::Ease::Linear);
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
