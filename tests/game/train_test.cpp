// The order train on the real map: carriages shown for an order's size, chips counted per box by the
// forklift capacity, boxes placed in the first carriage with room, the departure on the last box, the reset
// at the exit, and boxes handed over while the train drives.
#include "world/agents/train.h"

#include <cmath>

#include "economy/order_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "framework/pool_manager.h"
#include "map_scene_fixture.h"
#include "world/agents/carriage.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/obj_box.h"

namespace {

// The tests take the train from the order manager instead of building one, so the map must be
// loaded and launched, and the clock moved, before the pointer is fetched. A fatal failure in
// SetUp makes GoogleTest skip the test body, which is why the tests use train without checking it.
class TrainTest : public game_test::MapSceneTest {
  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        LoadMap();
        Launch();
        orders = &OrderManager::Instance();
        engine->Advance(1.1);  // the manager's start-up step finds the train
        train = dynamic_cast<Train*>(orders->Train());
        ASSERT_NE(train, nullptr);
    }
    // Each number becomes a line of its own in the order, with the same chips type that NewBox
    // gives its boxes. {500, 500} is therefore two lines that together ask for 1000 chips.
    static Order OrderOf(std::vector<int> chips) {
        Order order;
        order.OrderType = OrderType::Box;
        order.Reward = 1;
        for (int n : chips) order.OrderDatas.emplace_back(ChipsType::Line1, n, 1);
        return order;
    }
    // Steps one second at a time, for at most 120 s. The assertion returns from this helper only,
    // so after a failure the calling test still runs on.
    void AcceptAndArrive(const Order& order) {
        orders->AcceptOrder(order);
        for (int i = 0; i < 120 && !train->IsReach(); ++i) engine->Advance(1);
        ASSERT_TRUE(train->IsReach()) << "the train reaches its stop";
    }
    // A function that returns a value cannot use ASSERT_NE, so a failed fetch is recorded and null
    // goes back to the caller.
    Obj_Box* NewBox() {
        auto* box = PoolManager::Instance().CreateObj<Obj_Box>(Obj_Box::kPoolName);
        EXPECT_NE(box, nullptr);
        if (box) box->ChipsType = ChipsType::Line1;
        return box;
    }
    bool Shown(size_t k) { return train->Carriages().at(k)->gameObject()->activeSelf(); }
    eng::Vec3 Locomotive() { return train->_allAi.front()->gameObject()->position(); }

    OrderManager* orders = nullptr;
    Train* train = nullptr;
};

// The orders follow one another on the same train, so each acceptance has to set the number of
// carriages afresh: 1201 chips show three, and the following order for 0 has to hide two of them
// again.
TEST_F(TrainTest, TheOrderSizeDecidesHowManyCarriagesShow) {
    struct Case {
        std::vector<int> chips;
        // The count is rounded up, is at least 1 and is not limited to the carriages present: 601
        // / 600 gives 2, and 3000 / 600 gives 5 although only four can be shown.
        int needed;
    };
    // 600 chips a carriage; the scene has four, so a larger order shows all four.
    const Case cases[] = {{{600}, 1},  {{1000}, 2}, {{500, 500}, 2}, {{601}, 2},
                          {{1201}, 3}, {{0}, 1},    {{3000}, 5}};
    for (const Case& c : cases) {
        orders->AcceptOrder(OrderOf(c.chips));
        EXPECT_EQ(train->CarriageCount(), c.needed) << c.chips[0];
        // Fatal, because the loop below reads carriages 0 to 3.
        ASSERT_EQ(train->Carriages().size(), 4u);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(Shown(k), int(k) < c.needed) << c.chips[0] << " carriage " << k;
        EXPECT_FALSE(train->IsReach()) << "driving to the stop";
    }
}

