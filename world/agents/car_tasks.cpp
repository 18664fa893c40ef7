/*
 * Each task binds its shared variables from the tree's JSON, prepares its work in OnStart and
 * reports progress from OnUpdate. Queueing passes through those variables: AiCar_InitCar finds the
 * building and machine by name, AiCar_GetQuedata claims a slot in a machine's line, and
 * AiCar_InQuedata drives to the slot and moves up until the machine can take the car. A slot is a
 * car's own while its Obj is the car's object; a pointer kept in SharedQueueData_ alone does not
 * prove it. Seek stands apart from the queue: it drives to a named point and may send an event on
 * arrival.
 */
#include "world/agents/car_tasks.h"

#include "engine/bt/task_registry.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/event_manager.h"
#include "framework/record_ids.h"
#include "world/agents/ai_component.h"
#include "world/agents/car_base.h"
#include "world/agents/point_manager.h"
#include "world/agents/queue_slots.h"
#include "world/factory/building_base.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_manager.h"

ENG_REGISTER_SHARED_TYPE(eng::Handle<CarBase>, "ShareCar")
ENG_REGISTER_SHARED_TYPE(eng::Handle<AIComponent>, "SharedAI")
ENG_REGISTER_SHARED_TYPE(eng::Handle<BuildingBase>, "SharedBuilding")
ENG_REGISTER_SHARED_TYPE(eng::Handle<EqCompontentBase>, "SharedEqComponents")
ENG_REGISTER_SHARED_TYPE(eng::Handle<EquipmentBase>, "SharedEquipment")
ENG_REGISTER_SHARED_TYPE(std::shared_ptr<QueueData>, "SharedQueueData")

ENG_REGISTER_TASK(AiCar_InitCar)
ENG_REGISTER_TASK(AiCar_GetQuedata)
ENG_REGISTER_TASK(AiCar_InQuedata)
ENG_REGISTER_TASK(Seek)
ENG_REGISTER_TASK(BoolEquipIsMax)
ENG_REGISTER_COMPONENT_AS(AiShare, "AiShare")

namespace {

PointNode* NodeOf(const eng::Handle<eng::GameObject>& point) {
    // An empty handle and an object without a PointNode both give nullptr, so the caller has one
    // null case.
    return point ? point->GetComponent<PointNode>() : nullptr;
}

}  // namespace

// --- AiCar_InitCar
// ------------------------------------------------------------------------------------------

void AiCar_InitCar::Deserialize(const eng::Json& node) {
    Bind(node, "BuildName", BuildName);
    Bind(node, "AI", AI);
    Bind(node, "SharedBuilding", SharedBuilding_);
    Bind(node, "InEquipment", InEquipment);
    Bind(node, "InEqCompontent", InEqCompontent);
    Bind(node, "EquipName", EquipName);
    Bind(node, "EqCompontName", EqCompontName);
}

void AiCar_InitCar::OnStart() {
    // Without an AIComponent on the tree's object, the AI value bound from the tree stays.
    if (auto* agent = gameObject()->GetComponent<AIComponent>()) AI = eng::Handle<AIComponent>(agent);
    BuildingBase* building = nullptr;
    if (auto id = EnumFromName<BuildingID>(BuildName.Get()))
        building = MapManager::Instance().GetBuilding(*id);
    // Written before the null check, so an unknown BuildName clears the shared building instead of
    // leaving an earlier one in place. The equipment and machine variables are not touched in that
    // case.
    SharedBuilding_ = eng::Handle<BuildingBase>(building);
    if (!building) return;
    if (!EquipName.Get().empty()) {
        EquipmentBase* found = nullptr;
        // The loop does not stop at a match, so among equipment with the same name the last one
        // wins. No match stores an empty handle; an empty EquipName skips the search and leaves
        // InEquipment as it was bound.
        for (const auto& e : building->Equipments)
            if (e && e->gameObject()->name() == EquipName.Get()) found = e.Get();
        InEquipment = eng::Handle<EquipmentBase>(found);
    }
    if (!EqCompontName.Get().empty()) {
        EqCompontentBase* found = nullptr;
        for (const auto& c : building->EqComponts)
            if (c && c->gameObject()->name() == EqCompontName.Get()) found = c.Get();
        InEqCompontent = eng::Handle<EqCompontentBase>(found);
    }
}

// --- AiCar_GetQuedata
// ---------------------------------------------------------------------------------------

void AiCar_GetQuedata::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "SharedBuilding", SharedBuilding_);
    Bind(node, "SharedQueueData", SharedQueueData_);
    Bind(node, "InEqComponents", InEqComponents);
}

void AiCar_GetQuedata::OnStart() {
    EqCompontentBase* machine = InEqComponents.Get().Get();
    eng::GameObject* self = gameObject();
    // A slot kept from an earlier run that the car no longer occupies is not its slot any more: without this
    // the car would take a slot another car may hold.
    if (const auto& old = SharedQueueData_.Get(); old && old->Obj.Get() != self) SharedQueueData_ = nullptr;
    if (!machine) return;
    // A car never holds two slots: one it still occupies in this line is its slot.
    std::shared_ptr<QueueData> slot;
    // The car's own slot is searched for before a new one is asked for, so running the task again
    // keeps the car's place in the line.
    for (const auto& s : machine->QueueList)
        if (s && s->Obj.Get() == self) slot = s;
    if (!slot) slot = machine->GetQueueData();
    if (!slot) return;
    // The car may still hold a slot in another machine's line. It is given up only after the new
    // slot is found, and only if it is a different one that still names this car, so no other
    // car's claim is erased.
    if (const auto& old = SharedQueueData_.Get(); old && old != slot && old->Obj.Get() == self) old->Obj = {};
    slot->Obj = self;
    SharedQueueData_ = slot;
}

