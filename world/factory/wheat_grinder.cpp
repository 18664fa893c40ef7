/*
 * Turns wheat deliveries into portions sent to the next machine. AddGetNum raises CurGetNum and,
 * with no wheat on the lift, calls OnMachineUpOver, which takes a pooled object, books its portion
 * out of the stock and grows it on the platform before playing "work". CreatWheatUp then sends
 * that object along MyPath, adds its CurValue to NextEqCompontent and recycles it. CurWheatObj
 * links the two halves: set when a portion is made, cleared when it is thrown. ShowWheatModel is
 * display and leaves the stock alone.
 */
#include "world/factory/wheat_grinder.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "world/factory/crop_machine_links.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/product_pool.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_大麦碾粉装置, "EqCompontent_大麦碾粉装置")

void EqCompontent_大麦碾粉装置::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "Transform_WheatModel", wheatPath_);
    eng::ReadField(fields, "Obj_WheatPower", powerPath_);
    eng::ReadField(fields, "Transform_CreatWheatPos", platformPath_);
    eng::ReadField(fields, "Animator_UpMachine", liftPath_);
}

float EqCompontent_大麦碾粉装置::CurEfficen() {
    return crop_machines::Efficiency(EquipSkillID::大麦碾粉装置效率);
}

void EqCompontent_大麦碾粉装置::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    eng::GameObject& self = *gameObject();
    // Handles that are already set are kept, so a repeated Init does not look them up again.
    if (!Transform_WheatModel) Transform_WheatModel = ResolveSceneRef(self, wheatPath_);
    if (!Obj_WheatPower) Obj_WheatPower = ResolveSceneRef(self, powerPath_);
    if (!Transform_CreatWheatPos) Transform_CreatWheatPos = ResolveSceneRef(self, platformPath_);
    if (!Animator_UpMachine)
        if (eng::GameObject* o = ResolveSceneRef(self, liftPath_))
            Animator_UpMachine = o->GetComponent<eng::Animator>();
    NextEqCompontent = GetNextEqcompontent(kSlicerName);
    if (Transform_WheatModel) Transform_WheatModel->SetActive(false);
}

void EqCompontent_大麦碾粉装置::AddGetNum(float amount, CropsType /*type*/) {
    // The stock rises before the cycle check, because OnMachineUpOver returns at once on an empty
    // stock.
    CurGetNum += amount;
    ShowWheatModel();
    // A portion still waiting on the lift keeps its cycle: starting another now would drop it, and the
    // running cycle's end event takes the new stock anyway.
    if (CurGetNum > 0 && !WheatOnLift()) OnMachineUpOver();
}

void EqCompontent_大麦碾粉装置::UseGetNum(float amount, CropsType /*type*/) {
    // Clamped at zero: taking 10 from a stock of 7 leaves 0, not -3.
    const float left = CurGetNum - amount;
    CurGetNum = left <= 0 ? 0 : left;
}

bool EqCompontent_大麦碾粉装置::WheatOnLift() const {
    // Having a handle is not enough: an object that is inactive or parented elsewhere no longer
    // counts as waiting, so it cannot hold up the next cycle.
    const Obj_CropsBase* wheat = CurWheatObj.Get();
    return wheat && wheat->gameObject()->activeSelf() && Transform_CreatWheatPos &&
           wheat->gameObject()->parent() == Transform_CreatWheatPos.Get();
}

