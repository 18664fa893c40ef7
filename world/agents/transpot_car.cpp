/*
 * Runs a car's load cycle and its tap speed-up. A fill is a delayed tween that raises CurGetNum to
 * CurNeedNum; it can be stopped part-way and resumed, with CurReMainTimes holding the time still
 * owed. Unloading plays the machine's arm, whose events move the box and the load, while a timer
 * sets the end. Both routes pass the load on through HandOverLoad, which empties the car so that
 * it counts once. Init must follow Deserialize, because it looks up scene objects by the paths
 * read there.
 */
#include "world/agents/transpot_car.h"

#include <algorithm>

#include "economy/task_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/audio_manager.h"
#include "framework/event_manager.h"
#include "world/agents/point_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/crops_type.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/scene_ref.h"

void TranspotCar::Deserialize(const nlohmann::json& fields) {
    CarBase::Deserialize(fields);
    eng::ReadField(fields, "Transform_Houxiang", houxiangPath_);
    eng::ReadField(fields, "Transform_AllObjShow", allObjShowPath_);
}

void TranspotCar::Init(int i) {
    Index = i;
    CarBase::OnCreate("PotatoCar");
    eng::GameObject& self = *gameObject();
    // Here and below only empty handles are looked up, so references that are already set survive.
    if (!_anim) _anim = self.GetComponentInChildren<eng::Animator>(false);
    if (!Transform_Houxiang && !houxiangPath_.empty())
        Transform_Houxiang = ResolveSceneRef(self, houxiangPath_);
    if (!Transform_AllObjShow && !allObjShowPath_.empty())
        Transform_AllObjShow = ResolveSceneRef(self, allObjShowPath_);
    // The home point is found by the object's own name plus "出生点", so renaming the car object
    // breaks the link. A miss is logged and the car stays where it stands.
    if (PointNode* home = PointManager::Instance().FindNode(self.name() + "出生点")) {
        HomePointNode = home;
        self.SetPosition(home->Position());
    } else {
        eng::Log::Info("没有找到" + self.name() + "出生点");
    }
    // Comes after the box has been resolved, as the effect is searched for among the box's
    // children.
    if (Transform_Houxiang)
        ParticleSystem_OutVfx = Transform_Houxiang->GetComponentInChildren<eng::ParticleEffect>(true);
}

void TranspotCar::DoEvent(int eventID, const EventParams& param) {
    CarBase::DoEvent(eventID, param);
    // A tap during the first guide starts no reset timer, so the end of a guide is what ends that
    // speed-up.
    if (eventID == int(EventID::FinishGuide)) EndTapSpeedUp();
}

float TranspotCar::ChangeOwnSpeed() {
    return CarType == ::CarType::叉车 ? ChangeForkliftSpeed() : ChangeTruckSpeed();
}

void TranspotCar::EndTapSpeedUp() {
    // Changed before the speed is worked out again, in the same order as on a tap.
    MouseTimesSpeed = 0;
    ChangeOwnSpeed();
    _canClick = true;
    if (objVFX && objVFX->childCount() > 0) ShowVFXChild(1, false);
}

void TranspotCar::OnClickMouseDown() {
    // Ahead of the _canClick test, so a tap during a running speed-up still reaches the task
    // manager.
    TaskManager::Instance().FindTypeTask(1, 1);
    if (!_canClick) return;
    if (IsSleep) DoSleep(false);
    _canClick = false;
    eng::Log::Info("点击到了车");
    AudioManager::Instance().PlaySound("YX_Tap");
    switch (CarType) {
        case ::CarType::叉车:
            ShowVFXChild(1, true);
            MouseTimesSpeed = kMouseTimes;
            ChangeForkliftSpeed();
            break;
        case ::CarType::土豆运输车:
        case ::CarType::玉米运输车:
        case ::CarType::小麦运输车:
            MouseTimesSpeed = kMouseTimes;
            ChangeTruckSpeed();
            ShowVFXChild(1, true);
            break;
    }
    if (BuildingBase::IsFirstGuideClear()) DelayOnCar(kTapResetSeconds, [this] { EndTapSpeedUp(); });
}

void TranspotCar::StarGetCropsCortine(std::function<void()> action) {
    // A repeated call restarts the delay instead of queuing a second fill.
    pendingFill_.Kill();
    pendingFill_ = DelayOnCar(kFillStartDelay, [this, action = std::move(action)] { starGetCrops(action); });
}

