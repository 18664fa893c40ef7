/*
 * Runs the order manager on an engine clock that the tests advance by hand, without a map or a
 * train. Offers are kept as JSON in the store under OrderGroup; an accepted one becomes CurOrder,
 * deliveries raise the completed amount of its lines, and ResetTrain(false) clears it and starts a
 * 120 second wait that ends in a NewOrderReady event. The tests build the engine, its Platform
 * module and GameManager before asking for OrderManager, whose start-up step comes one second
 * later and also sends that event. Tests that count events therefore advance past it first or
 * allow for it.
 */
#include "economy/order_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"

namespace {
class OrderManagerTest : public testing::Test {
  protected:
    OrderManagerTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
        // Registered before any test asks for the order manager, so the count includes the event
        // sent by the start-up step.
        GameEntry::Event().Register(EventID::NewOrderReady,
                                    EventHandler(this, 1, [this](int, const EventParams&) { ++ready; }));
    }
    // An order for 60 of Line1 and 60 of Line2 with nothing delivered yet.
    static Order TwoLineOrder() {
        Order order;
        order.OrderType = OrderType::Money;
        order.OrderDatas = {OrderData(ChipsType::Line1, 60, 30), OrderData(ChipsType::Line2, 60, 30)};
        return order;
    }
    GameDataManager& store() { return GameEntry::GameData(); }
    eng::Engine engine;
    int ready = 0;
};
}  // namespace

TEST_F(OrderManagerTest, OffersFromAnEarlierRunAreDroppedOneSecondAfterStart) {
    // Written before the manager is first asked for, so it finds these offers as something left by
    // an earlier run.
    store().SetString(OrderManager::ORDERGROUP, R"({"Orders":[{"OrderType":1,"OrderDatas":[],"Reward":5}]})");
    OrderManager& orders = OrderManager::Instance();
    engine.Advance(0.5);
    EXPECT_TRUE(store().HasKey("OrderGroup"));
    EXPECT_EQ(ready, 0);
    // The two advances add up to 1.1 seconds, just past the start-up step, while the first stopped
    // at 0.5 with the offers still stored.
    engine.Advance(0.6);
    EXPECT_FALSE(store().HasKey("OrderGroup"));
    EXPECT_EQ(orders.CurOrder.OrderType, OrderType::None);
    EXPECT_EQ(orders.NextOrderCd, 0);
    EXPECT_EQ(ready, 1);
}

// With nothing stored, the first call makes one offer of each type. The second must give those
// same offers and not draw new ones, and comparing them as JSON covers their nested lines too.
TEST_F(OrderManagerTest, SavedOffersAreReadBackAsFreshEqualCopies) {
    OrderManager& orders = OrderManager::Instance();
    const OrderGroup first = orders.GetOrderGroup();
    ASSERT_EQ(first.Orders.size(), 3u);
    EXPECT_EQ(first.Orders[0].OrderType, OrderType::Money);
    EXPECT_EQ(first.Orders[1].OrderType, OrderType::Diamond);
    EXPECT_EQ(first.Orders[2].OrderType, OrderType::Box);
    EXPECT_EQ(nlohmann::json(orders.GetOrderGroup()), nlohmann::json(first));
    EXPECT_EQ(orders.GetOrder(OrderType::Box)->Reward, 1);
    const double diamonds = orders.GetOrder(OrderType::Diamond)->Reward;
    EXPECT_TRUE(diamonds >= 3 && diamonds <= 5);
}

TEST_F(OrderManagerTest, DeliveriesFillOnlyTheMatchingLines) {
    struct Case {
        ChipsType type;
        int num;
        int line1;
        int line2;
    };
    // A delivery of 100 to a line asking for 60 stops at 60, and Line5, which the order does not
    // contain, changes neither line.
    const Case cases[] = {
        {ChipsType::Line1, 20, 20, 0}, {ChipsType::Line2, 100, 0, 60}, {ChipsType::Line5, 10, 0, 0}};
    for (const Case& c : cases) {
        OrderManager& orders = OrderManager::Instance();
        // Accepting a new order in each pass starts both lines at zero, so the 20 delivered in the
        // first case does not show up in the second.
        orders.AcceptOrder(TwoLineOrder());
        int progressEvents = 0;
        GameEntry::Event().Register(
            EventID::RefreshOrderProgress,
            EventHandler(&progressEvents, 1, [&](int, const EventParams&) { ++progressEvents; }));
        orders.AddOrder(c.type, c.num);
        EXPECT_EQ(orders.CurOrder.OrderDatas[0].CompleteNum, c.line1);
        EXPECT_EQ(orders.CurOrder.OrderDatas[1].CompleteNum, c.line2);
        EXPECT_EQ(progressEvents, 1) << "sent also when no line matched";
        // Removal names the same owner and number and needs no callback. It has to happen within
        // the pass, because the handler writes to a counter that ends with it.
        GameEntry::Event().UnRegister(EventID::RefreshOrderProgress,
                                      EventHandler(&progressEvents, 1, nullptr));
    }
}

