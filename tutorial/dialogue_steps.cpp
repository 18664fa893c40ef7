// The steps that talk to the player and make the player act: a line of dialogue, a finger on a control or a
// world object, and the finger overlay over a named object.
#include <memory>

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "framework/event_manager.h"
#include "framework/localization_manager.h"
#include "framework/my_button.h"
#include "framework/pool_manager.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "tutorial/guide_2d.h"
#include "tutorial/guide_handlers.h"
#include "tutorial/guide_links.h"
#include "tutorial/guide_manager.h"
#include "tutorial/guide_step_base.h"
#include "tutorial/guide_world.h"
#include "tutorial/page_guide.h"
#include "tutorial/page_mask_panel.h"
#include "tutorial/ui_finger.h"
#include "world/agents/camera_manager.h"
#include "world/agents/transpot_car.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"

namespace {

void SetTimeScale(float s) {
    eng::Engine::Current()->time().SetTimeScale(s);
}

// A line of dialogue on Page_Guide. OnStart opens the page with the localised text, DoEvent closes
// it when the dismissal event comes in, and OnUpdate turns the flag DoEvent set into Success,
// restoring time there if asked.
class NpcTalk : public GuideBase {
  public:
    std::string DialogeKey;
    // The two flags are independent: a step may freeze time and leave it at 0 for a later step, or
    // only put it back to 1.
    bool NeedTimeScale = false;
    bool NeedRecoveryTimeScale = false;
    eng::Handle<UIBase> Ui;

    void Deserialize(const eng::Json& node) override {
        GuideBase::Deserialize(node);
        Read(node, "DialogeKey", DialogeKey);
        Read(node, "NeedTimeScale", NeedTimeScale);
        Read(node, "NeedRecoveryTimeScale", NeedRecoveryTimeScale);
    }

  protected:
    void OnStart() override {
        // Clears a completion left by an earlier run, which would otherwise end the step on its
        // first update.
        IsComplete = false;
        auto* page = UIManager::Instance().OpenUI<Page_Guide>(UILevel::PopUp);
        Ui = eng::Handle<UIBase>(page);
        if (page) page->ShowDialoge(LocalizationManager::Instance().GetValue(DialogeKey));
        if (NeedTimeScale) SetTimeScale(0);
    }
    eng::TaskStatus OnUpdate() override {
        guide_world::CameraTouch(false);
        if (!IsComplete) return eng::TaskStatus::Running;
        if (NeedRecoveryTimeScale) SetTimeScale(1);
        return eng::TaskStatus::Success;
    }
    void DoEvent(int eventID, const EventParams& param) override {
        if (GuideStepCode(eventID, param) != GuideStep::DialogueDismissed) return;
        IsComplete = true;
        UIManager::Instance().CloseUI<Page_Guide>();
    }
};

// Points a finger at a world object or a UI control and waits for the player. OnStart places the
// finger and freezes time; a tap runs the target's own action through OnWorldTap or OnControlTap.
// Completion comes from the awaited event in DoEvent or, for world targets, from the tap itself;
// OnUpdate then lets time run again.
class Guide_ShowTip : public GuideBase {
  public:
    // Bool3D wins when Bool2D is set as well; with neither, no finger appears and only the awaited
    // event completes the step.
    bool Bool3D = false;
    // For world targets: true moves the camera to the equipment and opens its level-up page, false
    // clicks the TranspotCar that holds the target.
    bool IsBuilding = false;
    EquipmentID EquipId = EquipmentID::None;
    // Optional object looked up under the equipment; when empty, the finger points at the
    // equipment itself.
    std::string TargetName;
    bool Bool2D = false;
    std::string
        SelectUi;  // the panel class: Page_Levelup, Page_DataUi, UIShop, Page_Ad_Truck, UITaskActivity
    std::string ButtonName;
    // Matters only with the level-up page, where false picks the button from row ItemIndex of
    // Content and closes the page shortly after the awaited event.
    bool IsNormal = true;
    int ItemIndex = 0;

    void Deserialize(const eng::Json& node) override {
        GuideBase::Deserialize(node);
        Read(node, "Bool3D", Bool3D);
        Read(node, "IsBuilding", IsBuilding);
        std::string equip;
        Read(node, "EquipId", equip);
        if (!equip.empty()) {
            if (auto id = EnumFromName<EquipmentID>(equip))
                EquipId = *id;
            else
                eng::Log::Error("引导步骤的EquipId无效: " + equip);
        }
        Read(node, "TargetName", TargetName);
        Read(node, "Bool2D", Bool2D);
        Read(node, "SelectUi", SelectUi);
        Read(node, "ButtonName", ButtonName);
        Read(node, "IsNormal", IsNormal);
        Read(node, "ItemIndex", ItemIndex);
    }

