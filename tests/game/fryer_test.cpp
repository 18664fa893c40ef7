// The fryer and the gas tank on the real map: the frying time set by the gas tank, the one-capacity hand-over
// with what remains waiting for the next delivery, the first tutorial's early fry, the gas tank's stream of
// objects by skill level and the slicer resuming after a fry.
#include "world/factory/fryer.h"

#include <algorithm>

#include "line_machine_fixture.h"
#include "world/factory/gas_tank.h"

namespace {

using game_test::LineMachineTest;

// GasReceived adds what the tank holds to what it has already sent on, since objects may have left
// the tank by the time of the check.
class FryerTest : public LineMachineTest {
  protected:
    // What the gas tank has received, checked before its first object reaches the packer.
    float GasReceived() { return GasTank()->CurGetNum + UnderWayAmount(*GasTank()); }
    // Objects already counted while sampling the tank's stream; one object can still be under way
    // at several samples.
    std::vector<Obj_CropsBase*> seen;
};

// Capacity 20 at efficiency 4 fries for 5 seconds, and the hand-over takes another 3.33. A stock
// of 19 is too little to start; 6 more makes 25, of which 20 are handed over and 5 stay.
TEST_F(FryerTest, FryingTakesCapacityOverGasEfficiencyAndHandsOverOneCapacity) {
    SetSkillLevel(Skill(0, "煤气罐效率"), 3);  // efficiency 4
    LaunchLines();
    EqCompontent_油炸台* f = Fryer();
    ASSERT_FLOAT_EQ(f->CurCapacity(), 20);
    ASSERT_FLOAT_EQ(GasTank()->CurEfficen(), 4);
    EXPECT_FLOAT_EQ(f->FryWorkNeedTimes(), 5);
    f->AddGetNum(19);
    EXPECT_FALSE(f->IsWork);
    f->AddGetNum(6);
    EXPECT_TRUE(f->IsWork);
    // Stops at 8.23 seconds, just short of the hand-over at 8.33; the next run passes it at 8.43.
    Run(5 + 3.33 - 0.1);
    EXPECT_FLOAT_EQ(GasReceived(), 0);
    EXPECT_TRUE(f->IsWork);
    Run(0.2);
    EXPECT_FALSE(f->IsWork);
    EXPECT_FLOAT_EQ(GasReceived(), 20);
    EXPECT_FLOAT_EQ(f->CurGetNum, 5) << "the rest waits for the next delivery";
}

// After one fry 45 becomes 25, which is still a full capacity, yet nothing starts however long it
// waits. The stock is tested when a delivery arrives, so even half a unit sets off the next fry.
TEST_F(FryerTest, TheNextFryWaitsForTheNextDelivery) {
    LaunchLines();
    EqCompontent_油炸台* f = Fryer();
    f->AddGetNum(45);
    Run(20);
    EXPECT_FALSE(f->IsWork);
    EXPECT_FLOAT_EQ(f->CurGetNum, 25);
    Run(30);
    EXPECT_FALSE(f->IsWork);
    f->AddGetNum(0.5f);
    EXPECT_TRUE(f->IsWork);
}

// Two units are enough to start here, but a full 20 is still handed over, so the stock ends at 2 -
// 20 = -18. Later deliveries have to make up that debt.
TEST_F(FryerTest, TheFirstTutorialFriesFromOneUnitAndLeavesTheStockOwing) {
    LaunchLines(0, false);
    EqCompontent_油炸台* f = Fryer();
    RecordGuideSteps();
    f->AddGetNum(2);
    EXPECT_TRUE(f->IsWork);
    Run(f->FryWorkNeedTimes() + 3.4);
    EXPECT_FALSE(f->IsWork);
    EXPECT_FLOAT_EQ(f->CurGetNum, -18);
    EXPECT_FLOAT_EQ(GasReceived(), 20);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 9);
}

TEST_F(FryerTest, TheGasTankStreamsItsStockByLevelEveryThreeTenths) {
    struct Case {
        int level;
        float stock;
        std::vector<float> loads;
    };
    // Objects carry 2 units at levels 1 and 19, 4 at level 20 and 8 at level 40, and the last one
    // takes what remains: 9 units at level 1 leave as 2, 2, 2, 2, 1.
    for (const Case& c : {Case{1, 9, {2, 2, 2, 2, 1}}, Case{19, 3, {2, 1}}, Case{20, 9, {4, 4, 1}},
                          Case{40, 20, {8, 8, 4}}}) {
        // Each case needs an untouched map, so the engine is replaced and SetUp is called again by
        // hand.
        engine = std::make_unique<eng::Engine>();
        SetUp();
        SetSkillLevel(Skill(0, "煤气罐效率"), c.level);
        LaunchLines();
        EqCompontent_煤气罐* g = GasTank();
        g->AddGetNum(c.stock);
        std::vector<float> loads;
        auto collect = [&] {
            for (Obj_CropsBase* o : UnderWay(*g))
                if (std::find(seen.begin(), seen.end(), o) == seen.end()) {
                    seen.push_back(o);
                    loads.push_back(o->CurValue);
                }
        };
        // Sampling at the sending interval catches each object while it is still under way; the
        // pass after the loop picks up a late one.
        for (size_t i = 0; i < c.loads.size(); ++i) {
            collect();
            Run(0.3);
        }
        Run(0.2);
        collect();
        EXPECT_EQ(loads, c.loads) << "level " << c.level;
        EXPECT_FLOAT_EQ(g->CurGetNum, 0) << "level " << c.level;
        eng::GameObject* heap = Fryer()->FryedObjModelShow.Get();
        ASSERT_NE(heap, nullptr);
        EXPECT_FALSE(heap->activeSelf()) << "the heap is hidden with the last object";
        // The pointers belong to the engine about to be dropped, and a new object at a reused
        // address would otherwise count as seen.
        seen.clear();
        engine.reset();
    }
    // The loop ends with no engine, so the fixture gets one back before the test finishes.
    engine = std::make_unique<eng::Engine>();
}

TEST_F(FryerTest, TheSlicerResumesSendingWhenAFryEnds) {
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    EqCompontent_油炸台* f = Fryer();
    f->AddGetNum(20);
    ASSERT_TRUE(f->IsWork);
    s->AddGetNum(30);
    Run(2.5);
    EXPECT_FLOAT_EQ(s->CurSetNum, 30) << "held while frying";
    // Runs to just 0.05 seconds past the end of the fry, allowing for the 2.5 already spent, so
    // exactly one object of 2 units has left the slicer: 30 becomes 28.
    Run(f->FryWorkNeedTimes() + 3.33 - 2.5 + 0.05);
    EXPECT_FALSE(f->IsWork);
    EXPECT_FLOAT_EQ(s->CurSetNum, 28);
}

}  // namespace
