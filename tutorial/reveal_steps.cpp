// The guide steps that reveal a head-up display feature, and the waits and one-shots that reach into other
// systems (the warehouse, the first line's recipe, the sleeping-car tip, the world camera's depth).
#include <memory>

#include "economy/album_data.h"
#include "economy/album_manager.h"
#include "economy/task_activity_manager.h"
#include "engine/bt/task_registry.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "framework/game_entry.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"
#include "tutorial/guide_links.h"
#include "tutorial/guide_manager.h"
#include "tutorial/guide_step_base.h"
#include "tutorial/guide_world.h"
#include "tutorial/page_sleep_guide.h"
#include "world/agents/camera_manager.h"
#include "world/agents/point_manager.h"
#include "world/agents/transpot_car.h"
#include "world/factory/ware_house.h"

namespace {

using eng::TaskStatus;

// A head-up display feature joins the display: its reveal animation runs, then the step ends.
class RevealStep : public eng::Action {
  protected:
    // The name handed to the link to say which reveal to run; it is the one thing the derived
    // steps supply.
    virtual const char* Routine() const = 0;
    void OnStart() override {
        _isComplete = false;
        // With no display to run the reveal, no callback would ever come, so the step finishes at
        // once instead of holding up the guide.
        if (!guide_links::RevealHudFeature.Provided()) {
            _isComplete = true;
            return;
        }
        // The callback can come after the step is destroyed. alive_ dies with the step, so an
        // expired weak pointer tells the callback not to write through this.
        std::weak_ptr<bool> alive = alive_;
        guide_links::RevealHudFeature(Routine(), [this, alive] {
            if (!alive.expired()) _isComplete = true;
        });
    }
    TaskStatus OnUpdate() override { return _isComplete ? TaskStatus::Success : TaskStatus::Running; }

  private:
    bool _isComplete = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ShowAlbumSystem : public RevealStep {
    const char* Routine() const override { return "ShowAlbumSystem"; }
};
class ShowStaffSystem : public RevealStep {
    const char* Routine() const override { return "ShowStaffSystem"; }
};
class ShowOrderSystem : public RevealStep {
    const char* Routine() const override { return "ShowOrderSystem"; }
};
class ShowTaskActivitySystem : public RevealStep {
    const char* Routine() const override { return "ShowTaskActivitySystem"; }
};

// Passes the flag on if the display has provided the link, and succeeds either way, so a missing
// display doesn't hold the guide.
class EnableWarn : public eng::Action {
  public:
    bool IsEnable = false;
    void Deserialize(const eng::Json& node) override { Read(node, "IsEnable", IsEnable); }

  protected:
    TaskStatus OnUpdate() override {
        if (guide_links::EnableHudWarning.Provided()) guide_links::EnableHudWarning(IsEnable);
        return TaskStatus::Success;
    }
};

// Opens the page and ends in the same update; it doesn't wait for the tap.
class ShowSleepTips : public eng::Action {
  protected:
    TaskStatus OnUpdate() override {
        UIManager::Instance().OpenUI<Page_SleepGuide>(UILevel::PopUp);
        return TaskStatus::Success;
    }
};

// Asks the warehouse for its dialog and ends at once, whether or not a warehouse was found.
class ShowWareHouseUnlock : public eng::Action {
  protected:
    TaskStatus OnUpdate() override {
        if (auto* house = eng::Engine::Current()->FindObjectOfType<WareHouse>(true)) house->ShowDialog();
        return TaskStatus::Success;
    }
};

// Waits until the album fetched in OnStart reports enough. The lookup isn't repeated while the
// step runs, so with no album at the start it keeps running.
class WaitEnough : public eng::Action {
  protected:
    void OnStart() override {
        AlbumManager* album = GameEntry::Album();
        data_ = album ? album->GetCurWorkAlbum("流水线0") : nullptr;
    }
    TaskStatus OnUpdate() override {
        // An open pop-up holds the step even when there is already enough, so the guide goes on
        // only after the player has closed it.
        if (UIManager::Instance().GetAllTopUICount() > 0) return TaskStatus::Running;
        return data_ && data_->IsEnough() ? TaskStatus::Success : TaskStatus::Running;
    }

  private:
    // Borrowed from the album manager, not owned; fetched anew at each start.
    AlbumData* data_ = nullptr;
};

// Sets how far the world camera draws: num becomes the far clip plane, beyond which nothing is
// rendered. The camera is looked for on the first child of the manager's object, and if any link
// in that chain is missing the step changes nothing and still succeeds.
class Guide_ChangCameraLength : public Action_Ex {
  public:
    float num = 1000;
    void Deserialize(const eng::Json& node) override { Read(node, "num", num); }

  protected:
    TaskStatus OnUpdate() override {
        if (CameraManager* manager = guide_world::Camera())
            if (!manager->gameObject()->children().empty())
                if (auto* camera = manager->gameObject()->children().front()->GetComponent<eng::Camera>())
                    camera->farClipPlane = num;
        return TaskStatus::Success;
    }
};

// Puts the potato field's first car at the digger's loading spot, its trail effects hidden for the jump.
class Guide_ChangTransportCarPos : public eng::Action {
  protected:
    TaskStatus OnUpdate() override {
        eng::GameObject* carObject = guide_world::SceneObject(kFirstCar);
        TranspotCar* car = carObject ? carObject->GetComponent<TranspotCar>() : nullptr;
        PointNode* spot = PointManager::Instance().FindNode(kSpot);
        // Both are needed for the jump. If either is missing the step logs it and succeeds, so the
        // guide carries on with the car where it was.
        if (!car || !spot) {
            eng::Log::Error("引导找不到第一辆运输车或挖土豆车交互点");
            return TaskStatus::Success;
        }
        ShowTrail(*car, false);
        carObject->SetPosition(spot->Position());
        carObject->SetRotation(eng::Quat{});
        // The car may be destroyed during the delay, so the callback holds a handle and tests it
        // instead of keeping the raw pointer.
        eng::Handle<TranspotCar> handle(car);
        // The trail comes back 0.1 seconds later, not in this update, so the jump itself is over
        // before the effects show. The local rotation is cleared again first. The step doesn't
        // wait for any of this.
        GuideManager::Instance().Invoke(
            [handle] {
                if (!handle) return;
                handle->gameObject()->SetLocalRotation(eng::Quat{});
                ShowTrail(*handle.Get(), true);
            },
            0.1f);
        return TaskStatus::Success;
    }

  private:
    static constexpr const char* kFirstCar = "土豆运输车_0";
    static constexpr const char* kSpot = "EqCompontent_挖土豆车交互点";
    // The two effect children are switched together; they are addressed by index, so reordering
    // the car's effects would break this.
    static void ShowTrail(TranspotCar& car, bool show) {
        car.ShowVFXChild(2, show);
        car.ShowVFXChild(3, show);
    }
};

}  // namespace

// The classes sit in an unnamed namespace, so other files reach them only through these
// registrations. RevealStep is left out because it is abstract.
ENG_REGISTER_TASK(Guide_ChangTransportCarPos)
ENG_REGISTER_TASK(ShowAlbumSystem)
ENG_REGISTER_TASK(ShowStaffSystem)
ENG_REGISTER_TASK(ShowOrderSystem)
ENG_REGISTER_TASK(ShowTaskActivitySystem)
ENG_REGISTER_TASK(EnableWarn)
ENG_REGISTER_TASK(ShowSleepTips)
ENG_REGISTER_TASK(ShowWareHouseUnlock)
ENG_REGISTER_TASK(WaitEnough)
ENG_REGISTER_TASK(Guide_ChangCameraLength)