  protected:
    void OnStart() override {
        IsComplete = false;
        finger_ = {};
        GuideManager::Instance().CanShowSpeedBtn = false;
        if (!eng::Engine::Current()->Find("GameEntry", true)) eng::Log::Info("没有找到GameEntery");
        if (Bool3D)
            StartWorld();
        else if (Bool2D)
            StartControl();
        if (!NoTimeScale) SetTimeScale(0);
    }

    eng::TaskStatus OnUpdate() override {
        guide_world::CameraTouch(false);
        if (!IsComplete) return eng::TaskStatus::Running;
        SetTimeScale(1);
        EventManager::Instance().Send<EventID::RefreshDataUI>();
        GuideManager::Instance().CanShowSpeedBtn = true;
        return eng::TaskStatus::Success;
    }

    void OnEnd() override { ReturnFinger(); }
    void OnRelease() override {
        ReturnFinger();
        GuideBase::OnRelease();
    }

    void DoEvent(int eventID, const EventParams& param) override {
        if (!Event || GuideStepCode(eventID, param) != EventIndex || !isRunning()) return;
        IsComplete = true;
        ReturnFinger();
        if (ui_ && ui_->className() == guide_links::kLevelupPage && !IsNormal) {
            // A copy of the handle, not this, goes into the delayed call: the step may have ended
            // by then, and Get gives null if the page is gone.
            eng::Handle<UIBase> panel = ui_;
            UtilDelay(0.5f, [panel] {
                if (UIBase* levelup = panel.Get()) guide_links::CloseLevelupPage(levelup);
            });
        }
    }

  private:
    // Parameters are taken by value so they live in the coroutine frame; references could dangle
    // once the caller returns during the wait.
    static eng::Routine After(float seconds, std::function<void()> action) {
        co_await eng::WaitForSeconds(seconds);
        action();
    }
    void UtilDelay(float seconds, std::function<void()> action) {
        // Game time: the pointing step has put the time scale back to 1 by then.
        GuideManager::Instance().StartRoutine(After(seconds, std::move(action)));
    }

    Guide2D* TakeFinger(eng::GameObject* parent) {
        Guide2D* f = PoolManager::Instance().CreateObj<Guide2D>(Guide2D::kPoolName, parent);
        finger_ = eng::Handle<Guide2D>(f);
        return f;
    }

    // Runs after a tap, after the event, in OnEnd and in OnRelease. The handle is cleared each
    // time, so repeated calls do nothing, and an inactive finger is only forgotten, not recycled
    // again.
    void ReturnFinger() {
        if (Guide2D* f = finger_.Get(); f && f->gameObject()->activeSelf()) f->RecycleSelf();
        finger_ = {};
    }

    void StartWorld() {
        UIBase* hud = guide_world::Panel("Page_DataUi");
        ui_ = eng::Handle<UIBase>(hud);
        EquipmentBase* equip = MapManager::Instance().GetEquip(EquipId);
        eng::GameObject* target = equip ? equip->gameObject() : nullptr;
        if (target && !TargetName.empty()) target = guide_world::TransformLookup(target, TargetName);
        target_ = eng::Handle<eng::GameObject>(target);
        if (!hud || !target) {
            eng::Log::Error("引导找不到目标: " + std::string(EnumName(EquipId)) + " " + TargetName);
            return;
        }
        Guide2D* f = TakeFinger(hud->gameObject());
        if (!f) return;
        // The finger is a child of the HUD, so the world position goes through screen space into
        // the HUD's local coordinates.
        const eng::Vec2 screen = Util::Instance().WorldPointToScreenPoint(target->position());
        const eng::Vec2 local = Util::Instance().ScreenPointToUILocalPoint(
            hud->gameObject()->GetComponent<eng::RectTransform>(), screen);
        f->GuideSkeletonSetPos(local.x, local.y, 0);
        std::weak_ptr<bool> alive = alive_;
        f->GuideSkeletAddListen(
            [this, alive](EquipmentID id) {
                if (!alive.expired()) OnWorldTap(id);
            },
            EquipId);
    }

