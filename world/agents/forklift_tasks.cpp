/*
 * Drives one forklift trip as separate steps that poll: OnStart begins a drive or an action, its
 * callback sets a flag on the heap, and OnUpdate turns that flag into a task status. The choosing
 * tasks write the machine into InEqComponents and, where it matters, the kind of load into
 * IsOrder; the loading and unloading tasks read them, provided the tree binds both sides to the
 * same variables. A machine is claimed before the drive and given back through Release, on
 * completion or when the task ends early. Callbacks hold handles because car and machine can
 * vanish during a drive.
 */
#include "world/agents/forklift_tasks.h"

#include "economy/order_manager.h"
#include "economy/research_data.h"
#include "engine/bt/task_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/data_manager.h"
#include "framework/record_ids.h"
#include "world/agents/forklift.h"
#include "world/agents/point_manager.h"
#include "world/agents/transort_ship.h"
#include "world/factory/docks.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/line_end_station.h"
#include "world/factory/obj_box.h"
#include "world/factory/processing_area.h"

ENG_REGISTER_TASK(AiForklift_BoolIsFrist)
ENG_REGISTER_TASK(AiForklift_BoolHasLoad)
ENG_REGISTER_TASK(AiForklift_BoolIsOrder)
ENG_REGISTER_TASK(AiForklift_GoHomePassPoint)
ENG_REGISTER_TASK(AiForklift_GetCanUseEquip)
ENG_REGISTER_TASK(AiForklift_GetCanUseOrderEquip)
ENG_REGISTER_TASK(AiForklift_GetOrderLoadingEquip)
ENG_REGISTER_TASK(AiForklift_LoadingAction)
ENG_REGISTER_TASK(AiForklift_LoadingOrderAction)
ENG_REGISTER_TASK(AiForklift_GetUnloadEquip)
ENG_REGISTER_TASK(AiForklift_UnloadingAction)
ENG_REGISTER_TASK(AiForklift_GoHome)

namespace {

// Value 4, so by the rule in path_range.h a move sets the agent's mask to 1 << 4 = 16. Every move
// started in these tasks uses it.
constexpr PathRange kGraph = PathRange::叉车路径;

// The tree's AI variable wins; when it holds no forklift, the component on the task's own object
// is used. The result can be nullptr, so callers test it.
TransportCar_Chips* ForkliftOf(const SharedAI& ai, eng::GameObject* owner) {
    if (auto* f = dynamic_cast<TransportCar_Chips*>(ai.Get().Get())) return f;
    return owner ? owner->GetComponent<TransportCar_Chips>() : nullptr;
}

// Gives nullptr both for an empty variable and for a building of another kind.
Building_加工区* AreaOf(const SharedBuilding& building) {
    return dynamic_cast<Building_加工区*>(building.Get().Get());
}

// Drives to a machine's action point: its way point when it has one, else its position.
void DriveTo(TransportCar_Chips& car, const EqCompontentBase& target, AIComponent::Action onReach) {
    // There are two fallbacks: an action object without a PointNode is reached by its position,
    // and a machine without an action object by its own position.
    eng::GameObject* point = target.ActionPos.Get();
    if (PointNode* node = point ? point->GetComponent<PointNode>() : nullptr)
        car.SetPos(node, kGraph, std::move(onReach));
    else
        car.SetPosTo(point ? point->position() : target.gameObject()->position(), kGraph, std::move(onReach));
}

// Only the current holder can free a machine. A second call, or a late one after another forklift
// has claimed it, changes nothing, so the tasks may call this more than once.
void Release(EqCompontentBase* machine, const eng::GameObject* by) {
    if (!machine || machine->UseMan.Get() != by) return;
    machine->UseMan.Reset();
    machine->IsUsing = false;
}

// Without a data manager or an entry for `id` the bonus is 0, which leaves the loading time at its
// base value.
float ResearchBonus(ResearchID id) {
    DataManager* data = DataManager::Existing();
    const ResearchData* r = data ? data->GetResearchData(id) : nullptr;
    return r ? r->CurBuffValue() : 0.0f;
}

}  // namespace

// --- bases
// ---------------------------------------------------------------------------------------------------