eng::TaskStatus AiCar_GetQuedata::OnUpdate() {
    // Success means that a slot is held after OnStart; with a full line and no earlier slot the
    // task fails and the tree can try again.
    return SharedQueueData_.Get() ? eng::TaskStatus::Success : eng::TaskStatus::Failure;
}

// --- AiCar_InQuedata
// ----------------------------------------------------------------------------------------

void AiCar_InQuedata::Deserialize(const eng::Json& node) {
    Bind(node, "AI", AI);
    Bind(node, "SharedBuilding", SharedBuilding_);
    Bind(node, "SharedQueueData", SharedQueueData_);
    Bind(node, "InEqComponents", InEqComponents);
    Bind(node, "PathRange", PathRange);
}

void AiCar_InQuedata::DriveToSlot(AIComponent& agent) {
    const auto& slot = SharedQueueData_.Get();
    if (!slot) return;
    // The arrival callback runs later, so it holds a handle and tests it instead of keeping the
    // reference to the agent.
    eng::Handle<AIComponent> keep(&agent);
    // The leading :: picks the enum, because the member PathRange hides it inside this class.
    agent.SetPos(NodeOf(slot->Point), ::PathRange(PathRange.Get()), [keep] {
        if (keep) keep->PlayIdle();
    });
}

void AiCar_InQuedata::OnStart() {
    AIComponent* agent = AI.Get().Get();
    if (SharedBuilding_.Get() && agent) DriveToSlot(*agent);
}

eng::TaskStatus AiCar_InQuedata::OnUpdate() {
    AIComponent* agent = AI.Get().Get();
    // A copy, not a reference: SharedQueueData_ is reassigned below while the old slot is still in
    // use.
    const std::shared_ptr<QueueData> slot = SharedQueueData_.Get();
    if (!agent || !slot) return eng::TaskStatus::Failure;
    EqCompontentBase* machine = InEqComponents.Get().Get();
    // Being at the head is not enough: the car must also have arrived and the machine must be
    // idle. Until then the task goes on to the move-up check.
    if (agent->IsReach && slot->Index == 0 && machine && !machine->IsUsing) {
        agent->PlayWork();
        // The slot is freed before CarCanGo goes out, so a car that reacts to the event finds the
        // head empty.
        slot->Obj = {};
        EventManager::Instance().Send<EventID::CarCanGo>();
        return eng::TaskStatus::Success;
    }
    if (!agent->CanGo) return eng::TaskStatus::Running;
    // The flag is used up even when the slot ahead turns out to be taken, so one signal gives one
    // attempt and the car then waits for the next signal.
    agent->CanGo = false;
    if (!CanGo2Next(*slot)) return eng::TaskStatus::Running;
    eng::GameObject* self = gameObject();
    slot->Obj = {};
    std::shared_ptr<QueueData> next = GetNextQueue(*slot, self);
    if (!next) return eng::TaskStatus::Running;
    next->Obj = self;
    // DriveToSlot reads the shared slot, so it has to be replaced before the call; otherwise the
    // car would drive to the place it just left.
    SharedQueueData_ = next;
    DriveToSlot(*agent);
    // Passes the signal on for the slot just vacated. With cars in slots 1 and 2 and the head
    // free, the first moves to 0 and its signal lets the second try for 1.
    EventManager::Instance().Send<EventID::CarCanGo>();
    return eng::TaskStatus::Running;
}

// --- Seek
// ---------------------------------------------------------------------------------------------------

void Seek::Deserialize(const eng::Json& node) {
    Bind(node, "TargetId", TargetId);
    Bind(node, "PathRange", PathRange);
    // The member has a trailing underscore because EventID is also the enum's name; the key in the
    // tree has none.
    Bind(node, "EventID", EventID_);
    BindList(node, "Params", Params);
}

void Seek::OnStart() {
    AIComponent* agent = gameObject()->GetComponent<AIComponent>();
    // Stored even when null, so OnUpdate fails instead of using an agent from an earlier run.
    agent_ = eng::Handle<AIComponent>(agent);
    if (!agent) {
        eng::Log::Error("不存在AIComponent组建，无法使用Seek行为");
        return;
    }
    // No arrival callback is passed; OnUpdate polls IsReach instead.
    agent->SetPos(PointManager::Instance().FindNode(TargetId.Get()), ::PathRange(PathRange.Get()), nullptr);
}

eng::TaskStatus Seek::OnUpdate() {
    AIComponent* agent = agent_.Get();
    if (!agent) return eng::TaskStatus::Failure;
    if (!agent->IsReach) return eng::TaskStatus::Running;
    // A tree can only name ids that carry nothing: its Params have no payload type to become.
    const int id = EventID_.Get();
    if (id != int(EventID::None)) {
        if (EventHasPayload(id))
            eng::Log::Warning("Seek行为不能发送带参数的事件:" + std::to_string(id));
        else
            EventManager::Instance().SendById(id);
    }
    // Reached also when the event was refused for its payload: the drive itself has succeeded, and
    // ending here keeps the event from being sent twice in one run.
    return eng::TaskStatus::Success;
}
