// A field car's fill: the delayed start, a pause that keeps the rate, the pile height, and the hand-over of
// the load when the unloading time ends.
#include "world/agents/transpot_car.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game_fixture.h"
#include "world/factory/eq_compontent_base.h"

namespace {

// Capacity 50, rate 10 per second: a full fill takes 5 s.
class Car50 : public TranspotCar {
  public:
    float CurNeedNum() override { return 50; }
    float CurEfficiency() override { return 10; }
    float CurNeedAllTimes() override { return CurNeedNum() / CurEfficiency(); }
};

// Far more room than the 30 units delivered below, so the machine's capacity cannot cut the
// hand-over short.
class BigWasher : public EqCompontentBase {
  public:
    float CurCapacity() override { return 1000; }
};

// The car is assembled by hand: its pile begins hidden, so a visible pile proves that the fill
// switched it on, and the remaining time begins at the full 5 s.
class TranspotCarTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        game_test::EngineTest::SetUp();
        car = engine->CreateObject("土豆运输车_0")->AddComponent<Car50>();
        pile = engine->CreateObject("AllObjShow", car->gameObject());
        pileTop = engine->CreateObject("Pile", pile);
        pile->SetActive(false);
        car->Transform_AllObjShow = pile;
        car->CurReMainTimes = car->CurNeedAllTimes();
    }
    void Run(double seconds) { engine->Advance(seconds); }

    Car50* car = nullptr;
    eng::GameObject* pile = nullptr;
    eng::GameObject* pileTop = nullptr;
};

TEST_F(TranspotCarTest, APauseKeepsTheRateAndTheRestRunsInTheRestOfTheTime) {
    car->StarGetCropsCortine(nullptr);
    Run(1.4);
    EXPECT_FLOAT_EQ(car->CurGetNum, 0) << "the fill starts 1.5 s after it is asked for";
    // The first 0.1 s ends the delay, then 2 s at 10 a second bring 20. The tolerance of 0.4
    // equals 0.04 s of filling.
    Run(0.1 + 2.0);
    EXPECT_NEAR(car->CurGetNum, 20, 0.4);
    car->StopGetCropsCortine();
    const float load = car->CurGetNum;
    // The time left follows from the load: with 20 of 50 on board it is 5 * (1 - 0.4) = 3 s.
    EXPECT_NEAR(car->CurReMainTimes, 5 * (1 - load / 50), 1e-4);
    EXPECT_TRUE(pile->activeSelf());
    EXPECT_NEAR(pileTop->localPosition().y, load / 50 * 3, 0.05) << "20 of 50 stands at 1.2";
    Run(3);
    EXPECT_FLOAT_EQ(car->CurGetNum, load) << "paused";

    bool full = false;
    car->StarGetCropsCortine([&] { full = true; });
    // Resuming waits the 1.5 s delay once more and then needs only the time left. This stops 0.2 s
    // short of full, and the next 0.4 s go past it.
    Run(1.5 + car->CurReMainTimes - 0.2);
    EXPECT_FALSE(car->IsEnough);
    Run(0.4);
    EXPECT_TRUE(car->IsEnough);
    EXPECT_TRUE(full);
    EXPECT_FLOAT_EQ(car->CurGetNum, 50);
    EXPECT_FLOAT_EQ(car->CurReMainTimes, 5) << "the next fill has the whole time again";
}

TEST_F(TranspotCarTest, APauseBeforeTheDelayedStartCancelsIt) {
    car->StarGetCropsCortine(nullptr);
    // Still within the 1.5 s delay, so the pause has to cancel a start that is pending, not a fill
    // that is running.
    Run(1);
    car->StopGetCropsCortine();
    Run(10);
    EXPECT_FLOAT_EQ(car->CurGetNum, 0) << "an undocked car does not fill";
    EXPECT_FALSE(car->IsEnough);
}

TEST_F(TranspotCarTest, TheLoadReachesTheMachineOnceWhetherOrNotTheArmEmptiedIt) {
    auto* washer = engine->CreateObject("EqCompontent_土豆清洗装置")->AddComponent<BigWasher>();
    // In the first pass the arm empties the car halfway through the 3 s of unloading; in the
    // second the end of the unloading has to do it. Both must deliver 30 exactly once.
    for (bool armEvent : {true, false}) {
        washer->CurGetNum = 0;
        car->CurGetNum = 30;
        bool done = false;
        car->DoUnloadingAction(washer, 3, [&] { done = true; });
        Run(1.5);
        if (armEvent) car->HideObj();
        Run(2);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(car->CurGetNum, 0);
        EXPECT_FLOAT_EQ(washer->CurGetNum, 30) << (armEvent ? "emptied by the arm" : "no arm event came");
        car->HideObj();
        EXPECT_FLOAT_EQ(washer->CurGetNum, 30) << "a late arm event hands over nothing more";
    }
}

}  // namespace