// The third is rounded down, so 31 gives 10 and 10 gives 3. Zero, negative and NaN capacities all
// end at the minimum of one chip.
TEST_F(TrainTest, EachBoxCountsAThirdOfTheForkliftCapacityAndNeverNothing) {
    struct Case {
        double capacity;
        int chips;
    };
    // Below 3 the third would be 0 and the order could never complete: a box counts at least one chip.
    const Case cases[] = {{30, 10}, {31, 10}, {2, 1}, {0, 1}, {3, 1}, {10, 3}, {-5, 1}, {NAN, 1}};
    for (const Case& c : cases) EXPECT_EQ(Train::ChipsPerBox(c.capacity), c.chips) << c.capacity;

    // Without an argument ChipsPerBox takes the capacity from this skill's current level, so the
    // level is set first.
    const EquipSkillData* skill = DataManager::Instance().GetEquipSkillData(EquipSkillID::叉车容量);
    ASSERT_NE(skill, nullptr);
    skill->SetCurLevel(22);  // 31 in the table
    EXPECT_EQ(Train::ChipsPerBox(), 10);
}

TEST_F(TrainTest, BoxesFillTheFirstCarriageWithRoomAndTheSixthTakesTheLastPlace) {
    Carriage* first = train->Carriages().at(0);
    ASSERT_EQ(first->PlaceCount(), 4u);
    std::vector<eng::Vec3> places;
    // Places are requested without any box here; every call moves on by one until the last place,
    // which is then returned again.
    for (int n = 0; n < 6; ++n) places.push_back(first->GetNextPos());
    EXPECT_EQ(places[4], places[3]);
    EXPECT_EQ(places[5], places[3]) << "the sixth box in a four-place carriage lands on the fourth place";
    EXPECT_NE(places[3], places[2]);

    // Carriages of 6 chips, 3 chips a box (forklift capacity 10): two boxes fill a carriage.
    train->Capacity = 6;
    // The capacity has to be changed before the order is accepted, because the carriage count is
    // worked out from it: 18 / 6 gives three carriages.
    AcceptAndArrive(OrderOf({18}));
    ASSERT_EQ(train->CarriageCount(), 3);
    // Each row holds the counts after one more box. The third box finds the first carriage full at
    // 6 and starts the second. Five boxes bring 15 of the 18 chips, so the order stays open
    // throughout.
    const std::vector<int> expected[] = {{3, 0, 0}, {6, 0, 0}, {6, 3, 0}, {6, 6, 0}, {6, 6, 3}};
    for (const auto& counts : expected) {
        // No time passes inside this loop: a carriage's count rises as soon as the box is handed
        // over, whereas the order's count waits for the landing.
        train->SetBox(NewBox(), nullptr);
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(train->Carriages()[k]->CurCount, counts[k]);
    }
    // BoxIndex is the zero-based place of the latest box, so two boxes leave it at 1.
    EXPECT_EQ(train->Carriages()[1]->BoxIndex, 1) << "the second carriage took two boxes";
}