void ForkliftTaskBase::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "SharedBuilding", SharedBuilding_);
}

TransportCar_Chips* ForkliftTaskBase::Forklift() const {
    return ForkliftOf(AI, gameObject());
}
Building_加工区* ForkliftTaskBase::Area() const {
    return AreaOf(SharedBuilding_);
}

void ForkliftConditionalBase::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "SharedBuilding", SharedBuilding_);
    Bind(node, "InEqComponents", InEqComponents);
    Bind(node, "IsOrder", IsOrder);
}

TransportCar_Chips* ForkliftConditionalBase::Forklift() const {
    return ForkliftOf(AI, gameObject());
}
Building_加工区* ForkliftConditionalBase::Area() const {
    return AreaOf(SharedBuilding_);
}

// --- first trip
// ------------------------------------------------------------------------------------------------

eng::TaskStatus AiForklift_BoolIsFrist::OnUpdate() {
    TransportCar_Chips* car = Forklift();
    return car && car->IsFristOut ? eng::TaskStatus::Success : eng::TaskStatus::Failure;
}

eng::TaskStatus AiForklift_BoolHasLoad::OnUpdate() {
    TransportCar_Chips* car = Forklift();
    return car && car->HasLoad() ? eng::TaskStatus::Success : eng::TaskStatus::Failure;
}

void AiForklift_GoHomePassPoint::OnStart() {
    auto done = NewRun();
    TransportCar_Chips* car = Forklift();
    if (!car) return;
    // Without a must-pass point the first trip has nowhere to pass: it counts as passed.
    if (!car->GoPassPoint) {
        *done = true;
        return;
    }
    // The callback owns its run's flag through the shared pointer, so an arrival from an earlier
    // run sets a flag that nobody reads any more.
    car->SetPos(car->GoPassPoint.Get(), kGraph, [done] { *done = true; });
}

eng::TaskStatus AiForklift_GoHomePassPoint::OnUpdate() {
    if (!Done()) return eng::TaskStatus::Running;
    // Cleared only once the point is reached or found to be absent; from then on
    // AiForklift_BoolIsFrist answers Failure until something sets the flag again.
    if (TransportCar_Chips* car = Forklift()) car->IsFristOut = false;
    return eng::TaskStatus::Success;
}

// --- choosing a station
// ----------------------------------------------------------------------------------------

eng::TaskStatus AiForklift_GetCanUseEquip::OnUpdate() {
    Building_加工区* area = Area();
    if (!area) return eng::TaskStatus::Failure;
    OrderManager* orders = OrderManager::Existing();
    // Order lines come first, but only while an order manager exists and its order is not yet
    // ready to complete. Otherwise the choice falls through to an ordinary station, and IsOrder
    // records which way it went.
    if (EqCompontent_传送带* line = area->GetUnUsedOrderLine();
        line && orders && !orders->IsReady2Complete()) {
        InEqComponents = eng::Handle<EqCompontentBase>(line);
        IsOrder = true;
        return eng::TaskStatus::Success;
    }
    if (EqCompontent_传送带* station = area->GetUnUsedEqcompontCreatLine()) {
        InEqComponents = eng::Handle<EqCompontentBase>(station);
        IsOrder = false;
        return eng::TaskStatus::Success;
    }
    return eng::TaskStatus::Failure;
}

// Takes a free order line without asking the order manager, and leaves IsOrder as it was.
eng::TaskStatus AiForklift_GetCanUseOrderEquip::OnUpdate() {
    Building_加工区* area = Area();
    EqCompontent_传送带* line = area ? area->GetUnUsedOrderLine() : nullptr;
    if (!line) return eng::TaskStatus::Failure;
    InEqComponents = eng::Handle<EqCompontentBase>(line);
    return eng::TaskStatus::Success;
}

// --- loading
// ---------------------------------------------------------------------------------------------------

void AiForklift_LoadingAction::Deserialize(const eng::Json& node) {
    ForkliftTaskBase::Deserialize(node);
    Bind(node, "InEqComponents", InEqComponents);
    Bind(node, "BaseTimes", BaseTimes);
}

