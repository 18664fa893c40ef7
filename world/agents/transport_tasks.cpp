/*
 * Carries a transport car through one load by behaviour-tree steps: claim the pickup, drive to the
 * column, dock, fill, leave and unload. Steps that move the car start the movement in OnStart and
 * set a shared flag from its last callback, which OnUpdate polls; the other steps answer from
 * current state. They hand results on through the car (IsFinish, IsEnough, CurReMainTimes, the two
 * stored parents), the digger (CanWork, IsTurning, CurColumIndex) and the pickup (IsUsing,
 * UseMan). A claim has to come before docking, because it stores the parents that docking and
 * undocking use.
 */
#include "world/agents/transport_tasks.h"

#include "engine/bt/task_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/enum_names.h"
#include "framework/event_manager.h"
#include "framework/record_ids.h"
#include "world/agents/diggy_car.h"
#include "world/agents/point_manager.h"
#include "world/agents/transpot_car.h"
#include "world/factory/building_base.h"
#include "world/factory/eq_compontent_base.h"

ENG_REGISTER_TASK(Ai_Transport_UseEqCompont)
ENG_REGISTER_TASK(Ai_Transport_BoolUseEqCompont)
ENG_REGISTER_TASK(Ai_Transport_Go2CurDiggyColum)
ENG_REGISTER_TASK(Ai_Transport_Go2DiggyCar)
ENG_REGISTER_TASK(Ai_Transport_WaitLoad)
ENG_REGISTER_TASK(Ai_Transport_BoolIsTurning)
ENG_REGISTER_TASK(Ai_Transport_WaitTurning)
ENG_REGISTER_TASK(Ai_Transport_LeaveCurDiggyPos)
ENG_REGISTER_TASK(AI_Transpoet_JustLeaveCurdiggy)
ENG_REGISTER_TASK(Ai_Transport_UnloadingAction)

namespace {

// Builds a waypoint name from building, column and kind: column 2 with "交互点" gives the building's
// name followed by "第2列交互点". BuildingBase::CommonInit spells the same pattern, so a change of
// wording has to be made in both places.
std::string ColumnPoint(const BuildingBase* building, int column, const char* kind) {
    return EnumName(building ? building->ID : BuildingID::None) + "第" + std::to_string(column) + "列" + kind;
}

// Undoes docking by going back to the parent stored at the claim, so the car no longer moves along
// with the digger.
void ParentBack(TranspotCar& car) {
    car.gameObject()->SetParent(car.Transform_OldParent.Get(), true);
}

// Moves the car off the digger to the column's leave point; `then` runs when it is there.
void DriveToLeavePoint(TranspotCar& car, const BuildingBase* building, int column,
                       std::function<void()> then) {
    PointNode* leave = PointManager::Instance().FindNode(ColumnPoint(building, column, "离开点"));
    if (!leave) {
        // With no leave point the car stays where it is, but the callback still runs, so the
        // waiting task can go on.
        if (then) then();
        return;
    }
    // Speed-based, so the third argument is a speed and not a duration: at 10, a drive of 25 units
    // takes 2.5 seconds.
    eng::Tweens(car.engine())
        .Move(car.gameObject(), leave->Position(), Ai_Transport_LeaveCurDiggyPos::kLeaveSpeed)
        .SetSpeedBased()
        .SetEase(eng::Ease::Linear)
        .OnComplete(std::move(then));
}

}  // namespace

// --- shared
// -------------------------------------------------------------------------------------------------

void TransportTaskBase::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "MyDiggyCar", MyDiggyCar);
    // Two keys feed one field: the digger is read from "MyDiggyCar" and then from "MyDiggy".
    Bind(node, "MyDiggy", MyDiggyCar);
}

// Null both for an empty reference and for an object of another class, so callers test the result
// before use. Digger() works the same way.
TranspotCar* TransportTaskBase::Car() const {
    return dynamic_cast<TranspotCar*>(AI.Get().Get());
}
DiggyCar* TransportTaskBase::Digger() const {
    return dynamic_cast<DiggyCar*>(MyDiggyCar.Get().Get());
}

// --- claim the digger's pickup
// -------------------------------------------------------------------------------

void Ai_Transport_UseEqCompont::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "MyBuilding", MyBuilding);
    Bind(node, "MyEqComponents", MyEqComponents);
}

void Ai_Transport_UseEqCompont::OnStart() {
    BuildingBase* field = MyBuilding.Get().Get();
    if (!field) return;
    // The building's own digger replaces the bound one. If the building has none, or it is not a
    // CarBase, the bound value stays.
    if (auto* digger = dynamic_cast<CarBase*>(field->MyDiggyCar())) MyDiggyCar = eng::Handle<CarBase>(digger);
}

