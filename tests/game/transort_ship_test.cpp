// The cargo ship's deck: slot reservation by forklifts (last box first, full by reservations, no slot held
// twice even when a reserved box dies with its forklift), the hand-over jump, and the trip away that clears
// the deck without taking boxes that are still on a forklift or in their jump.
#include "world/agents/transort_ship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "framework/pool_manager.h"
#include "game_fixture.h"
#include "world/factory/obj_box.h"

namespace {

// The ship is built by hand with six slots 10 units apart, so a box in the wrong slot misses the
// 0.001 tolerance of the position checks by far.
class TransortShipTest : public game_test::EngineTest {
  protected:
    static constexpr int kSlots = 6;
    void SetUp() override {
        game_test::EngineTest::SetUp();
        eng::GameObject* obj = engine->CreateObject("货轮");
        ship = obj->AddComponent<TransortShip>();
        eng::GameObject* deck = engine->CreateObject("Deck", obj);
        for (int j = 0; j < kSlots; ++j)
            ship->BoxPos_List.emplace_back(engine->CreateObject("BoxPos_" + std::to_string(j), deck));
        for (int j = 0; j < kSlots; ++j)
            ship->BoxPos_List[size_t(j)]->SetLocalPosition({float(j) * 10, 0, 0});
        ship->Box_Content = engine->CreateObject("BoxContent", obj);
        // The path runs along z: the return trip starts at -100, the berth is at 0 and the hiding
        // point at 50. At 10 units a second the way out takes 5 s and the way back 10 s.
        ship->MyPath = {{{0, 0, -100}, {}, {}, {}, {0, 0, 0}, {0, 0, 50}}};
        forks = engine->CreateObject("Forks");
        pool = &PoolManager::Instance().CreateNewPool(Obj_Box::kPoolName, 0);
        engine->Frame(0);
    }
    // The box is created directly under the forks and not taken from the pool, so its pool name
    // has to be filled in for the ship to send it back there.
    Obj_Box* NewBox() {
        auto* box = engine->CreateObject("Obj_Box", forks)->AddComponent<Obj_Box>();
        box->PoolName = Obj_Box::kPoolName;
        return box;
    }
    // What the forklift's unloading does: reserve from its last box to its first.
    std::vector<int> Reserve(const std::vector<Obj_Box*>& load) {
        std::vector<int> slots(load.size(), -1);
        // Testing before the decrement lets the unsigned index reach 0 without wrapping. Each
        // result is stored at its box's own position, so a load of three reads {2, 1, 0}.
        for (size_t k = load.size(); k-- > 0;) slots[k] = ship->ReserveSlot(load[k]);
        return slots;
    }

