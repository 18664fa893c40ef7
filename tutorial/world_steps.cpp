// The guide steps that move the camera, work the mask panel, wait on the game and do one small thing each.
#include <memory>

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/ui_manager.h"
#include "offers/sdk_manager.h"
#include "tutorial/guide_links.h"
#include "tutorial/guide_manager.h"
#include "tutorial/guide_step_base.h"
#include "tutorial/guide_world.h"
#include "tutorial/page_mask_panel.h"
#include "world/agents/camera_manager.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_manager.h"

namespace {

// The scale belongs to the engine, not to a step, so it stays in force after the step ends until
// something sets it again.
void SetTimeScale(float s) {
    eng::Engine::Current()->time().SetTimeScale(s);
}
using eng::TaskStatus;

// --- camera
// -------------------------------------------------------------------------------------------------

class CameraFocus : public GuideBase {
  public:
    // Used for this move only; on arrival the speed is set to 100, not to whatever it was before.
    float Speed = 150;
    // When true the camera goes to the equipment itself and TargetName is ignored; when false it
    // goes to the part of that equipment named TargetName.
    bool IsBuild = true;
    EquipmentID EquipID = EquipmentID::None;
    std::string TargetName;

    void Deserialize(const eng::Json& node) override {
        GuideBase::Deserialize(node);
        Read(node, "Speed", Speed);
        Read(node, "IsBuild", IsBuild);
        std::string id;
        Read(node, "EquipID", id);
        // EquipID is stored as a name. An empty one keeps None without a word, while an unknown
        // name also keeps the default but is logged.
        if (auto e = EnumFromName<EquipmentID>(id))
            EquipID = *e;
        else if (!id.empty())
            eng::Log::Error("引导步骤的EquipID无效: " + id);
        Read(node, "TargetName", TargetName);
    }