eng::TaskStatus Ai_Transport_UseEqCompont::OnUpdate() {
    TranspotCar* car = Car();
    DiggyCar* digger = Digger();
    EqCompontentBase* pickup = MyEqComponents.Get().Get();
    // The claim needs a free pickup and a digger that is not turning. Success is returned even
    // when no claim was made; Ai_Transport_BoolUseEqCompont is the step that tells whether the car
    // holds the pickup.
    if (car && digger && pickup && !pickup->IsUsing && !digger->IsTurning) {
        pickup->UseEqCompont(car->gameObject());
        // Has to be read before docking, since docking makes the digger the car's parent and the
        // way back would be lost.
        car->SetOldParent(car->gameObject()->parent());
        car->SetNewParent(digger->gameObject());
        // A new load starts with the full filling time; pauses then shorten it through
        // StopGetCropsCortine.
        car->CurReMainTimes = car->CurNeedAllTimes();
    }
    return eng::TaskStatus::Success;
}

void Ai_Transport_BoolUseEqCompont::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "MyEqComponents", MyEqComponents);
}

eng::TaskStatus Ai_Transport_BoolUseEqCompont::OnUpdate() {
    AIComponent* car = AI.Get().Get();
    EqCompontentBase* pickup = MyEqComponents.Get().Get();
    // IsUsing alone is not enough: the pickup may be held by another car, so the user is compared
    // too.
    return car && pickup && pickup->IsUsing && pickup->UseMan.Get() == car->gameObject()
               ? eng::TaskStatus::Success
               : eng::TaskStatus::Failure;
}

// --- to the digger's column and under the digger
// ------------------------------------------------------------

void Ai_Transport_Go2CurDiggyColum::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "MyBuilding", MyBuilding);
    Bind(node, "PathRange", PathRange);
    Bind(node, "NeedWaitTimes", NeedWaitTimes);
}

void Ai_Transport_Go2CurDiggyColum::OnStart() {
    auto done = NewRun();
    TranspotCar* car = Car();
    DiggyCar* digger = Digger();
    if (!car || !digger) return;
    // Read now and copied into the callback, so the car drives to the column the digger is on at
    // this moment, even if CurColumIndex changes during the wait.
    const int column = digger->CurColumIndex;
    ParentBack(*car);
    // Lets Ai_Transport_BoolIsTurning pause this car again; Ai_Transport_LeaveCurDiggyPos had set
    // the flag for the previous trip.
    car->IsFinish = false;
    eng::Handle<BuildingBase> field = MyBuilding.Get();
    eng::Handle<TranspotCar> keep(car);
    // The leading :: is needed because the member PathRange hides the enum of the same name.
    const ::PathRange range = ::PathRange(PathRange.Get());
    car->DelayOnCar(float(NeedWaitTimes.Get()), [keep, field, column, range, done] {
        // The wait can outlast the car, so the callback holds a handle and tests it instead of
        // keeping a raw pointer.
        if (!keep) return;
        PointNode* point = PointManager::Instance().FindNode(ColumnPoint(field.Get(), column, "交互点"));
        keep->SetPos(point, range, [done] { *done = true; });
    });
}

void Ai_Transport_Go2DiggyCar::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "MyBuilding", MyBuilding);
    Bind(node, "Offeset", Offeset);
}

void Ai_Transport_Go2DiggyCar::OnStart() {
    auto done = NewRun();
    TranspotCar* car = Car();
    if (!car) return;
    eng::GameObject* self = car->gameObject();
    // Parent first: the rotation and the offset below are local to the digger, so the car ends at
    // the right place under it even if the digger moves meanwhile.
    self->SetParent(car->Transform_NewParent.Get(), true);
    auto& tweens = eng::Tweens(car->engine());
    tweens.LocalRotate(self, {0, 0, 0}, 0.1f);
    eng::Handle<CarBase> digger = MyDiggyCar.Get();
    tweens.LocalMove(self, Offeset.Get(), kDockSpeed)
        .SetSpeedBased()
        .SetEase(eng::Ease::Linear)
        .OnComplete([digger, done] {
            // The digger may work only once the car is in place; Ai_Transport_WaitLoad takes the
            // permission back when the car is full.
            if (auto* d = dynamic_cast<DiggyCar*>(digger.Get())) d->CanWork = true;
            *done = true;
        });
}

// --- fill, and pause while the digger turns
// -----------------------------------------------------------------

void Ai_Transport_WaitLoad::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "InEqComponents", InEqComponents);
}

void Ai_Transport_WaitLoad::OnStart() {
    TranspotCar* car = Car();
    if (!car) return;
    car->StopMove(false);
    // No callback is passed: OnUpdate notices the end of the fill by polling IsEnough.
    car->StarGetCropsCortine(nullptr);
}

eng::TaskStatus Ai_Transport_WaitLoad::OnUpdate() {
    TranspotCar* car = Car();
    if (!car) return eng::TaskStatus::Failure;
    if (!car->IsEnough) return eng::TaskStatus::Running;
    // The digger is stopped and the pickup freed before CarCanGo is sent, so a listener that looks
    // at the pickup finds it free.
    if (DiggyCar* digger = Digger()) digger->CanWork = false;
    if (EqCompontentBase* pickup = InEqComponents.Get().Get()) {
        pickup->IsUsing = false;
        pickup->UseMan = {};
    }
    EventManager::Instance().Send<EventID::CarCanGo>();
    return eng::TaskStatus::Success;
}

