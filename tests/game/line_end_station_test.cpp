// The line-end station on the real map: whole units only, bags per cycle by the station's model state, the
// box stock capped by the station capacity, boxes filling and stacking, a forklift's pickup, and one line run
// for many minutes from random deliveries where every unit that entered is found again.
#include "world/factory/line_end_station.h"

#include <random>

#include "line_machine_fixture.h"
#include "world/factory/obj_box.h"
#include "world/factory/tool_model_door_move_y.h"

namespace {

using game_test::LineMachineTest;

class LineEndStationTest : public LineMachineTest {
  protected:
    float Packing() { return Packer()->CurEfficen(); }
};

TEST_F(LineEndStationTest, DeliveriesAreCutToWholeUnits) {
    LaunchLines();
    EqCompontent_传送带* t = Station();
    t->AddGetNum(2.9f);
    EXPECT_FLOAT_EQ(t->CurGetNum, 2);
    EXPECT_NEAR(t->CutOff(), 0.9f, 1e-5);
}

TEST_F(LineEndStationTest, TheModelStateSetsTheBagsPerCycle) {
    for (int level : {1, 2, 3}) {
        engine = std::make_unique<eng::Engine>();
        SetUp();
        SetSkillLevel(Skill(0, "打包数量"), level);
        LaunchLines();
        EqCompontent_传送带* t = Station();
        const int perCycle = level;  // model states 0, 1, 2
        const double T = Packing();
        t->AddGetNum(100);
        // A cycle makes perCycle bags in (perCycle + 1) pauses, then pauses once more.
        Run(T * (perCycle + 1) + T * 0.5);
        EXPECT_FLOAT_EQ(t->CurGetNum, 100 - perCycle) << "level " << level;
        Run(T * (perCycle + 1));
        EXPECT_FLOAT_EQ(t->CurGetNum, 100 - 2 * perCycle) << "level " << level;
        engine.reset();
    }
    engine = std::make_unique<eng::Engine>();
}

TEST_F(LineEndStationTest, BaggingStopsWhenUsedUpAndRestartsOnPathZero) {
    SetSkillLevel(Skill(0, "打包数量"), 3);
    LaunchLines();
    EqCompontent_传送带* t = Station();
    const double T = Packing();
    t->AddGetNum(1);
    Run(T * 1.5);
    EXPECT_FLOAT_EQ(t->CurGetNum, 0);
    Run(T * 5);
    EXPECT_FALSE(t->CreatCropstine.IsRunning());
    EXPECT_FLOAT_EQ(t->CurGetLastObjNum, 1);
    t->AddGetNum(1);
    EXPECT_TRUE(t->CreatCropstine.IsRunning());
}

TEST_F(LineEndStationTest, TheBoxStockIsCappedAndAFullStationDropsBags) {
    LaunchLines();
    EqCompontent_传送带* t = Station();
    const float cap = t->CurCapacity();
    ASSERT_FLOAT_EQ(cap, 20);
    t->AddGetNum(cap + 7);
    Run((cap + 7) * Packing() * 2.5 + 10);
    EXPECT_FLOAT_EQ(t->CurGetNum, 0);
    EXPECT_FLOAT_EQ(t->CurGetLastObjNum, cap);
    EXPECT_FLOAT_EQ(t->DroppedAtFull(), 7);
    EXPECT_FLOAT_EQ(t->LabelNum(), cap);
}

TEST_F(LineEndStationTest, BoxesFillStackAndGoToAForklift) {
    SetSkillLevel(Skill(0, "站台容量"), 8);  // capacity 48
    LaunchLines();
    EqCompontent_传送带* t = Station();
    ASSERT_FLOAT_EQ(t->CurCapacity(), 48);
    const size_t perBox = t->MyObjPos_List.size();
    ASSERT_EQ(perBox, 6u);
    Obj_Box* first = t->NowNoEnoughBox.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ChipsType, ChipsType::Line1);

    t->AddGetNum(1);
    Run(Packing() + 8);
    EXPECT_EQ(t->BoxCount(), 1) << "a closed box stands as soon as one bag is in stock";
    EXPECT_EQ(t->NowNoEnoughBox.Get(), first);