TEST_F(OrderManagerTest, AcceptedOrderFlagsItsLinesUntilTheWaitBegins) {
    OrderManager& orders = OrderManager::Instance();
    engine.Advance(1.1);  // past the start-up step
    EXPECT_FALSE(orders.IsReady2Complete()) << "the empty order is never ready";
    orders.AcceptOrder(TwoLineOrder());
    // Line indexes start at 0 here, so index 0 stands for ChipsType::Line1 and index 2 for a line
    // this order does not ask for.
    EXPECT_TRUE(orders.IsOrderLine(0));
    EXPECT_TRUE(orders.IsOrderLine(1));
    EXPECT_FALSE(orders.IsOrderLine(2));
    orders.AddOrder(ChipsType::Line1, 60);
    orders.AddOrder(ChipsType::Line2, 60);
    EXPECT_TRUE(orders.IsReady2Complete());

    // Called for its effect on the store: it leaves a saved offer set behind, so the missing key
    // after ResetTrain shows that the set was removed.
    orders.GetOrderGroup();
    orders.ResetTrain(false);
    EXPECT_FALSE(orders.IsOrderLine(0));
    EXPECT_FALSE(store().HasKey("OrderGroup"));
    EXPECT_EQ(orders.CurOrder.OrderType, OrderType::None);
    EXPECT_TRUE(std::isnan(orders.CurOrder.Progress()));
    EXPECT_EQ(orders.NextOrderCd, 120);
    const int readyBefore = ready;
    // The extra half second keeps the check away from the instant a countdown step falls due.
    // Sixty whole seconds are gone, so 120 - 60 leaves 60.
    engine.Advance(60.5);
    EXPECT_EQ(orders.NextOrderCd, 60);
    orders.NewOrderImmediately();
    EXPECT_EQ(orders.NextOrderCd, 0);
    EXPECT_EQ(ready, readyBefore + 1);
    // Together with the earlier 60.5 seconds this makes 121.5, past the point where the skipped
    // wait would have ended.
    engine.Advance(61);
    EXPECT_EQ(ready, readyBefore + 1) << "the killed countdown announces nothing more";
}

TEST_F(OrderManagerTest, TheWaitForNewOffersLastsOneHundredTwentySecondsOfGameTime) {
    struct Case {
        const char* name;
        double firstAdvance;
        bool skip;  // NewOrderImmediately after the first advance
        double secondAdvance;
        int cd;
        int readyEvents;
    };
    // The countdown goes down in whole seconds: after 119.5 seconds 1 is left, and after 120.5 it
    // is 0 with one event sent. The rows with a second advance check that neither a finished nor a
    // skipped wait announces itself again.
    const Case cases[] = {
        {"just started", 0.5, false, 0, 120, 0},
        {"half way", 60.5, false, 0, 60, 0},
        {"one second left", 119.5, false, 0, 1, 0},
        {"over", 120.5, false, 0, 0, 1},
        {"long over", 120.5, false, 300, 0, 1},
        {"skipped", 10, true, 0, 0, 1},
        {"skipped, then the old end passes", 10, true, 200, 0, 1},
    };
    for (const Case& c : cases) {
        // Each row builds its own engine and asks for the managers again afterwards, so time spent
        // in one row does not count toward the next.
        eng::Engine fresh;
        fresh.Module<eng::Platform>();
        GameManager::Instance();
        int events = 0;
        GameEntry::Event().Register(EventID::NewOrderReady,
                                    EventHandler(&events, 1, [&](int, const EventParams&) { ++events; }));
        OrderManager& orders = OrderManager::Instance();
        fresh.Advance(1.1);  // the start-up step announces the first offers
        // Drops the event from the start-up step, leaving only those caused by the wait.
        events = 0;
        orders.WaitNewOrder();
        fresh.Advance(c.firstAdvance);
        if (c.skip) orders.NewOrderImmediately();
        if (c.secondAdvance > 0) fresh.Advance(c.secondAdvance);
        EXPECT_EQ(orders.NextOrderCd, c.cd) << c.name;
        EXPECT_EQ(events, c.readyEvents) << c.name;
    }
}