// With the default of 5 and a research value of 1.5 the bar runs 3.5 seconds.
float AiForklift_LoadingAction::LoadingSeconds() const {
    return BaseTimes.Get() - ResearchBonus(ResearchID::叉车装货速度);
}

void AiForklift_LoadingAction::OnStart() {
    auto done = NewRun();
    claimed_.Reset();
    TransportCar_Chips* car = Forklift();
    auto* station = dynamic_cast<EqCompontent_传送带*>(InEqComponents.Get().Get());
    // With nothing to load the run counts as done, so the next update answers Success and not
    // Failure.
    if (!car || !station) {
        *done = true;
        return;
    }
    // Claimed before the drive, so the station is already taken while the car is on its way.
    // claimed_ remembers the holder for OnEnd.
    station->UseEqCompont(car->gameObject());
    claimed_ = car->gameObject();
    const float seconds = LoadingSeconds();
    eng::Handle<EqCompontent_传送带> target(station);
    eng::Handle<TransportCar_Chips> self(car);
    DriveTo(*car, *station, [self, target, seconds, done] {
        TransportCar_Chips* c = self.Get();
        if (!c) return;
        // This callback is the first act of the loading step, so the station is freed and the flag
        // set before the rest of that step runs.
        c->DoLoadingForkliftAction(target.Get(), seconds, [c, target, done] {
            Release(target.Get(), c->gameObject());
            *done = true;
        });
    });
}

eng::TaskStatus AiForklift_LoadingAction::OnUpdate() {
    return Done() ? eng::TaskStatus::Success : eng::TaskStatus::Running;
}

// An interrupted load must not keep the station claimed for ever.
void AiForklift_LoadingAction::OnEnd() {
    // A set flag means the loading callback has already released the station.
    if (!Done() && claimed_) Release(InEqComponents.Get().Get(), claimed_.Get());
}

void AiForklift_LoadingOrderAction::Deserialize(const eng::Json& node) {
    AiForklift_LoadingAction::Deserialize(node);
    Bind(node, "Times", Times);
}

// The order load's own setting less the loading research, as for a normal load; never below 0.
float AiForklift_LoadingOrderAction::LoadingSeconds() const {
    // The subtraction can go negative, as in 5 - 6 = -1; the floor of 0 is applied by
    // DoLoadingForkliftAction, which counts negative seconds as 0.
    return float(Times.Get()) - ResearchBonus(ResearchID::叉车装货速度);
}

// --- choosing a dock
// -------------------------------------------------------------------------------------------

void AiForklift_GetUnloadEquip::OnStart() {
    // An order load whose train is not there is turned into a ship load before a dock is looked
    // for.
    if (IsOrder.Get() && !TransportCar_Chips::TrainIsReach()) IsOrder = false;
}

eng::TaskStatus AiForklift_GetUnloadEquip::OnUpdate() {
    Building_加工区* area = Area();
    if (!area) return eng::TaskStatus::Failure;
    if (IsOrder.Get()) {
        EqCompontent_订单卸货处* dock = area->GetUnUsedOrderUnloadingEqcompont();
        // The train can leave after OnStart, so it is asked again on each update. Failure keeps
        // IsOrder set; the next start then switches the load to the ship.
        if (!TransportCar_Chips::TrainIsReach() || !dock) return eng::TaskStatus::Failure;
        InEqComponents = eng::Handle<EqCompontentBase>(dock);
        return eng::TaskStatus::Success;
    }
    EqCompontent_卸货处* dock = area->GetUnUsedUnloadingEqcompont();
    TransortShip* ship = TransportCar_Chips::Ship();
    // A dock alone is not enough: the ship must be accepting boxes and still have need of them.
    // Until then the task fails and the boxes stay on the forks.
    if (!dock || !ship || !ship->CanUnload || ship->IsEnough()) return eng::TaskStatus::Failure;
    InEqComponents = eng::Handle<EqCompontentBase>(dock);
    return eng::TaskStatus::Success;
}

// --- unloading
// -------------------------------------------------------------------------------------------------

void AiForklift_UnloadingAction::Deserialize(const eng::Json& node) {
    ForkliftTaskBase::Deserialize(node);
    Bind(node, "InEqComponents", InEqComponents);
    Bind(node, "IsOrder", IsOrder);
}