TEST_F(TrainTest, TheLastBoxSendsTheTrainAwayAndTheResetEmptiesItForTheNextOrder) {
    const eng::Vec3 start = Locomotive();
    AcceptAndArrive(OrderOf({9}));  // three boxes of 3 chips
    int handed = 0;
    train->SetBox(NewBox(), [&] { ++handed; });
    train->SetBox(NewBox(), [&] { ++handed; });
    // Long enough for both boxes to land and run their callbacks.
    engine->Advance(1.1);
    EXPECT_EQ(handed, 2) << "done once each box has landed";
    EXPECT_EQ(orders->CurOrder.OrderDatas[0].CompleteNum, 6);
    EXPECT_TRUE(train->IsReach()) << "not full: the train waits";

    // The order now lacks only this box. Until it lands the progress stays at 6 of 9.
    train->SetBox(NewBox(), nullptr);
    EXPECT_EQ(orders->CurOrder.Progress(), 0.0f + 6.0f / 9.0f) << "a box counts when it lands, not before";
    engine->Advance(1.1);
    EXPECT_EQ(orders->CurOrder.Progress(), 1.0f);
    EXPECT_TRUE(orders->IsReady2Complete());
    EXPECT_FALSE(train->IsReach()) << "the full train leaves at once";
    engine->Advance(0.3);
    EXPECT_FLOAT_EQ(train->ProgressFill(), 1.0f) << "the bar is tweened to full in 0.25 s";

    // A box still on a forklift's forks is handed over while the train drives: it counts nothing.
    Obj_Box* late = NewBox();
    bool lateDone = false;
    // The checks follow without any time passing, so the callback and the return to the pool both
    // happen inside SetBox. The callback has to run although the box is not counted.
    train->SetBox(late, [&] { lateDone = true; });
    EXPECT_TRUE(lateDone);
    EXPECT_FALSE(late->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(train->BoxCount(), 3u);

    // BoxCount falling to 0 is the sign that the reset has happened; the limit is 120 s of
    // driving.
    for (int i = 0; i < 120 && train->BoxCount() > 0; ++i) engine->Advance(1);
    EXPECT_EQ(train->BoxCount(), 0u) << "reset at the exit";
    EXPECT_LT(std::abs(Locomotive().x - start.x), 0.01f);
    for (Carriage* c : train->Carriages()) EXPECT_EQ(c->CurCount, 0);

    orders->WaitNewOrder();
    // The same size again, so chips or places left over from the first trip would show up as a
    // count above 3 or a BoxIndex above 0.
    AcceptAndArrive(OrderOf({9}));
    train->SetBox(NewBox(), nullptr);
    engine->Advance(1.1);
    EXPECT_EQ(train->Carriages()[0]->CurCount, 3) << "the next order counts from 0";
    EXPECT_EQ(orders->CurOrder.OrderDatas[0].CompleteNum, 3);
    EXPECT_EQ(train->Carriages()[0]->BoxIndex, 0);
}

TEST_F(TrainTest, AnOrderAskingForNothingIsCompleteAndDoesNotKeepTheTrainAtItsStop) {
    orders->AcceptOrder(OrderOf({0}));
    // Nothing out of nothing would be 0 / 0, so an empty order has to be treated as fully done.
    EXPECT_EQ(orders->CurOrder.Progress(), 1.0f) << "not NaN";
    EXPECT_TRUE(orders->IsReady2Complete());
    bool left = false;
    for (int i = 0; i < 240 && !left; ++i) {
        engine->Advance(0.5);
        // The train counts as gone once the locomotive is more than 1 unit past the stop towards
        // smaller x. A missing stop keeps the result false. With half-second steps the limit is
        // 120 s.
        left = train->StopPos() && std::abs(Locomotive().x - train->StopPos()->Position().x) > 1 &&
               Locomotive().x < train->StopPos()->Position().x;
    }
    EXPECT_TRUE(left) << "it drives on to the exit";

    // A zero line beside a real one neither blocks nor fakes completion.
    orders->WaitNewOrder();
    // One box of 3 chips is all the second line needs, so completion must come with that box and
    // not earlier.
    AcceptAndArrive(OrderOf({0, 3}));
    EXPECT_FALSE(orders->IsReady2Complete());
    train->SetBox(NewBox(), nullptr);
    engine->Advance(1.1);
    EXPECT_TRUE(orders->IsReady2Complete());
}

TEST_F(TrainTest, RejectingDrivesTheTrainToItsExitAndResetsItThere) {
    const eng::Vec3 start = Locomotive();
    // One box of 3 chips leaves this order far from complete, so the departure below can only come
    // from the rejection.
    AcceptAndArrive(OrderOf({30}));
    train->SetBox(NewBox(), nullptr);
    engine->Advance(1.1);
    orders->ResetTrain(false);
    // The stop is given up and the order cleared within the call itself, while the box stays on
    // board until the train has reached its exit.
    EXPECT_FALSE(train->IsReach());
    EXPECT_EQ(orders->CurOrder.OrderType, OrderType::None);
    for (int i = 0; i < 120 && train->BoxCount() > 0; ++i) engine->Advance(1);
    EXPECT_EQ(train->BoxCount(), 0u);
    EXPECT_LT(std::abs(Locomotive().x - start.x), 0.01f);
    engine->Advance(5);
    EXPECT_LT(std::abs(Locomotive().x - start.x), 0.01f) << "a reset train stands still";
}

}  // namespace