    void StartControl() {
        UIBase* panel = guide_world::Panel(SelectUi);
        ui_ = eng::Handle<UIBase>(panel);
        if (!panel) {
            eng::Log::Error("引导找不到面板: " + SelectUi);
            return;
        }
        eng::GameObject* root = panel->gameObject();
        eng::RectTransform* button = nullptr;
        Guide2D* f = nullptr;
        if (SelectUi == guide_links::kLevelupPage && !IsNormal) {
            eng::RectTransform* content = guide_world::RectLookup(root, "Content");
            // ItemIndex counts the direct children of Content: with three rows 0 to 2 are valid,
            // while -1 or 3 gives no row and ends in the error below.
            eng::GameObject* row =
                content && ItemIndex >= 0 && size_t(ItemIndex) < content->gameObject()->children().size()
                    ? content->gameObject()->children()[size_t(ItemIndex)].get()
                    : nullptr;
            button = row ? guide_world::RectLookup(row, ButtonName) : nullptr;
            if (button && button->gameObject()->parent()) {
                f = TakeFinger(button->gameObject()->parent());
                if (auto* rect = f ? f->gameObject()->GetComponent<eng::RectTransform>() : nullptr) {
                    // The finger sits beside the button under the same parent, so it needs the
                    // same anchors before the button's anchoredPosition means the same place. A
                    // button at (100, 50) puts the finger at (114.8, 14).
                    rect->SetAnchors(button->anchorMin, button->anchorMax);
                    // Over the button's centre, a little down-right so the finger tip sits on it.
                    rect->SetAnchoredPosition(button->anchoredPosition + eng::Vec2{14.8f, -36});
                }
            }
        } else {
            button = guide_world::RectLookup(root, ButtonName);
            if (button) {
                f = TakeFinger(button->gameObject());
                if (f) f->GuideSkeletonSetPos(0, -10, 0);
            }
        }
        button_ = eng::Handle<eng::RectTransform>(button);
        if (!f) {
            eng::Log::Error("引导找不到按钮: " + SelectUi + "/" + ButtonName);
            return;
        }
        f->gameObject()->SetLocalScale({0.75f, 0.75f, 0.75f});
        std::weak_ptr<bool> alive = alive_;
        f->GuideSkeletAddListen([this, alive] {
            if (!alive.expired()) OnControlTap();
        });
    }

    // Passes the tap on the finger to the control it points at. It does not set IsComplete: a
    // control step ends only when the event matching EventIndex arrives in DoEvent.
    void OnControlTap() {
        eng::RectTransform* button = button_.Get();
        if (!button) return;
        if (auto* my = button->gameObject()->GetComponent<MyButton>()) {
            if (my->IsDragButton) {
                if (my->Action()) my->Action()();
            } else {
                my->onClick.Invoke();
            }
        } else if (auto* toggle = button->gameObject()->GetComponent<eng::Toggle>()) {
            // Sets the toggle on rather than flipping it, so one that is already on stays on.
            toggle->SetIsOn(true);
        }
    }

    // Ends the step at once for a plain target; for a building, only when the camera move calls
    // back and the level-up page has been asked for.
    void OnWorldTap(EquipmentID id) {
        ReturnFinger();
        if (IsBuilding) {
            if (auto* mask = UIManager::Instance().GetUI<Page_MaskPanel>())
                mask->ShowMaskAndDong(false, nullptr);
            EquipmentBase* equip = MapManager::Instance().GetEquip(id);
            CameraManager* camera = guide_world::Camera();
            // Without the equipment or the camera there is no move to wait for, so the step
            // completes here; no callback would come to do it later.
            if (!equip || !camera) {
                IsComplete = true;
                return;
            }
            const eng::Vec3 p = equip->gameObject()->position();
            eng::Handle<EquipmentBase> handle(equip);
            // Move2Pos returns the key only after the callback has been built, so both share one
            // string: the assignment fills it and the callback reads it later. A callback run
            // inside Move2Pos itself would still see it empty.
            auto key = std::make_shared<std::string>();
            std::weak_ptr<bool> alive = alive_;
            *key = camera->Move2Pos(p.x, p.y, p.z, [this, alive, handle, key] {
                if (alive.expired()) return;
                if (handle) map_links::OpenEquipmentLevelupPage(handle.Get(), *key);
                IsComplete = true;
            });
        } else {
            // The target may be a part found by TargetName, so the search climbs from it through
            // its parents to the first TranspotCar.
            if (eng::GameObject* t = target_.Get())
                for (eng::GameObject* o = t; o; o = o->parent())
                    if (auto* car = o->GetComponent<TranspotCar>()) {
                        car->OnClickMouseDown();
                        break;
                    }
            IsComplete = true;
        }
    }

    eng::Handle<UIBase> ui_;
    eng::Handle<eng::GameObject> target_;
    eng::Handle<eng::RectTransform> button_;
    eng::Handle<Guide2D> finger_;
    // Callbacks handed to the finger and the camera check it: the step may be gone when they fire.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Opens the UIFinger overlay for a named scene object and wires its click to a handler found by
// className and apiName. OnStart does the setup, OnUpdate waits for the overlay to go, and
// LowerTarget undoes the sorting change made for the UIItem mask type.
class ShowUIFinger : public eng::Action {
  public:
    std::string targetName;
    UIFingerType maskType = UIFingerType::Mask;
    eng::Vec2 offset;
    bool isWorldPoint = false;
    int clickTimes = 1;
    std::string className, apiName;
    bool IsSpecial = false;

