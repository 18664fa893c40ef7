// A waiting line of five slots before a machine: one CarCanGo closes the line up slot by slot, the head waits
// for the machine, and a slot whose car is gone reads free.
#include "world/factory/queue_data.h"

#include <gtest/gtest.h>

#include "engine/bt/behavior_tree.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "framework/event_manager.h"
#include "game_fixture.h"
#include "world/agents/ai_component.h"
#include "world/agents/point_manager.h"
#include "world/agents/queue_slots.h"
#include "world/factory/building_base.h"
#include "world/factory/eq_compontent_base.h"

namespace {

// Each "shared" entry binds a field of the task to the tree variable of that name, so AI,
// Building, Queue and Machine must match the names CarIn sets; PathRange is given as a plain value
// instead.
const char* kQueueTree = R"({ "root": { "type": "AiCar_InQuedata", "AI": { "shared": "AI" },
    "SharedBuilding": { "shared": "Building" }, "SharedQueueData": { "shared": "Queue" },
    "InEqComponents": { "shared": "Machine" }, "PathRange": 0 } })";

class QueueDataTest : public game_test::EngineTest {
  protected:
    // The five slots stand 6 apart, at z = 0, 6, 12, 18 and 24, with Index 0 as the head.
    void SetUp() override {
        game_test::EngineTest::SetUp();
        building = engine->CreateObject("Building_加工区")->AddComponent<BuildingBase>();
        machine = engine->CreateObject("EqCompontent_土豆清洗装置")->AddComponent<EqCompontentBase>();
        for (int i = 0; i < 5; ++i) {
            eng::GameObject* p = engine->CreateObject("EqCompontent_土豆清洗装置排队点" + std::to_string(i));
            p->SetPosition({0, 0, 6.0f * float(i)});
            p->AddComponent<PointNode>();
            auto slot = std::make_shared<QueueData>();
            slot->Point = p;
            slot->Index = i;
            machine->QueueList.push_back(slot);
        }
        // A second pass, because every slot gets the complete list, itself included; filled in
        // during the first loop, slot 0 would know only itself.
        for (const auto& s : machine->QueueList)
            for (const auto& other : machine->QueueList) s->Queues.push_back(other);
    }

    // A car waiting in `slot`, run by the queue task.
    eng::GameObject* CarIn(int slot, const std::string& name) {
        eng::GameObject* o = engine->CreateObject(name);
        o->SetPosition(machine->QueueList[size_t(slot)]->Position());
        o->AddComponent<eng::NavAgent>();
        auto* agent = o->AddComponent<AIComponent>();
        agent->MoveSpeed = 10;
        agent->OnCreate("");
        // The slot is taken by hand here, the way GetNextQueue does it for a car that moves up.
        machine->QueueList[size_t(slot)]->Obj = o;
        auto* tree = o->AddComponent<eng::BehaviorTree>();
        tree->SetTree(eng::Json::parse(kQueueTree));
        tree->SetVariable("AI", eng::Handle<AIComponent>(agent));
        tree->SetVariable("Building", eng::Handle<BuildingBase>(building));
        tree->SetVariable("Machine", eng::Handle<EqCompontentBase>(machine));
        // The car's current slot, not a fixed one: the task replaces this variable when the car
        // moves up.
        tree->SetVariable("Queue", machine->QueueList[size_t(slot)]);
        return o;
    }
    // Null when no car holds the slot.
    eng::GameObject* Holder(int slot) const { return machine->QueueList[size_t(slot)]->Obj.Get(); }

    BuildingBase* building = nullptr;
    EqCompontentBase* machine = nullptr;
};

TEST_F(QueueDataTest, OneCarCanGoClosesTheLineUpSlotBySlot) {
    eng::GameObject* a = CarIn(1, "A");
    eng::GameObject* b = CarIn(2, "B");
    eng::GameObject* c = CarIn(3, "C");
    // Keeps A from finishing as soon as it reaches slot 0, so the line can be looked at with its
    // head occupied.
    machine->IsUsing = true;
    // Slot 0 is free all this time, which shows that a free slot ahead is not enough to start a
    // move.
    engine->Advance(0.5);
    EXPECT_EQ(Holder(1), a) << "nobody moves before a CarCanGo";
    EventManager::Instance().Send<EventID::CarCanGo>();
    engine->Advance(0.2);
    EXPECT_EQ(Holder(0), a);
    EXPECT_EQ(Holder(1), b);
    EXPECT_EQ(Holder(2), c);
    EXPECT_EQ(Holder(3), nullptr);
    EXPECT_EQ(Holder(4), nullptr);
    // The variable has to follow the car, or C's next move would be worked out from slot 3, which
    // it has left.
    EXPECT_EQ(*c->GetComponent<eng::BehaviorTree>()->GetVariable<std::shared_ptr<QueueData>>("Queue"),
              machine->QueueList[2]);

    engine->Advance(3);
    EXPECT_TRUE(a->GetComponent<AIComponent>()->IsReach);
    EXPECT_EQ(Holder(0), a) << "the head waits while the machine is in use";
    EXPECT_EQ(a->GetComponent<eng::BehaviorTree>()->status(), eng::TaskStatus::Running);

    // A's task now ends and gives up slot 0; B goes from 1 to 0 and C from 2 to 1, although the
    // test sends no second CarCanGo.
    machine->IsUsing = false;
    engine->Advance(0.2);
    EXPECT_EQ(a->GetComponent<eng::BehaviorTree>()->status(), eng::TaskStatus::Success);
    EXPECT_EQ(Holder(0), b) << "leaving the head frees it and the line moves up again";
    EXPECT_EQ(Holder(1), c);
    EXPECT_EQ(Holder(2), nullptr);
}

TEST_F(QueueDataTest, TheSlotAheadIsFoundByIndexAndTheHeadHasNone) {
    // Every slot is empty here, so the refusal comes from slot 0 having no smaller index ahead of
    // it, not from a car in the way.
    EXPECT_FALSE(CanGo2Next(*machine->QueueList[0]));
    EXPECT_EQ(GetNextQueue(*machine->QueueList[0], nullptr), nullptr);
    EXPECT_TRUE(game_test::LoggedExactly("不存在下一个排队点，请检查错误", eng::LogLevel::Info));
    // Slot 1's own list now starts with slot 3 and has slot 0 in fourth place, so a search by list
    // position would pick the wrong slot.
    std::swap(machine->QueueList[1]->Queues[0], machine->QueueList[1]->Queues[3]);
    EXPECT_TRUE(CanGo2Next(*machine->QueueList[1]));
    eng::GameObject* car = engine->CreateObject("car");
    // The call also books the slot it finds: the car becomes the holder of slot 0, and that is why
    // CanGo2Next turns false for slot 1 below.
    EXPECT_EQ(GetNextQueue(*machine->QueueList[1], car), machine->QueueList[0]);
    EXPECT_EQ(Holder(0), car);
    EXPECT_FALSE(CanGo2Next(*machine->QueueList[1]));
}

TEST_F(QueueDataTest, ASlotIsFreeAgainWhenItsCarIsGone) {
    eng::GameObject* a = CarIn(2, "A");
    // Nothing resets the slot's Obj here; the slot must read as free from the destroyed car alone.
    engine->Destroy(a);
    engine->Advance(0.1);
    EXPECT_TRUE(machine->QueueList[2]->IsFree());
    EXPECT_EQ(machine->GetQueueData(), machine->QueueList[0]);
}

}  // namespace