    TransortShip* ship = nullptr;
    eng::GameObject* forks = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(TransortShipTest, TwoForkliftsOfThreeFillSixSlotsLastBoxFirstAndAThirdIsRefused) {
    const std::vector<Obj_Box*> first = {NewBox(), NewBox(), NewBox()};
    const std::vector<Obj_Box*> second = {NewBox(), NewBox(), NewBox()};
    EXPECT_EQ(Reserve(first), (std::vector<int>{2, 1, 0})) << "the last box on the forks gets slot 0";
    EXPECT_FALSE(ship->IsEnough());
    EXPECT_EQ(Reserve(second), (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(ship->IsEnough());
    EXPECT_EQ(ship->ReserveSlot(NewBox()), -1) << "a full ship takes no more reservations";
    // The ship is full at this point, so a box that already holds a slot has to be recognised
    // before the full ship refuses it. The list still has six entries afterwards.
    EXPECT_EQ(ship->ReserveSlot(first[0]), 2) << "a box reserved twice keeps its slot";
    EXPECT_EQ(ship->CatchBox_List.size(), 6u);
}

TEST_F(TransortShipTest, ASlotOfABoxThatDiedWithItsForkliftIsFreedAndNotHandedOutTwice) {
    std::vector<Obj_Box*> boxes;
    for (int j = 0; j < kSlots; ++j) boxes.push_back(NewBox());
    Reserve(boxes);
    ASSERT_TRUE(ship->IsEnough());
    // Read before the box is destroyed. Reserving from last to first gave boxes[5] slot 0 and
    // boxes[4] slot 1, so boxes[3] holds slot 2.
    const int freed = boxes[3]->index;
    engine->Destroy(boxes[3]->gameObject());
    engine->Frame(0);
    EXPECT_FALSE(ship->IsEnough()) << "a dead box holds no slot";
    Obj_Box* late = NewBox();
    // The gap itself has to be found: using the number of living reservations, 5, as the next slot
    // would collide with boxes[0], which still holds slot 5.
    EXPECT_EQ(ship->ReserveSlot(late), freed);
    std::vector<int> held;
    // Reading index from every entry also requires that the dead box has left the list.
    for (const auto& b : ship->CatchBox_List) held.push_back(b->index);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TransortShipTest, AReservedBoxJumpsToItsSlotAndAnUnreservedOneToSlotZero) {
    Obj_Box* reserved = NewBox();
    Obj_Box* extra = NewBox();
    // Occupies slot 0, so that the reserved box gets slot 1 and its landing place differs from the
    // one an unreserved box falls back to.
    ship->ReserveSlot(NewBox());
    ASSERT_EQ(ship->ReserveSlot(reserved), 1);
    int done = 0;
    ship->AddShipBoxShip(reserved, [&] { ++done; });
    ship->AddShipBoxShip(extra, [&] { ++done; });
    // The box changes its parent at the hand-over, before the jump has taken any time.
    EXPECT_EQ(reserved->gameObject()->parent(), ship->Box_Content.Get());
    engine->Advance(0.9);
    EXPECT_EQ(done, 0) << "the callback waits for the end of the 1 s jump";
    engine->Advance(0.2);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(eng::Distance(reserved->gameObject()->position(), ship->BoxPos_List[1]->position()), 0, 1e-3);
    EXPECT_NEAR(eng::Distance(extra->gameObject()->position(), ship->BoxPos_List[0]->position()), 0, 1e-3);
}

TEST_F(TransortShipTest, TheTripAwayClearsTheDeckButNotBoxesStillOnAForkliftOrInTheirJump) {
    std::vector<Obj_Box*> boxes;
    for (int j = 0; j < kSlots; ++j) boxes.push_back(NewBox());
    Reserve(boxes);
    ship->AddShipBoxShip(boxes[0], nullptr);
    engine->Advance(1.1);  // boxes[0] lands; boxes[1..5] stay on the forks
    // All six slots are reserved although a single box has landed, and that is enough for the ship
    // to leave.
    ship->CheckBoolCanLeave();
    EXPECT_FALSE(ship->CanUnload) << "refuses forklifts at once";
    engine->Advance(4.95);                    // 50 units at 10 a second: the hiding point is near
    // This jump starts 0.05 s before the ship arrives and lasts 1 s, so it is still under way when
    // the deck is cleared.
    ship->AddShipBoxShip(boxes[1], nullptr);  // still in its jump when the ship gets there
    // Passes the arrival at 5 s, where the trip is counted, the deck is cleared and the ship is
    // moved to the start of its way back.
    engine->Advance(0.2);
    EXPECT_EQ(ship->Trips(), 1);
    EXPECT_TRUE(pool->IsParked(boxes[0])) << "the landed box went back to its pool";
    EXPECT_FALSE(pool->IsParked(boxes[1])) << "a box in its jump is not recycled";
    EXPECT_FALSE(pool->IsParked(boxes[2])) << "a box on the forks is not the ship's to recycle";
    EXPECT_TRUE(ship->CatchBox_List.empty()) << "its reservations are dropped";
    EXPECT_FALSE(ship->CanUnload) << "sailing back from the start";
    // The clock then stands at 15.25 s after the departure, just past the 5 s out and the 10 s
    // back.
    engine->Advance(10.1);
    EXPECT_TRUE(ship->CanUnload) << "back at the berth";
    EXPECT_NEAR(ship->gameObject()->position().z, 0, 1e-3);
}

}  // namespace