  protected:
    void OnStart() override {
        IsComplete = false;
        CameraManager* camera = guide_world::Camera();
        EquipmentBase* equip = MapManager::Instance().GetEquip(EquipID);
        eng::GameObject* target = equip ? equip->gameObject() : nullptr;
        if (target && !IsBuild) target = guide_world::TransformLookup(target, TargetName);
        // Without a camera or a target no arrival would ever be reported, so the step logs the
        // problem and completes.
        if (!camera || !target) {
            eng::Log::Error("引导找不到镜头目标: " + std::string(EnumName(EquipID)) + " " + TargetName);
            IsComplete = true;
            return;
        }
        camera->ChangeSpeed(Speed);
        const eng::Vec3 p = target->position();
        // The camera may arrive after this step is destroyed. The callback holds only a weak
        // pointer to alive_, so it can tell and leave the dead object alone.
        std::weak_ptr<bool> alive = alive_;
        const auto arrived = [this, alive] {
            if (alive.expired()) return;
            IsComplete = true;
            // Camera touch stays off after the step; nothing in this class switches it back on, so
            // a later step has to.
            guide_world::CameraTouch(false);
            // Looked up again, since the pointer from OnStart may be out of date by the time the
            // camera arrives.
            if (CameraManager* c = guide_world::Camera()) c->ChangeSpeed(100);
        };
        if (IsBuild)
            camera->GuideNoSizeMove2Pos(p.x, p.y, p.z, arrived);
        else
            camera->Move2Pos(p.x, p.y, p.z, arrived);
    }
    TaskStatus OnUpdate() override { return IsComplete ? TaskStatus::Success : TaskStatus::Running; }
    // The matching step code ends the step early but doesn't stop the camera. The arrival callback
    // can still run later, and then it switches touch off and resets the speed while another step
    // is active.
    void DoEvent(int eventID, const EventParams& param) override {
        if (GuideStepCode(eventID, param) == EventIndex && isRunning()) IsComplete = true;
    }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class CameraMoveAction : public eng::Action {
  public:
    eng::Vec3 Pos;
    void Deserialize(const eng::Json& node) override { Read(node, "Pos", Pos); }

  protected:
    void OnStart() override {
        done_ = false;
        CameraManager* camera = guide_world::Camera();
        // With no camera there is nothing to wait for, so the step ends on its next update.
        if (!camera) {
            done_ = true;
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        camera->Move2Pos(Pos.x, Pos.y, Pos.z, [this, alive] {
            if (!alive.expired()) done_ = true;
        });
    }
    TaskStatus OnUpdate() override { return done_ ? TaskStatus::Success : TaskStatus::Running; }

  private:
    bool done_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Moves the camera to a scene object found by name, with its own view size, and can send an event
// on arrival.
class Move2Pos : public eng::Action {
  public:
    std::string targetName;
    eng::Vec3 offset;
    float size = 20;
    // Stays empty when no key is given or the key is unknown. The key is parsed on loading, so a
    // wrong name is logged then and not at arrival.
    std::optional<int> onReachEvent;

    void Deserialize(const eng::Json& node) override {
        Read(node, "targetName", targetName);
        Read(node, "offset", offset);
        Read(node, "size", size);
        std::string key;
        Read(node, "onReachEventKey", key);
        if (!key.empty()) {
            onReachEvent = ParseEventId(key);
            if (!onReachEvent) eng::Log::Error("引导步骤的事件ID无效: " + key);
        }
    }

  protected:
    void OnStart() override {
        reached_ = false;
        eng::GameObject* target = guide_world::SceneObject(targetName);
        CameraManager* camera = guide_world::Camera();
        if (!target) {
            eng::Log::Error("找不到名为:" + targetName + "的对象");
            return;
        }
        if (!camera) return;
        const eng::Vec3 p = target->position();
        std::weak_ptr<bool> alive = alive_;
        // The height comes from offset.y + 75 alone; the target's own y isn't used. A target at
        // (10, 3, 20) with offset (1, 0, -2) sends the camera to (11, 75, 18).
        camera->GuideMove2Pos(p.x + offset.x, offset.y + 75, p.z + offset.z, size, [this, alive] {
            if (alive.expired()) return;
            // The event goes out before the step counts as reached.
            if (onReachEvent) EventManager::Instance().SendById(*onReachEvent);
            reached_ = true;
        });
    }
    TaskStatus OnUpdate() override { return reached_ ? TaskStatus::Success : TaskStatus::Running; }

  private:
    bool reached_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Starts or stops the camera following a scene object, together with a change of game speed.
// Without Event it ends in its first update and leaves the following and the speed in force, so a
// later step with BoolAlong off has to undo them. With Event it waits for its step code and undoes
// both itself.
class Guide_CameraALong : public GuideBase {
  public:
    std::string TargetName;
    bool BoolAlong = false;
    int TimeScale = 1;
    void Deserialize(const eng::Json& node) override {
        GuideBase::Deserialize(node);
        Read(node, "TargetName", TargetName);
        Read(node, "BoolAlong", BoolAlong);
        Read(node, "TimeScale", TimeScale);
    }

  protected:
    void OnStart() override {
        CameraManager* camera = guide_world::Camera();
        if (BoolAlong) {
            if (camera) camera->GuideAlongWithJeep(guide_world::SceneObject(TargetName));
            // Negative values become 0, which stops game time: -2 gives 0, 3 gives 3.
            SetTimeScale(float(std::max(0, TimeScale)));
        } else {
            if (camera) camera->StopGuideAlong();
            SetTimeScale(1);
        }
    }
    TaskStatus OnUpdate() override {
        guide_world::CameraTouch(false);
        if (!Event) return TaskStatus::Success;
        if (!IsComplete) return TaskStatus::Running;
        // Goes back to normal speed, not to the speed that held before the step.
        SetTimeScale(1);
        if (CameraManager* camera = guide_world::Camera()) camera->StopGuideAlong();
        return TaskStatus::Success;
    }
    void DoEvent(int eventID, const EventParams& param) override {
        if (GuideStepCode(eventID, param) == EventIndex) IsComplete = true;
    }
};

// Asks for the new size and ends in the same update, without waiting for the camera to reach it.
class Guide_ChangeCamerSize : public eng::Action {
  public:
    float NeedChangeSize = 60;
    void Deserialize(const eng::Json& node) override { Read(node, "NeedChangeSize", NeedChangeSize); }

  protected:
    TaskStatus OnUpdate() override {
        if (CameraManager* camera = guide_world::Camera()) camera->ChangeCameraSize(NeedChangeSize);
        return TaskStatus::Success;
    }
};

// Holds the guide until the step code equal to EventIndex arrives, and keeps camera touch off on
// every update meanwhile. Touch is still off when it ends.
class GuideWait : public GuideBase {
  protected:
    // Cleared at each start, so a code from an earlier run can't finish this one.
    void OnStart() override { iscomplete_ = false; }
    TaskStatus OnUpdate() override {
        guide_world::CameraTouch(false);
        return iscomplete_ ? TaskStatus::Success : TaskStatus::Running;
    }
    void DoEvent(int eventID, const EventParams& param) override {
        // A code that comes before the step is running is ignored, so the sender has to fire after
        // the step has started.
        if (GuideStepCode(eventID, param) == EventIndex && isRunning()) iscomplete_ = true;
    }

  private:
    bool iscomplete_ = false;
};

// --- mask
// ---------------------------------------------------------------------------------------------------

class Guide_BoolMask : public GuideBase {
  public:
    bool MaskOpen = true;
    void Deserialize(const eng::Json& node) override {
        GuideBase::Deserialize(node);
        Read(node, "MaskOpen", MaskOpen);
    }

  protected:
    TaskStatus OnUpdate() override {
        UIManager& ui = UIManager::Instance();
        if (MaskOpen) {
            // An open panel is left as it is, so its target and switches survive a second step of
            // this kind.
            if (!ui.GetUI<Page_MaskPanel>()) ui.OpenUI<Page_MaskPanel>(UILevel::Common);
        } else {
            ui.CloseUI<Page_MaskPanel>();
            // Closing the mask also gives back camera touch, which the camera and wait steps leave
            // off.
            guide_world::CameraTouch(true);
        }
        return TaskStatus::Success;
    }
};

// The three mask-panel switches share their fields: on or off, and the target's scene name.
class MaskSwitch : public GuideBase {
  public:
    bool On = true;
    std::string TargetName;

  protected:
    // The on/off field has a different name in the data of each step, OpenTip or MaskOpen, so the
    // derived class passes it in.
    void ReadSwitch(const eng::Json& node, const char* field) {
        GuideBase::Deserialize(node);
        Read(node, field, On);
        Read(node, "TargetName", TargetName);
    }
    // When off the scene isn't searched and null is passed, which leaves the panel's last target
    // in place.
    eng::GameObject* TargetIfOn() const { return On ? guide_world::SceneObject(TargetName) : nullptr; }
    // Null while the panel isn't open. The switches then do nothing and still succeed, so a
    // Guide_BoolMask step has to open the panel before them.
    Page_MaskPanel* Mask() const { return UIManager::Instance().GetUI<Page_MaskPanel>(); }
};

// Switches the car tip, which follows its target every frame while on; the dark mask isn't
// touched.
class Guide_StarCarTip : public MaskSwitch {
  public:
    void Deserialize(const eng::Json& node) override { ReadSwitch(node, "OpenTip"); }

  protected:
    TaskStatus OnUpdate() override {
        if (Page_MaskPanel* m = Mask()) m->ShowCarTip(On, TargetIfOn());
        return TaskStatus::Success;
    }
};

// Switches the mask with a hole that follows its target every frame.
class Guide_StarDongTip : public MaskSwitch {
  public:
    void Deserialize(const eng::Json& node) override { ReadSwitch(node, "OpenTip"); }

  protected:
    TaskStatus OnUpdate() override {
        if (Page_MaskPanel* m = Mask()) m->ShowDongTip(On, TargetIfOn());
        return TaskStatus::Success;
    }
};

// Switches the mask with a hole that is placed once. It doesn't turn the following on, so it suits
// a target that stays still.
class Guide_StarMaskDong : public MaskSwitch {
  public:
    void Deserialize(const eng::Json& node) override { ReadSwitch(node, "MaskOpen"); }

  protected:
    TaskStatus OnUpdate() override {
        if (Page_MaskPanel* m = Mask()) m->ShowMaskAndDong(On, TargetIfOn());
        return TaskStatus::Success;
    }
};

// Sets the guide flag that the mask panel reads each frame; while it is false the panel keeps its
// speed-up button hidden.
class Guide_DontNeedDong : public Action_Ex {
  public:
    bool NeedDong = true;
    void Deserialize(const eng::Json& node) override { Read(node, "NeedDong", NeedDong); }

  protected:
    TaskStatus OnUpdate() override {
        GuideManager::Instance().NeedDong = NeedDong;
        return TaskStatus::Success;
    }
};

// --- head-up display
// ----------------------------------------------------------------------------------------

class Guide_ShowDoubleButton : public Action_Ex {
  protected:
    TaskStatus OnUpdate() override {
        // The group the head-up display keeps hidden during the first guide, and its free chest.
        if (guide_links::ShowHudDoubleButton.Provided()) guide_links::ShowHudDoubleButton();
        return TaskStatus::Success;
    }
};

// --- waits, flags, one-shots
// --------------------------------------------------------------------------------

class WaitBackDataUI : public eng::Action {
  protected:
    // Polls the count, so it ends at the first update that finds no top page, which is at once if
    // none is open.
    TaskStatus OnUpdate() override {
        return UIManager::Instance().GetAllTopUICount() == 0 ? TaskStatus::Success : TaskStatus::Running;
    }
};

// Waits for a stored number to become exactly 1, the value SetTrue writes under the same Key. A
// key that was never stored reads as 0 and keeps the step waiting, and so does any other value,
// such as 2.
class WaitTrue : public eng::Action {
  public:
    std::string Key;
    void Deserialize(const eng::Json& node) override { Read(node, "Key", Key); }

  protected:
    TaskStatus OnUpdate() override {
        return GameDataManager::Instance().GetInt(Key, 0) == 1 ? TaskStatus::Success : TaskStatus::Running;
    }
};

class SetTrue : public eng::Action {
  public:
    std::string Key;
    void Deserialize(const eng::Json& node) override { Read(node, "Key", Key); }

  protected:
    TaskStatus OnUpdate() override {
        // An empty key is skipped, so a node without one stores nothing and still succeeds.
        if (!Key.empty()) GameDataManager::Instance().SetInt(Key, 1);
        return TaskStatus::Success;
    }
};

// Passes the scale on as it is. Unlike Guide_CameraALong it takes fractions, such as 0.5 for half
// speed, and doesn't raise negative values to 0. Nothing here restores the old speed.
class SetTimescale : public eng::Action {
  public:
    float scale = 1;
    void Deserialize(const eng::Json& node) override { Read(node, "scale", scale); }

  protected:
    TaskStatus OnUpdate() override {
        SetTimeScale(scale);
        return TaskStatus::Success;
    }
};

class AddMoney : public Action_Ex {
  public:
    double num = 0;
    void Deserialize(const eng::Json& node) override { Read(node, "num", num); }

  protected:
    TaskStatus OnUpdate() override {
        // Only a positive amount is credited. A num of -50 takes nothing away and just causes the
        // redraw, as does the default of 0.
        if (num > 0)
            DataManager::Instance().CreditMoney(num);
        else
            EventManager::Instance().Send<EventID::RefreshDataUI>();  // nothing to credit; the redraw stays
        return TaskStatus::Success;
    }
};

// Reports the number from the node through the SDK manager and moves on without waiting for a
// result.
class Guide_SendMaiDianEvent : public GuideBase {
  public:
    int MaiDianIndex = 0;
    void Deserialize(const eng::Json& node) override {
        GuideBase::Deserialize(node);
        Read(node, "MaiDianIndex", MaiDianIndex);
    }

  protected:
    TaskStatus OnUpdate() override {
        SDKManager::Instance().SendGuideEvent(MaiDianIndex);
        return TaskStatus::Success;
    }
};

// Only sends the event; what gets created is up to its listeners, and the step doesn't wait for
// them.
class Guide_CreatOneNewObj : public GuideBase {
  protected:
    TaskStatus OnUpdate() override {
        EventManager::Instance().Send<EventID::GuideCreatnewObj>();
        return TaskStatus::Success;
    }
};

// A condition that changes state. While the first guide isn't cleared and IsFristCarPath is set,
// it clears the flag and fails, so it fails once and a second check succeeds. Checking it an extra
// time therefore changes the path the tree takes.
class Guide_BoolIsFinishGuide : public eng::Conditional {
  protected:
    TaskStatus OnUpdate() override {
        GuideManager& guide = GuideManager::Instance();
        if (guide.IsGuideClear(GuideID::新手引导) || !guide.IsFristCarPath) return TaskStatus::Success;
        guide.IsFristCarPath = false;
        return TaskStatus::Failure;
    }
};

// --- steps without an effect, and the ones that never finish
// ------------------------------------------------

class Guide_CreatNewMan : public eng::Action {};
// Like the step above it, this overrides nothing, so the base class alone decides how it runs and
// ends.
class Guide_BlackMaskSomeTime : public Action_Ex {};

// Never succeeds by itself: a sequence stays at this step until something outside it stops or
// restarts the tree.
class Guide_ButtonShow : public GuideBase {
  protected:
    TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

// Also never ends by itself, but keeps camera touch off for as long as it runs.
class ShowDataUIButton : public Action_Ex {
  protected:
    TaskStatus OnUpdate() override {
        guide_world::CameraTouch(false);
        return TaskStatus::Running;
    }
};

}  // namespace

// A new step needs its own line here, since its class can't be named outside this file. MaskSwitch
// has none because it is just the shared base of the three switches.
ENG_REGISTER_TASK(CameraFocus)
ENG_REGISTER_TASK(CameraMoveAction)
ENG_REGISTER_TASK(Move2Pos)
ENG_REGISTER_TASK(Guide_CameraALong)
ENG_REGISTER_TASK(Guide_ChangeCamerSize)
ENG_REGISTER_TASK(GuideWait)
ENG_REGISTER_TASK(Guide_BoolMask)
ENG_REGISTER_TASK(Guide_StarCarTip)
ENG_REGISTER_TASK(Guide_StarDongTip)
ENG_REGISTER_TASK(Guide_StarMaskDong)
ENG_REGISTER_TASK(Guide_DontNeedDong)
ENG_REGISTER_TASK(Guide_ShowDoubleButton)
ENG_REGISTER_TASK(WaitBackDataUI)
ENG_REGISTER_TASK(WaitTrue)
ENG_REGISTER_TASK(SetTrue)
ENG_REGISTER_TASK(SetTimescale)
ENG_REGISTER_TASK(AddMoney)
ENG_REGISTER_TASK(Guide_SendMaiDianEvent)
ENG_REGISTER_TASK(Guide_CreatOneNewObj)
ENG_REGISTER_TASK(Guide_BoolIsFinishGuide)
ENG_REGISTER_TASK(Guide_CreatNewMan)
ENG_REGISTER_TASK(Guide_BlackMaskSomeTime)
ENG_REGISTER_TASK(Guide_ButtonShow)
ENG_REGISTER_TASK(ShowDataUIButton)