void EqCompontent_大麦碾粉装置::ShowWheatModel() {
    eng::Handle<EqCompontent_大麦碾粉装置> self(this);
    // The pour starts 1.3 s after the load is booked; the stock itself is usable at once.
    eng::Tweens(engine())
        .DelayedCall(1.3f,
                     [self] {
                         EqCompontent_大麦碾粉装置* me = self.Get();
                         if (!me) return;
                         if (me->Obj_WheatPower) me->Obj_WheatPower->SetActive(true);
                         // A load that arrives during the 3 s pour restarts it from the top.
                         // Without the kill, the older tween would go on moving the model and its
                         // completion would hide it in the middle of the new pour.
                         me->WheatTweener.Kill();
                         eng::GameObject* wheat = me->Transform_WheatModel.Get();
                         if (!wheat) return;
                         wheat->SetLocalPosition({0, 0, 0});
                         wheat->SetActive(true);
                         me->WheatTweener = eng::Tweens(me->engine())
                                                .LocalMoveY(wheat, -5, 3)
                                                .SetEase(eng::Ease::Linear)
                                                .OnComplete([self] {
                                                    EqCompontent_大麦碾粉装置* m = self.Get();
                                                    if (!m) return;
                                                    if (m->Transform_WheatModel)
                                                        m->Transform_WheatModel->SetActive(false);
                                                    if (m->Obj_WheatPower)
                                                        m->Obj_WheatPower->SetActive(false);
                                                });
                     })
        .SetTarget(this);
}

void EqCompontent_大麦碾粉装置::OnMachineUpOver() {
    if (CurGetNum <= 0) return;
    // The lift stays in "idle" while the wheat grows for 2 s; the scale tween's completion then
    // plays "work", whose events carry the cycle on.
    if (Animator_UpMachine) Animator_UpMachine->Play("idle");
    auto* wheat = TakeFromPool<Obj_CropsBase>(kPoolName, Transform_CreatWheatPos.Get());
    // Nothing has been taken from the stock yet, so a failed take loses no wheat.
    if (!wheat) return;
    CurWheatObj = wheat;
    const float efficiency = CurEfficen();
    // With 25 in stock and an efficiency of 10, successive cycles carry 10, 10 and 5.
    const float value = CurGetNum >= efficiency ? efficiency : CurGetNum;
    wheat->CurValue = value;
    UseGetNum(value);
    wheat->Init(0);
    eng::GameObject* go = wheat->gameObject();
    go->SetLocalPosition({0, 0, 0});
    go->SetLocalScale({0, 0, 0});
    eng::Handle<EqCompontent_大麦碾粉装置> self(this);
    eng::Tweens(engine()).Scale(go, 1.0f, 2.0f).SetEase(eng::Ease::OutBack).OnComplete([self] {
        EqCompontent_大麦碾粉装置* me = self.Get();
        if (me && me->Animator_UpMachine) me->Animator_UpMachine->Play("work");
    });
}

void EqCompontent_大麦碾粉装置::CreatWheatUp() {
    Obj_CropsBase* wheat = CurWheatObj.Get();
    if (!wheat) return;
    // It leaves the lift now: a second up event must not throw it (or, once recycled, its pool copy) again.
    CurWheatObj = nullptr;
    eng::GameObject* go = wheat->gameObject();
    go->SetParent(Content.Get(), true);
    auto& tweens = eng::Tweens(engine());
    tweens.LocalRotate(go, {0, 0, 0}, 0.5f);
    if (MyPath.empty()) return;
    eng::Handle<Obj_CropsBase> item(wheat);
    eng::Handle<EqCompontent_大麦碾粉装置> self(this);
    // The wheat hops to the path's first point, then runs along the path. Either object may be
    // gone by the time a step ends, so each callback checks both handles again.
    tweens.Jump(go, MyPath.front(), 1, 1, 1).SetEase(eng::Ease::Linear).OnComplete([item, self] {
        Obj_CropsBase* o = item.Get();
        EqCompontent_大麦碾粉装置* me = self.Get();
        if (!o || !me) return;
        MoveAlongPath(*o, me->MyPath, kPathSpeed, false).OnComplete([item, self] {
            Obj_CropsBase* w = item.Get();
            EqCompontent_大麦碾粉装置* m = self.Get();
            if (!w || !m) return;
            // The slicer is credited on arrival, with the amount fixed when the portion was made.
            // CurValue is read before the recycle hands the object back to its pool.
            if (EqCompontentBase* slicer = m->NextEqCompontent.Get())
                slicer->AddGetNum(w->CurValue, CropsType::Wheat);
            w->RecycleSelf(false);
        });
    });
}
