// The vehicle speed: the formula as a table, and the formula reaching the path agent.
#include "world/agents/car_base.h"

#include <gtest/gtest.h>

#include "engine/nav/nav_agent.h"
#include "engine/scene/game_object.h"
#include "game_fixture.h"

namespace {

// Checks the speed formula as plain arithmetic, then its way through a vehicle: the multipliers
// are stored on the car, and a change-speed call computes the result and hands it to the path
// agent.
struct SpeedCase {
    const char* what;
    float upgrade;
    int ads;
    int mouse;
    float research;
    float expected;  // times MoveSpeed
};

TEST(CarBaseSpeedTest, TheMultipliersAddAndResearchScales) {
    // The first three multipliers add up and research scales the sum as a percentage: upgrade 1.8,
    // boost 2, tap 3 and research 20 give (1.8 + 2 + 3) * 1.2 = 8.16.
    const SpeedCase cases[] = {
        {"nothing", 1, 0, 0, 0, 1},
        {"a tap", 1, 0, 3, 0, 4},
        {"the boost", 1, 2, 0, 0, 3},
        {"boost and tap", 1, 2, 3, 0, 6},
        {"research 50", 1, 0, 0, 50, 1.5f},
        {"upgrade 1.8, boost, tap, research 20", 1.8f, 2, 3, 20, 8.16f},
        {"upgrade 1.8 and boost after the tap reset", 1.8f, 2, 0, 20, 4.56f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CarBase::SpeedFormula(12, c.upgrade, c.ads, c.mouse, c.research), 12 * c.expected, 1e-4)
            << c.what;
}

class BoostedCar : public CarBase {
  public:
    // A fixed upgrade multiplier makes the results predictable: 10 * (2 + 2) = 40 with the boost,
    // and 10 * (2 + 2 + 3) = 70 once the tap is added.
    float SpeedbuffSpeed() override { return 2; }
};

class CarBaseTest : public game_test::EngineTest {};

TEST_F(CarBaseTest, TheSpeedGoesToThePathAgentAndIsLogged) {
    eng::GameObject* o = engine->CreateObject("土豆运输车_0");
    auto* agent = o->AddComponent<eng::NavAgent>();
    auto* car = o->AddComponent<BoostedCar>();
    car->MoveSpeed = 10;
    car->OnCreate("PotatoCar");
    EXPECT_FLOAT_EQ(agent->maxSpeed, 10) << "OnCreate takes MoveSpeed";
    car->ChageAdsTimes(2);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 10) << "the boost flag alone does not re-apply the speed";
    EXPECT_FLOAT_EQ(car->ChangeTruckSpeed(), 40);
    EXPECT_FLOAT_EQ(agent->maxSpeed, 40);
    EXPECT_TRUE(game_test::LoggedExactly("土豆运输车_0当前点车辆速度为40", eng::LogLevel::Info));
    car->ChangeMouseTimes(3);
    EXPECT_FLOAT_EQ(car->ChangeForkliftSpeed(), 70);
}

}  // namespace
