// Base of the field transport cars and the forklifts: home point, the tap speed-up, and the load cycle of a
// field car (dock under the digger, fill, unload through a machine's arm).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "world/agents/car_base.h"
#include "world/factory/map_links.h"

namespace eng {
class ParticleEffect;
}
class EqCompontentBase;
class PointNode;

class TranspotCar : public CarBase, public MapTapCar {
  public:
    static constexpr float kTapResetSeconds = 2.0f;
    static constexpr float kFillStartDelay = 1.5f;
    static constexpr float kPileHeight = 3.0f;

    eng::Handle<eng::GameObject> Transform_OldParent;
    eng::Handle<eng::GameObject> Transform_NewParent;
    float CurGetNum = 0;
    float CurReMainTimes = 0;
    bool IsEnough = false;
    eng::Tween GetCropsTweener;
    eng::Handle<eng::GameObject> Transform_Houxiang;
    eng::Handle<eng::GameObject> Transform_AllObjShow;
    eng::Handle<EqCompontentBase> MyEqCompontentBase;
    eng::Handle<PointNode> HomePointNode;
    eng::Handle<eng::ParticleEffect> ParticleSystem_OutVfx;
    bool IsFinish = false;

    virtual float CurNeedNum() { return 25; }
    virtual float CurNeedAllTimes() { return 5; }
    virtual float CurEfficiency() { return 1; }
    // Number in the building's car list; places the car at its home point.
    virtual void Init(int i);

    void Deserialize(const nlohmann::json& fields) override;
    void DoEvent(int eventID, const EventParams& param) override;

    // The tap: counts a type-1 task, then speeds the car up for 2 s (until the first tutorial ends while it
    // runs).
    void OnClickMouseDown() override;
    // The car's own formula: the forklift research for forklifts, the transport-car one otherwise.
    float ChangeOwnSpeed();

    void SetOldParent(eng::GameObject* OldParent) { Transform_OldParent = OldParent; }
    void SetNewParent(eng::GameObject* NewParent) { Transform_NewParent = NewParent; }

    // Fill: starts 1.5 s later and runs the rest of the way in the rest of the time.
    void StarGetCropsCortine(std::function<void()> action);
    void StopGetCropsCortine();
    void starGetCrops(std::function<void()> iscomplete);
    bool IsFilling() const { return GetCropsTweener.IsActive(); }

    // Unloading: the machine's arm plays "work" and its events hand the load over; `time` seconds later the
    // car is empty and `oncomplete` runs.
    void DoUnloadingAction(EqCompontentBase* InEqComponents, float time, std::function<void()> oncomplete);
    // Arm events, in clip order.
    void ZhuangXiang();
    void HideObj();
    void XieZaiXiang();

  protected:
    void EndTapSpeedUp();
    // Hands what the car still carries to the machine it unloads into (once: the load then reads 0).
    void HandOverLoad();

    eng::Tween pendingFill_;

  private:
    std::string houxiangPath_, allObjShowPath_;
};