    t->AddGetNum(44);
    Run(45 * Packing() * 2.5 + 10);
    EXPECT_FLOAT_EQ(t->CurGetLastObjNum, 45);
    EXPECT_NE(t->NowNoEnoughBox.Get(), first);
    // 45 bags made 7 full boxes: the stack's six slots hold the first box and five full ones.
    EXPECT_EQ(t->BoxCount(), 6);

    // A forklift of capacity 30 loads from 45: 15 stay and one closed box is stacked again.
    t->ReduceBox();
    t->ReduceLastObjNum(30);
    EXPECT_FLOAT_EQ(t->CurGetLastObjNum, 15);
    EXPECT_EQ(t->BoxCount(), 1);
    t->ReduceBox();
    t->ReduceLastObjNum(30);
    EXPECT_FLOAT_EQ(t->CurGetLastObjNum, 0);
    EXPECT_EQ(t->BoxCount(), 0);
}

TEST_F(LineEndStationTest, TheFirstTutorialReportsBagStepsAndAnnouncesNothing) {
    LaunchLines(0, false);
    EqCompontent_传送带* t = Station();
    RecordGuideSteps();
    t->AddGetNum(1);
    Run(Packing() + 8);
    EXPECT_EQ(steps, (std::vector<int>{13, 14}));
    EXPECT_EQ(t->_albumData, nullptr);
}

TEST_F(LineEndStationTest, StationFlapFollowsTheModelState) {
    for (int level : {1, 2, 3}) {
        engine = std::make_unique<eng::Engine>();
        SetUp();
        SetSkillLevel(Skill(0, "打包数量"), level);
        LaunchLines();
        EqCompontent_传送带* t = Station();
        ASSERT_NE(t->_ModelDoorMoveY.Get(), nullptr);
        eng::GameObject* flap = t->_ModelDoorMoveY->gameObject();
        const float want[] = {0.6f, 0.8f, 1.0f};
        EXPECT_FLOAT_EQ(flap->parent()->localScale().y, want[level - 1]) << level;
        engine.reset();
    }
    engine = std::make_unique<eng::Engine>();
}

// One line fed at random for many minutes, with a forklift calling now and then: every unit that entered is
// in a stock, on an object under way, in the box stock, or in one of the sinks the line has: raw goods beyond
// a slicer batch, fractions cut off at the station, bags dropped at a full station, and the forklifts' loads.
TEST_F(LineEndStationTest, EveryUnitThatEntersALineIsAccountedFor) {
    SetSkillLevel(Skill(0, "切片机容量"), 12);
    SetSkillLevel(Skill(0, "煤气罐效率"), 25);
    SetSkillLevel(Skill(0, "打包数量"), 2);
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    EqCompontent_油炸台* f = Fryer();
    EqCompontent_煤气罐* g = GasTank();
    EqCompontent_传送带* t = Station();

    std::mt19937 rng(20261227);
    std::uniform_real_distribution<float> amount(0.25f, 14.0f);
    std::uniform_real_distribution<double> pause(0.05, 3.0);
    std::uniform_int_distribution<int> forklift(10, 40);
    double fed = 0, sold = 0;
    double nextDelivery = 0, nextPickup = 30, clock = 0;
    const double minutes = 20;
    while (clock < minutes * 60) {
        if (clock >= nextDelivery) {
            const float a = amount(rng);
            s->AddGetNum(a);
            fed += a;
            nextDelivery = clock + pause(rng);
        }
        if (clock >= nextPickup) {
            if (t->BoxCount() > 0) {
                const int n = forklift(rng);
                sold += std::min<double>(n, t->CurGetLastObjNum);
                t->ReduceBox();
                t->ReduceLastObjNum(n);
            }
            nextPickup = clock + 20 + pause(rng) * 10;
        }
        engine->Frame(1.0 / 60);
        clock += 1.0 / 60;
    }
    const double held = s->CurGetNum + s->CurSetNum + UnderWayAmount(*s) + f->CurGetNum + g->CurGetNum +
                        UnderWayAmount(*g) + t->CurGetNum + UnderWayAmount(*t) + t->CurGetLastObjNum;
    const double sinks = s->LostOverBatch() + t->CutOff() + t->DroppedAtFull() + sold;
    EXPECT_NEAR(held + sinks, fed, fed * 1e-5) << "held " << held << ", sinks " << sinks;
    EXPECT_GT(sold, 300) << "the line produced and forklifts took it";
}

}  // namespace