void TranspotCar::starGetCrops(std::function<void()> iscomplete) {
    // One fill at a time: a second one would add the same load twice.
    GetCropsTweener.Kill();
    const float need = CurNeedNum();
    // Runs from the present load, not from zero, in the time that is left. Resuming at 10 of 25
    // with 3 seconds left keeps the rate of a full fill, 25 in 5 seconds.
    GetCropsTweener = eng::Tweens(engine())
                          .To([this] { return CurGetNum; }, [this](float v) { CurGetNum = v; }, need,
                              std::max(0.0f, CurReMainTimes))
                          .SetEase(eng::Ease::Linear)
                          .SetTarget(this)
                          .OnUpdate([this] {
                              if (CurReMainTimes <= 0 || !Transform_AllObjShow) return;
                              Transform_AllObjShow->SetActive(true);
                              if (eng::GameObject* pile = Transform_AllObjShow->GetChild(0)) {
                                  const float capacity = CurNeedNum();
                                  eng::Vec3 p = pile->localPosition();
                                  // The pile rises with the load: 10 of 25 gives 0.4 of
                                  // kPileHeight, which is 1.2. The capacity test avoids a division
                                  // by zero.
                                  p.y = capacity > 0 ? CurGetNum / capacity * kPileHeight : 0;
                                  pile->SetLocalPosition(p);
                              }
                          })
                          .OnComplete([this, iscomplete = std::move(iscomplete)] {
                              // Set before the callback, so code that runs there already sees a
                              // full car.
                              IsEnough = true;
                              if (iscomplete) iscomplete();
                              CurReMainTimes = CurNeedAllTimes();
                          });
}

void TranspotCar::StopGetCropsCortine() {
    // A pause also cancels a fill that has not started yet, so an undocked car never fills.
    pendingFill_.Kill();
    GetCropsTweener.Kill();
    const float capacity = CurNeedNum();
    // The share still missing scales the full time: with 10 of 25 loaded, 0.6 is left, so 3 of 5
    // seconds remain. A capacity of 0 gives no remaining time.
    const float left = capacity > 0 ? 1.0f - CurGetNum / capacity : 0.0f;
    CurReMainTimes = std::max(0.0f, CurNeedAllTimes() * left);
}

void TranspotCar::DoUnloadingAction(EqCompontentBase* InEqComponents, float time,
                                    std::function<void()> oncomplete) {
    MyEqCompontentBase = InEqComponents;
    // Without a machine there is no arm to play, but the timer still runs, so the caller's
    // oncomplete is reached.
    eng::Handle<eng::Animator> arm =
        InEqComponents ? InEqComponents->Animator_Arm : eng::Handle<eng::Animator>();
    if (arm) arm->Play("work");
    DelayOnCar(time, [this, arm, oncomplete = std::move(oncomplete)] {
        // The arm may not have emptied the box yet: the load still goes to the machine.
        HandOverLoad();
        CurGetNum = 0;
        if (oncomplete) oncomplete();
        if (arm) arm->Play("idle");
    });
}

// Called by the arm event in HideObj and again by the unloading timer. Whichever comes first
// passes on the load, say 25; the other finds 0 and adds nothing. Without a machine the load is
// still cleared.
void TranspotCar::HandOverLoad() {
    if (CurGetNum > 0 && MyEqCompontentBase) MyEqCompontentBase->AddGetNum(CurGetNum, CropsType::None);
    CurGetNum = 0;
}

void TranspotCar::ZhuangXiang() {
    // Hangs the box on the arm so that it follows the arm's movement. The machine is the one
    // DoUnloadingAction stored, so that call has to come first.
    if (Transform_Houxiang && MyEqCompontentBase && MyEqCompontentBase->Arm_PatentBons)
        Transform_Houxiang->SetParent(MyEqCompontentBase->Arm_PatentBons.Get(), true);
    // Sent even if the box could not be attached, so the first guide is not held up by a missing
    // scene object.
    if (!BuildingBase::IsFirstGuideClear()) EventManager::Instance().Send<EventID::FinishOneGuide>({2});
}

void TranspotCar::HideObj() {
    // The number is handed over at once, while the visible pile still takes a second to sink.
    HandOverLoad();
    if (ParticleSystem_OutVfx) ParticleSystem_OutVfx->Play();
    if (!Transform_AllObjShow) return;
    eng::Handle<eng::GameObject> pileRoot = Transform_AllObjShow;
    if (eng::GameObject* pile = Transform_AllObjShow->GetChild(0)) {
        // The pile root is hidden only after the sinking ends. The callback holds a handle because
        // the object may be gone by then.
        eng::Tweens(engine()).LocalMoveY(pile, 0.0f, 1.0f).SetEase(eng::Ease::Linear).OnComplete([pileRoot] {
            if (pileRoot) pileRoot->SetActive(false);
        });
    } else {
        Transform_AllObjShow->SetActive(false);
    }
}

void TranspotCar::XieZaiXiang() {
    if (!Transform_Houxiang) return;
    // Gives the box back to the car and zeroes its local position and rotation, which would
    // otherwise keep what the arm's movement left. The box's rest pose on the car must therefore
    // be zero.
    Transform_Houxiang->SetParent(gameObject(), false);
    Transform_Houxiang->SetLocalPosition({0, 0, 0});
    Transform_Houxiang->SetLocalEulerAngles({0, 0, 0});
}