TEST_F(OrderManagerTest, AnEmptyOrDamagedSavedOfferSetGivesNoOrderInsteadOfABadOne) {
    OrderManager& orders = OrderManager::Instance();
    struct Case {
        const char* text;
        size_t orders;
    };
    // Unreadable text and an unknown order type such as 9 both give no order. In the last text the
    // order itself is valid and is kept, but its line type 12, amount -4, completed 7 and reward
    // -1 must not come through as stored.
    const Case cases[] = {
        {R"({"Orders":[]})", 0},
        {"not json", 0},
        {R"({"Orders":[{"OrderType":9,"OrderDatas":[],"Reward":1}]})", 0},
        {R"({"Orders":[{"OrderType":1,"OrderDatas":[{"ChipsType":12,"ChipsNum":5},)"
         R"({"ChipsType":1,"ChipsNum":-4,"CompleteNum":7}],"Reward":-1}]})",
         1},
    };
    for (const Case& c : cases) {
        store().SetString(OrderManager::ORDERGROUP, c.text);
        const OrderGroup group = orders.GetOrderGroup();
        EXPECT_EQ(group.Orders.size(), c.orders) << c.text;
        for (const Order& order : group.Orders) {
            EXPECT_GE(order.Reward, 0);
            for (const OrderData& line : order.OrderDatas) {
                EXPECT_GE(int(line.ChipsType), 1);
                EXPECT_LE(int(line.ChipsType), 7);
                EXPECT_GE(line.ChipsNum, 0);
                EXPECT_LE(line.CompleteNum, line.ChipsNum);
            }
        }
    }
    // A stored but empty set is not refilled with new offers, unlike a missing key, so callers of
    // GetOrder must be ready for no value.
    store().SetString(OrderManager::ORDERGROUP, R"({"Orders":[]})");
    EXPECT_FALSE(orders.GetOrder(OrderType::Money).has_value());
}

TEST_F(OrderManagerTest, WithoutATrainInTheSceneAnOrderStillRunsAndEnds) {
    OrderManager& orders = OrderManager::Instance();
    engine.Advance(1.1);
    // Confirms the premise of the test: the calls below have to work with a null train.
    ASSERT_EQ(orders.Train(), nullptr);
    orders.AcceptOrder(TwoLineOrder());
    orders.AddOrder(ChipsType::Line1, 60);
    orders.ResetTrain(true);
    orders.ResetTrain(false);
    EXPECT_EQ(orders.CurOrder.OrderType, OrderType::None);
    EXPECT_EQ(orders.NextOrderCd, 120);
    Order empty;
    orders.AcceptOrder(empty);  // accepting the empty order flags nothing and is never ready
    EXPECT_FALSE(orders.IsReady2Complete());
    EXPECT_FALSE(orders.IsOrderLine(0));
}

// Works on Order alone, without the manager. A line asking for 0 counts as full, which avoids a
// division by zero.
TEST_F(OrderManagerTest, LinesAskingForNothingCountAsDelivered) {
    Order order;
    order.OrderType = OrderType::Box;
    order.OrderDatas = {OrderData(ChipsType::Line1, 0, 1)};
    EXPECT_EQ(order.Progress(), 1.0f);
    order.OrderDatas.emplace_back(ChipsType::Line2, 10, 1);
    // One full line beside one at 0 of 10 gives 0, where an average of the two would give 0.5.
    EXPECT_EQ(order.Progress(), 0.0f);
    order.OrderDatas[1].CompleteNum = 10;
    EXPECT_EQ(order.Progress(), 1.0f);
    // NaN makes any comparison such as progress >= 1 false, so code that reads this value must not
    // take a false result to mean that an order is still in progress.
    EXPECT_TRUE(std::isnan(Order().Progress())) << "the empty order has no progress";
}