    void Deserialize(const eng::Json& node) override {
        Read(node, "targetName", targetName);
        int mask = int(maskType);
        Read(node, "maskType", mask);
        // A number outside 0 to 2 is dropped, so 5 leaves maskType at its default, Mask.
        if (mask >= 0 && mask <= 2) maskType = UIFingerType(mask);
        // Exactly two numbers are accepted: [10, -5] is used, while [10] or a list holding text
        // leaves offset unchanged.
        if (auto it = node.find("offset"); it != node.end() && it->is_array() && it->size() == 2 &&
                                           (*it)[0].is_number() && (*it)[1].is_number())
            offset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        Read(node, "isWorldPoint", isWorldPoint);
        Read(node, "clickTimes", clickTimes);
        Read(node, "className", className);
        Read(node, "apiName", apiName);
        Read(node, "IsSpecial", IsSpecial);
    }

  protected:
    void OnStart() override {
        _isReady = false;
        _uiFinger = {};
        eng::GameObject* target = guide_world::SceneObject(targetName);
        if (!target) {
            eng::Log::Error("找不到名为:" + targetName + "的对象");
            return;
        }
        std::function<void()> action;
        if (IsSpecial) {
            eng::Log::Error("小游戏大厅尚未开放");
            return;
        }
        // The handler is resolved before the overlay opens, so a miss is logged and no finger is
        // shown without a handler behind it.
        GuideHandlers::Resolved r = GuideHandlers::Resolve(className, apiName, target);
        switch (r.miss) {
            case GuideHandlers::Miss::Class:
                eng::Log::Error("不存在名为:" + className + "的类");
                return;
            case GuideHandlers::Miss::Method:
                eng::Log::Error(className + "中不存在名为:" + apiName + "的接口");
                return;
            case GuideHandlers::Miss::Component:
                eng::Log::Error("不存在包含" + className + "的对象");
                return;
            case GuideHandlers::Miss::None:
                break;
        }
        auto data = std::make_shared<UIFingerData>();
        // World targets pass their world position, UI targets a screen position with z 0;
        // IsWorldPoint tells the overlay which one it got.
        if (isWorldPoint) {
            data->Pos = target->position();
        } else if (auto* rect = target->GetComponent<eng::RectTransform>()) {
            const eng::Vec2 c = rect->ScreenCenter();
            data->Pos = {c.x, c.y, 0};
        }
        data->Offset = {offset.x, offset.y, 0};
        data->ClickTimes = clickTimes;
        data->IsWorldPoint = isWorldPoint;
        data->MaskType = maskType;
        data->OnClick = std::move(r.call);
        _uiFinger = eng::Handle<UIFinger>(UIManager::Instance().OpenUI<UIFinger>(UILevel::Top, data));
        _isReady = true;
        if (maskType == UIFingerType::UIItem) {
            // The target draws above the overlay's mask while it is open.
            eng::Canvas* canvas = target->GetComponent<eng::Canvas>();
            if (!canvas) {
                canvas = target->AddComponent<eng::Canvas>();
                _addedCanvas = true;
            }
            // Saved before the override below; LowerTarget uses it only for a canvas the target
            // already had.
            _savedSorting = {canvas->overrideSorting, canvas->sortingOrder};
            canvas->overrideSorting = true;
            canvas->sortingOrder = kRaisedOrder;
            _canvas = eng::Handle<eng::Canvas>(canvas);
        }
    }
    eng::TaskStatus OnUpdate() override {
        // Once ready, an empty handle means the overlay is gone, and that is what ends the step.
        if (!_isReady || _uiFinger) return eng::TaskStatus::Running;
        LowerTarget();
        return eng::TaskStatus::Success;
    }
    // Covers a step that ends while the overlay is still open; after a normal finish the canvas
    // handle is already cleared and nothing happens.
    void OnEnd() override { LowerTarget(); }

  private:
    static constexpr int kRaisedOrder = 550;
    // A canvas the step added goes; one the target had gets its sorting back.
    void LowerTarget() {
        eng::Canvas* canvas = _canvas.Get();
        _canvas = {};
        if (!canvas) return;
        if (_addedCanvas) {
            eng::Engine::Current()->Destroy(canvas);
        } else {
            canvas->overrideSorting = _savedSorting.first;
            canvas->sortingOrder = _savedSorting.second;
        }
        _addedCanvas = false;
    }

    bool _isReady = false;
    eng::Handle<UIFinger> _uiFinger;
    eng::Handle<eng::Canvas> _canvas;
    bool _addedCanvas = false;
    std::pair<bool, int> _savedSorting{false, 0};
};

}  // namespace

ENG_REGISTER_TASK(NpcTalk)
ENG_REGISTER_TASK(Guide_ShowTip)
ENG_REGISTER_TASK(ShowUIFinger)
