// A train order in the booted game through the driver: the panel's chest offer is accepted, the train drives
// to its stop, a tap on the standing train opens the panel, the forklifts deliver the order's boxes, the
// train leaves, and the claim raises "ChestCount" in the store once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "economy/order_manager.h"
#include "economy/ui_order.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"
#include "scenario_fixture.h"
#include "world/agents/carriage.h"
#include "world/agents/train.h"

namespace {

class OrderScenario : public testing::Test {
  protected:
    void Boot() {
        game_test::BootRealGame(dir, driver);
        Run("advance 4");  // the loading page closes
    }
    // A returning player past the first guide and the order guide, the order manager's start-up step done.
    void BootPastGuides() {
        Boot();
        ASSERT_EQ(Run("guide complete 0"), "ok");
        ASSERT_EQ(Run("guide complete 2"), "ok");
        Boot();
        Run("advance 2");
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    bool Ok(const std::string& line) { return Run(line).rfind("ok", 0) == 0; }
    bool PanelOpen() { return Run("panels").find("UIOrder") != std::string::npos; }
    // The head-up display's order button, as a player opens the panel.
    bool OpenByButton() { return Ok("tap-ui Page_DataUi/btnOrder") && PanelOpen(); }
    static UIOrder* Panel() { return UIManager::Instance().GetUI<UIOrder>(); }
    static Train* TheTrain() { return dynamic_cast<Train*>(OrderManager::Instance().Train()); }
    // Advances in steps of `step` seconds until `done` holds or `limit` seconds passed.
    template <class F>
    bool AdvanceUntil(F done, double limit, double step = 1) {
        for (double t = 0; t < limit; t += step) {
            if (done()) return true;
            Run("advance " + std::to_string(step));
        }
        return done();
    }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

// The order guide is passed over (its own scenario follows the finger); every step is a player's tap.
TEST_F(OrderScenario, AChestOrderIsAcceptedDeliveredByTheForkliftsAndClaimedOnce) {
    BootPastGuides();  // past the order manager's start-up step
    Train* train = TheTrain();
    ASSERT_NE(train, nullptr) << "the order manager found the scene's train";
    EXPECT_FALSE(train->IsReach());

    ASSERT_TRUE(OpenByButton());
    Run("advance 1");
    ASSERT_EQ(Panel()->ShownView(), "offers");
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnBoxOrder"));
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnAcceptByAds")) << "the chest order is accepted through its offer";
    OrderManager& orders = OrderManager::Instance();
    ASSERT_EQ(orders.CurOrder.OrderType, OrderType::Box);
    EXPECT_EQ(Panel()->ShownView(), "progress");
    EXPECT_EQ(train->CarriageCount(), 1);

    ASSERT_TRUE(AdvanceUntil([&] { return train->IsReach(); }, 120)) << "the train reaches its stop";
    EXPECT_NEAR(train->gameObject()->GetChild(0)->position().x, train->StopPos()->Position().x, 1.0f);
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnClose"));
    Run("advance 1");
    ASSERT_FALSE(PanelOpen());
    EXPECT_EQ(Run("store FirstOrder"), "0") << "the first close after accepting glides the camera once";

    ASSERT_TRUE(Ok("tap-world Locomotive"));
    Run("advance 1");
    ASSERT_TRUE(PanelOpen()) << "a tap on the standing train opens the order panel";
    EXPECT_EQ(Panel()->ShownView(), "progress");

    const int chestsBefore = DataManager::Instance().ChestCount();
    ASSERT_TRUE(AdvanceUntil([&] { return orders.IsReady2Complete(); }, 600, 2)) << "the forklifts deliver";
    EXPECT_GT(train->BoxCount(), 0u);
    EXPECT_EQ(Panel()->ShownView(), "delivered") << "the last box switched the open panel";
    EXPECT_FALSE(train->IsReach()) << "the full train leaves";

    ASSERT_TRUE(Ok("tap-ui UIOrder/btnClaim"));
    Run("tap-ui UIOrder/btnClaim");  // a second tap during the hide animation pays nothing
    EXPECT_EQ(Run("store ChestCount"), std::to_string(chestsBefore + 1));
    EXPECT_EQ(orders.CurOrder.OrderType, OrderType::None);
    EXPECT_EQ(orders.NextOrderCd, OrderManager::kWaitSeconds);
    Run("advance 1");
    EXPECT_FALSE(PanelOpen());

    ASSERT_TRUE(AdvanceUntil([&] { return train->BoxCount() == 0; }, 120)) << "reset at the exit";
    for (Carriage* carriage : train->Carriages()) EXPECT_EQ(carriage->CurCount, 0);
}

// The wait is skipped for 10 diamonds, a money order is delivered and its claim doubled by the daily offer.
TEST_F(OrderScenario, AMoneyOrderClaimedDoubleAfterTheWaitWasSkippedForDiamonds) {
    BootPastGuides();
    OrderManager& orders = OrderManager::Instance();
    orders.WaitNewOrder();  // as after an earlier claim
    DataManager& data = DataManager::Instance();
    data.AddDiamond(9 - data.Diamond());

    ASSERT_TRUE(OpenByButton());
    Run("advance 1");
    ASSERT_EQ(Panel()->ShownView(), "wait");
    eng::GameObject* finish = Panel()->gameObject()->FindDeep("btnFinishByDiamond");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->GetComponent<eng::Image>()->material, "gray_mat") << "9 diamonds are too few";
    const std::string countdown = Panel()->gameObject()->FindDeep("txtCd")->GetComponent<eng::Text>()->text();
    EXPECT_NE(countdown.find(std::to_string(orders.NextOrderCd) + "s"), std::string::npos) << countdown;
    EXPECT_EQ(countdown.find("**"), std::string::npos) << countdown;
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnFinishByDiamond"));
    EXPECT_EQ(data.Diamond(), 9) << "the grayed button does nothing";
    EXPECT_EQ(Panel()->ShownView(), "wait");

    data.AddDiamond(16);
    const double diamonds = data.Diamond();
    Run("frames 1");
    EXPECT_EQ(finish->GetComponent<eng::Image>()->material, "");
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnFinishByDiamond"));
    EXPECT_EQ(data.Diamond(), diamonds - 10);
    EXPECT_EQ(orders.NextOrderCd, 0);
    EXPECT_EQ(Panel()->ShownView(), "offers") << "NewOrderReady switched the open panel";

    ASSERT_TRUE(Ok("tap-ui UIOrder/btnAccept")) << "the money tab is selected";
    ASSERT_EQ(orders.CurOrder.OrderType, OrderType::Money);
    const double reward = orders.CurOrder.Reward;
    ASSERT_GT(reward, 0);
    ASSERT_TRUE(AdvanceUntil([&] { return orders.IsReady2Complete(); }, 900, 2));
    EXPECT_EQ(Panel()->ShownView(), "delivered");

    const double money = data.Money();
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnClaimDouble"));
    Run("tap-ui UIOrder/btnClaimDouble");
    Run("tap-ui UIOrder/btnClaim");
    EXPECT_DOUBLE_EQ(data.Money() - money, 2 * reward) << "paid doubled, once";
    EXPECT_EQ(AdsManager::Instance().DoubleOrderAdsTimes(), 9);
    Run("advance 3");
    EXPECT_EQ(Run("store Money"), std::to_string(int(data.Money())));
}

// The double claim with today's offers used up pays nothing; with offers left a chest order pays two chests.
// A rejected order sends the train off and starts the wait.
TEST_F(OrderScenario, TheDoubleClaimNeedsAnOfferLeftAndARejectStartsTheWait) {
    BootPastGuides();
    OrderManager& orders = OrderManager::Instance();
    ASSERT_TRUE(OpenByButton());
    Run("advance 1");
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnMoneyOrder"));
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnAccept"));
    ASSERT_EQ(Panel()->ShownView(), "progress");
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnReject"));
    EXPECT_EQ(orders.CurOrder.OrderType, OrderType::None);
    EXPECT_EQ(orders.NextOrderCd, OrderManager::kWaitSeconds);
    Run("advance 1");
    EXPECT_FALSE(PanelOpen());
    orders.NewOrderImmediately();

    ASSERT_TRUE(OpenByButton());
    Run("advance 1");
    orders.AddOrder(ChipsType::Line1, 3);  // a box of the rejected order lands late
    EXPECT_EQ(Panel()->ShownView(), "offers") << "the offers stay up";
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnNext"));
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnNext"));
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnAcceptByAds"));
    ASSERT_EQ(orders.CurOrder.OrderType, OrderType::Box);
    for (const OrderData& line : orders.CurOrder.OrderDatas) orders.AddOrder(line.ChipsType, line.ChipsNum);
    ASSERT_EQ(Panel()->ShownView(), "delivered");

    const int chests = DataManager::Instance().ChestCount();
    AdsManager::Instance().SetDoubleOrderAdsTimes(0);
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnClaimDouble"));
    EXPECT_EQ(DataManager::Instance().ChestCount(), chests) << "no offer left today: nothing paid";
    EXPECT_TRUE(PanelOpen());
    AdsManager::Instance().SetDoubleOrderAdsTimes(3);
    ASSERT_TRUE(Ok("tap-ui UIOrder/btnClaimDouble"));
    EXPECT_EQ(Run("store ChestCount"), std::to_string(chests + 2));
    EXPECT_EQ(AdsManager::Instance().DoubleOrderAdsTimes(), 2);
}

}  // namespace
