// The slicer on the real map: batches of its capacity with the surplus lost, raw stock that never slices
// below the batch, the pace and load of the chip stream by skill level, the fryer holding the stream, line
// 6's wheat gate, the first tutorial's seed and overlapping slices.
#include "world/factory/slicer.h"

#include "line_machine_fixture.h"

namespace {

using game_test::LineMachineTest;

class SlicerTest : public LineMachineTest {};

TEST_F(SlicerTest, AFullBatchSlicesAtOnceAndTheSurplusIsLost) {
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    ASSERT_NE(s, nullptr);
    ASSERT_FLOAT_EQ(s->CurCapacity(), 30);
    s->AddGetNum(24);
    EXPECT_FLOAT_EQ(s->CurGetNum, 24);
    EXPECT_FLOAT_EQ(s->LabelNum(), 24);
    EXPECT_FLOAT_EQ(s->CurSetNum, 0);
    s->AddGetNum(10);  // 34 of 30
    EXPECT_FLOAT_EQ(s->CurGetNum, 0);
    EXPECT_FLOAT_EQ(s->CurSetNum, 30);
    EXPECT_FLOAT_EQ(s->LabelNum(), 0);
    EXPECT_FLOAT_EQ(s->LostOverBatch(), 4);
}

TEST_F(SlicerTest, RawStockBelowTheBatchIsNeverSliced) {
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    s->AddGetNum(29.5f);
    Run(120);
    EXPECT_FLOAT_EQ(s->CurGetNum, 29.5f);
    EXPECT_FLOAT_EQ(s->CurSetNum, 0);
    EXPECT_FLOAT_EQ(Fryer()->CurGetNum, 0);
    EXPECT_TRUE(UnderWay(*s).empty());
}

TEST_F(SlicerTest, StreamPaceAndLoadFollowTheSkillLevel) {
    struct Case {
        int level;
        float interval, load;
    };
    for (const Case c : {Case{1, 0.3f, 2}, Case{9, 0.3f, 2}, Case{10, 0.2f, 2}, Case{19, 0.2f, 2},
                         Case{20, 0.1f, 8}, Case{39, 0.1f, 8}, Case{40, 0.1f, 16}}) {
        engine = std::make_unique<eng::Engine>();
        SetUp();
        SetSkillLevel(Skill(0, "切片机容量"), c.level);
        LaunchLines();
        EqCompontent_切片机* s = Slicer();
        // Two and a half loads: objects of load, load and half a load, one interval apart.
        s->CurSetNum = c.load * 2.5f;
        s->CheckBoolStarCortine();
        std::vector<float> loads;
        for (Obj_CropsBase* o : UnderWay(*s)) loads.push_back(o->CurValue);
        EXPECT_EQ(loads, std::vector<float>{c.load}) << "level " << c.level;
        Run(c.interval * 0.5);
        EXPECT_EQ(UnderWay(*s).size(), 1u) << "level " << c.level;
        Run(c.interval * 2);  // frames of 1/60 s make each wait end up to a frame late
        EXPECT_FLOAT_EQ(s->CurSetNum, 0) << "level " << c.level;
        float sent = 0;
        for (Obj_CropsBase* o : UnderWay(*s)) sent += o->CurValue;
        EXPECT_FLOAT_EQ(sent, c.load * 2.5f) << "level " << c.level;
        engine.reset();
    }
    engine = std::make_unique<eng::Engine>();
}

TEST_F(SlicerTest, ChipsReachTheFryerAndAFryingFryerHoldsTheStream) {
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    EqCompontent_油炸台* f = Fryer();
    f->IsWork = true;
    s->AddGetNum(30);
    Run(3);
    EXPECT_FLOAT_EQ(s->CurSetNum, 30) << "nothing leaves while the fryer works";
    f->IsWork = false;
    s->CheckBoolStarCortine();
    Run(0.05);
    EXPECT_FLOAT_EQ(s->CurSetNum, 28);
    // Everything arrives at the fryer, whose first fry (from 20 units) runs its 10 s bar meanwhile.
    Run(10);
    EXPECT_TRUE(f->IsWork);
    EXPECT_FLOAT_EQ(s->CurSetNum, 0);
    EXPECT_TRUE(UnderWay(*s).empty());
    EXPECT_FLOAT_EQ(f->CurGetNum, 30);
}

TEST_F(SlicerTest, LineSixSlicesOnWheatAndUsesPotatoAlongside) {
    LaunchLines(6);
    EqCompontent_切片机* s = Slicer(6);
    const float cap = s->CurCapacity();
    s->AddGetNum(500, CropsType::Potato);
    s->AddGetNum(cap - 1, CropsType::Corns);
    EXPECT_FLOAT_EQ(s->CurSetNum, 0) << "potato alone never slices";
    EXPECT_FLOAT_EQ(s->CurPotatoNum, 500);
    EXPECT_FLOAT_EQ(s->CurWheatNum, 0);
    s->AddGetNum(cap - 1, CropsType::Wheat);
    EXPECT_FLOAT_EQ(s->LabelNum(), cap - 1);
    EXPECT_FLOAT_EQ(s->CurSetNum, 0);
    s->AddGetNum(5, CropsType::Wheat);
    EXPECT_FLOAT_EQ(s->CurSetNum, cap);
    EXPECT_FLOAT_EQ(s->CurWheatNum, 0);
    EXPECT_FLOAT_EQ(s->CurPotatoNum, 500 - cap);
    EXPECT_FLOAT_EQ(s->LostOverBatch(), 4);

    // Potato short of the batch goes to 0, no lower.
    EqCompontent_切片机* s6 = s;
    s6->CurPotatoNum = 7;
    s6->AddGetNum(cap, CropsType::Wheat);
    EXPECT_FLOAT_EQ(s6->CurPotatoNum, 0);
    EXPECT_FLOAT_EQ(s6->CurSetNum, 2 * cap);
}

TEST_F(SlicerTest, TheFirstTutorialSeedsEverySlicerWith29) {
    LaunchLines(0, false);
    for (int k = 0; k < 7; ++k) {
        EqCompontent_切片机* s = Slicer(k);
        EXPECT_FLOAT_EQ(s->CurGetNum, 29) << k;
        EXPECT_FLOAT_EQ(s->LabelNum(), 29) << k;
        EXPECT_FLOAT_EQ(s->CurSetNum, 0) << k;
    }
    EqCompontent_切片机* s = Slicer(0);
    RecordGuideSteps();
    s->AddGetNum(1);
    EXPECT_FLOAT_EQ(s->CurSetNum, 30);
    Run(2.05);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 7);
    // Line 6 keeps the seed in the stock its own deliveries never use.
    EXPECT_FLOAT_EQ(Slicer(6)->CurWheatNum, 0);
}

TEST_F(SlicerTest, OnlyTheLatestOfTwoOverlappingSlicesStartsTheStream) {
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    s->AddGetNum(30);
    Run(1);
    s->AddGetNum(30);
    EXPECT_FLOAT_EQ(s->CurSetNum, 60) << "each batch is sliced the moment it completes";
    Run(1.9);  // 2.9 s after the first, 1.9 after the second
    EXPECT_FLOAT_EQ(s->CurSetNum, 60);
    Run(0.2);
    EXPECT_LT(s->CurSetNum, 60);
}

}  // namespace