void Ai_Transport_BoolIsTurning::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "MyDiggyCar", MyDiggyCar);
    Bind(node, "MyDiggy", MyDiggyCar);
}

eng::TaskStatus Ai_Transport_BoolIsTurning::OnUpdate() {
    auto* car = dynamic_cast<TranspotCar*>(AI.Get().Get());
    auto* digger = dynamic_cast<DiggyCar*>(MyDiggyCar.Get().Get());
    // IsFinish rules out a car that is already leaving, so a turn does not pause it.
    if (!car || !digger || !digger->IsTurning || car->IsFinish) return eng::TaskStatus::Failure;
    // This check also acts: on Success it halts the fill and stores the time still needed, so the
    // fill can resume after the turn.
    car->StopGetCropsCortine();
    return eng::TaskStatus::Success;
}

void Ai_Transport_WaitTurning::OnStart() {
    // Undocked first, so the car is not carried round by the turning digger.
    if (TranspotCar* car = Car()) ParentBack(*car);
}

eng::TaskStatus Ai_Transport_WaitTurning::OnUpdate() {
    DiggyCar* digger = Digger();
    // A missing digger counts as a finished turn, so the tree does not wait on it.
    return digger && digger->IsTurning ? eng::TaskStatus::Running : eng::TaskStatus::Success;
}

// --- leave the field
// ----------------------------------------------------------------------------------------

void Ai_Transport_LeaveCurDiggyPos::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "InBuilding", InBuilding);
    Bind(node, "PathRange", PathRange);
    Bind(node, "LeavePointName", LeavePointName);
}

void Ai_Transport_LeaveCurDiggyPos::OnStart() {
    auto done = NewRun();
    TranspotCar* car = Car();
    DiggyCar* digger = Digger();
    if (!car || !digger) return;
    const int column = digger->CurColumIndex;
    // Set before the car moves, so a turn that begins during the departure no longer counts as a
    // reason to pause.
    car->IsFinish = true;
    ParentBack(*car);
    eng::Handle<PointNode> exit(PointManager::Instance().FindNode(LeavePointName.Get()));
    eng::Handle<TranspotCar> keep(car);
    const ::PathRange range = ::PathRange(PathRange.Get());
    // Two legs: a straight move to the column's leave point, then SetPos to the exit node. Only
    // the end of the second leg completes the task.
    DriveToLeavePoint(*car, InBuilding.Get().Get(), column, [keep, exit, range, done] {
        if (!keep) return;
        eng::Handle<TranspotCar> again = keep;
        keep->SetPos(exit.Get(), range, [again, done] {
            *done = true;
            // With a full load of 25 this stores a remaining time of 0; the next successful claim
            // restores the full time.
            if (again) again->StopGetCropsCortine();
        });
    });
}

void AI_Transpoet_JustLeaveCurdiggy::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "InBuilding", InBuilding);
}

void AI_Transpoet_JustLeaveCurdiggy::OnStart() {
    auto done = NewRun();
    TranspotCar* car = Car();
    DiggyCar* digger = Digger();
    if (!car || !digger) return;
    const int column = digger->CurColumIndex;
    ParentBack(*car);
    // Only the first leg of a departure. IsFinish is left alone, so the car still counts as being
    // in its load cycle.
    DriveToLeavePoint(*car, InBuilding.Get().Get(), column, [done] { *done = true; });
}

// --- unload
// -------------------------------------------------------------------------------------------------

void Ai_Transport_UnloadingAction::Deserialize(const eng::Json& node) {
    TransportTaskBase::Deserialize(node);
    Bind(node, "SharedBuilding", SharedBuilding_);
    Bind(node, "SharedQueueData", SharedQueueData_);
    Bind(node, "InEqComponents", InEqComponents);
    Bind(node, "NeedTime", NeedTime);
}

void Ai_Transport_UnloadingAction::OnStart() {
    auto done = NewRun();
    TranspotCar* car = Car();
    eng::Handle<EqCompontentBase> machine = InEqComponents.Get();
    if (!car || !machine) return;
    machine->UseEqCompont(car->gameObject());
    EventManager::Instance().Send<EventID::CarCanGo>();
    // Cleared here so that the next Ai_Transport_WaitLoad waits for a new fill instead of ending
    // at once.
    car->IsEnough = false;
    // The machine's action point is optional; without one the car drives to the machine's own
    // position.
    const eng::Vec3 target =
        machine->ActionPos ? machine->ActionPos->position() : machine->gameObject()->position();
    eng::Handle<TranspotCar> keep(car);
    const float time = NeedTime.Get();
    car->SetPosTo(target, PathRange::运输车路径, [keep, machine, time, done] {
        if (!keep) return;
        keep->DoUnloadingAction(machine.Get(), time, [machine, done] {
            // The machine is tested again because it may have gone during the drive or the
            // unloading. It is released before CarCanGo goes out, so waiting cars see it free.
            if (machine) {
                machine->IsUsing = false;
                machine->UseMan = {};
            }
            EventManager::Instance().Send<EventID::CarCanGo>();
            *done = true;
        });
    });
}