// Safe to repeat: dock_ is emptied here, and Release ignores a null machine.
void AiForklift_UnloadingAction::ReleaseDock() {
    TransportCar_Chips* car = Forklift();
    if (car) Release(dock_.Get(), car->gameObject());
    dock_.Reset();
}

void AiForklift_UnloadingAction::OnStart() {
    auto done = NewRun();
    // A second flag next to `done` lets a callback report failure; it too is fresh for each run.
    auto error = error_ = std::make_shared<bool>(false);
    TransportCar_Chips* car = Forklift();
    EqCompontentBase* dock = InEqComponents.Get().Get();
    // Kept apart from the shared variable, so the release hits this run's dock even if
    // InEqComponents is rewritten meanwhile.
    dock_ = eng::Handle<EqCompontentBase>(dock);
    if (!car || !dock) {
        *error = true;
        return;
    }
    dock->UseEqCompont(car->gameObject());
    eng::Handle<TransportCar_Chips> self(car);
    eng::Handle<EqCompontentBase> target(dock);
    if (!IsOrder.Get()) {
        // Ship slots are reserved before the drive, from the last box in the list to the first,
        // skipping empty handles. The first negative answer ends it: with three boxes, if index 2
        // gets a slot and index 1 gets -1, index 0 is not asked.
        if (TransortShip* ship = TransportCar_Chips::Ship())
            for (auto it = car->ForkliftCatchBox_List.rbegin(); it != car->ForkliftCatchBox_List.rend(); ++it)
                if (*it && ship->ReserveSlot(it->Get()) < 0) break;
        DriveTo(*car, *dock, [self, target, done] {
            TransportCar_Chips* c = self.Get();
            if (!c) return;
            // The turn is not waited for; the hand-over starts in the same call.
            eng::Tweens(c->engine()).Rotate(c->gameObject(), {0, -90, 0}, TransportCar_Chips::kTurnSeconds);
            c->DoUnLoadingForkliftAction(target.Get(), 0, [done] { *done = true; });
        });
        return;
    }
    DriveTo(*car, *dock, [self, target, done, error] {
        TransportCar_Chips* c = self.Get();
        if (!c) return;
        // The train may have left during the drive. The hand-over is then not started, and the
        // task answers Failure.
        if (!TransportCar_Chips::TrainIsReach()) {
            *error = true;
            return;
        }
        eng::Tweens(c->engine()).Rotate(c->gameObject(), {0, 0, 0}, TransportCar_Chips::kTurnSeconds);
        c->DoOrderUnloadAction(target.Get(), 0, [done] { *done = true; });
    });
}

eng::TaskStatus AiForklift_UnloadingAction::OnUpdate() {
    if (Done()) {
        ReleaseDock();
        // Asked after either kind of delivery, once the dock has been given back.
        if (TransortShip* ship = TransportCar_Chips::Ship()) ship->CheckBoolCanLeave();
        return eng::TaskStatus::Success;
    }
    if (error_ && *error_) {
        ReleaseDock();
        return eng::TaskStatus::Failure;
    }
    return eng::TaskStatus::Running;
}

// After Success or Failure dock_ is already empty and this does nothing; it matters when the run
// is cut short.
void AiForklift_UnloadingAction::OnEnd() {
    ReleaseDock();
}

// --- home
// ------------------------------------------------------------------------------------------------------

void AiForklift_GoHome::Deserialize(const eng::Json& node) {
    ForkliftTaskBase::Deserialize(node);
    Bind(node, "SharedEquipment", SharedEquipment_);
}

void AiForklift_GoHome::OnStart() {
    TransportCar_Chips* car = Forklift();
    if (!car) return;
    // UnloadingAction::OnEnd frees the dock but does not stop the hand-over, so that is done here
    // before the car drives off.
    car->StopUnloadAction();
    eng::Handle<TransportCar_Chips> self(car);
    car->SetPos(car->HomePointNode.Get(), kGraph, [self] {
        if (TransportCar_Chips* c = self.Get()) c->gameObject()->SetEulerAngles({0, -180, 0});
    });
}
