// The peeler's two streams: which lines they serve and in what order, what each object carries, how a stream
// ends and restarts, the launch seed, the peeling effect and the tutorial steps. Goods are conserved.
#include "world/factory/peeler.h"

#include <gtest/gtest.h>

#include "eq_compontent_base_fixture.h"

namespace {

using machine_test::Delivery;

// The base fixture supplies the lines, the recording slicers and the clock. A test stages the
// machine, sets the stock by hand, calls CheckBoolStarCortine to start the streams and reads what
// reached each slicer at chosen times.
class PeelerTest : public machine_test::MachineTest {
  protected:
    // The guide state, the skill level and the lines are set before InitPeeler, because the launch
    // seed depends on the guide. The effect object is attached before it too, since the seeded
    // case expects the effect to be on as soon as Stage returns.
    void Stage(std::vector<int> built, int level, bool guideDone) {
        SetGuideDone(guideDone);
        SetSkillLevel(EquipSkillID::刮皮机器效率, level);
        BuildProcessing(std::move(built));
        vfx = engine->CreateObject("GuapiVfx", peeler->gameObject());
        vfx->SetActive(false);
        peeler->Obj_GuapiVfx = vfx;
        InitPeeler();
    }
    // One entry per delivery in order of arrival, zeros included, so comparing the whole vector
    // checks the number of objects as well as their loads. The slicers are indexed by line number.
    std::vector<float> Amounts(int line) const {
        std::vector<float> out;
        for (const Delivery& d : slicers[size_t(line)]->got) out.push_back(d.amount);
        return out;
    }
    eng::GameObject* vfx = nullptr;
};

TEST_F(PeelerTest, LaunchSeedStreamsToTheOnlyBuiltLine) {
    Stage({0}, 16, true);  // efficiency 20
    // The seed of 50 at efficiency 20 leaves as 20, 20 and 10. Counted from the wake, the sends
    // fall at about 1.1, 3.1 and 5.1 s, and each arrives half a second later.
    ASSERT_FLOAT_EQ(peeler->CurPotatoNum, 50);
    EXPECT_TRUE(vfx->activeSelf());
    // The activation check runs 0.1 s after the peeler woke; the first object leaves 1 s after the start.
    AdvanceTo(4.5);
    EXPECT_EQ(Amounts(0), (std::vector<float>{20, 20}));
    EXPECT_TRUE(vfx->activeSelf());
    // Just after the third send. The stock is already empty and the effect hidden, but the
    // coroutine ends only when its next pass looks at the stock, so it still counts as running.
    AdvanceTo(5.6);
    EXPECT_TRUE(peeler->FakerCreatPotatoCortine.IsRunning());
    EXPECT_FALSE(vfx->activeSelf()) << "the send that empties both stocks hides the effect";
    AdvanceTo(7.5);
    EXPECT_EQ(Amounts(0), (std::vector<float>{20, 20, 10}));
    EXPECT_FALSE(peeler->FakerCreatPotatoCortine.IsRunning()) << "the next pass finds the stock empty";
    const auto& got = slicers[0]->got;
    EXPECT_NEAR(got[1].time - got[0].time, 2.0, 0.05) << "a pass over one line lasts 2 s";
    EXPECT_TRUE(peeler->MyCropsBases_List.empty());
}

TEST_F(PeelerTest, PotatoGoesToLinesZeroToTwoAndSixWithSixAsPotato) {
    Stage({0, 3, 6}, 6, false);  // efficiency 10; no seed while guide 0 is open
    ASSERT_FLOAT_EQ(peeler->CurPotatoNum, 0);
    // The stock is written straight into the field, which starts nothing by itself; the call below
    // starts the stream.
    peeler->CurPotatoNum = 40;
    peeler->CheckBoolStarCortine();
    AdvanceTo(3.3);
    ASSERT_EQ(slicers[0]->got.size(), 1u);
    ASSERT_EQ(slicers[6]->got.size(), 1u);
    EXPECT_EQ(slicers[0]->got[0].crop, CropsType::None);
    EXPECT_EQ(slicers[6]->got[0].crop, CropsType::Potato);
    EXPECT_NEAR(slicers[6]->got[0].time - slicers[0]->got[0].time, 1.0 + 0.6, 0.05)
        << "1 s apart, line 6 lies 6 units further";
    EXPECT_TRUE(slicers[3]->got.empty()) << "a corn line gets no potato";
    AdvanceTo(4.7);
    EXPECT_EQ(slicers[0]->got.size(), 2u) << "a pass over two lines lasts 3 s";
    EXPECT_NEAR(slicers[0]->got[1].time - slicers[0]->got[0].time, 3.0, 0.05);
    AdvanceTo(10);
    // Four sends of 10 use up the 40, so the total shows that nothing was lost or doubled between
    // the two lines.
    EXPECT_FLOAT_EQ(slicers[0]->Total() + slicers[6]->Total(), 40);
}

TEST_F(PeelerTest, CornWaitsForACornLineAndThenReachesIt) {
    Stage({0}, 6, false);
    peeler->AddCornsNum(25);
    peeler->CheckBoolStarCortine();
    AdvanceTo(5);
    EXPECT_FLOAT_EQ(peeler->CurCornsNum, 25) << "no corn line stands";
    EXPECT_TRUE(peeler->FakerCreatCornCortine.IsRunning()) << "the stream runs passes that send nothing";
    // Activating the line's object is enough for the running stream to find it on a later pass;
    // CheckBoolStarCortine is not called again.
    area->AllCreatLine_List[4]->gameObject()->SetActive(true);
    AdvanceTo(12);
    EXPECT_EQ(Amounts(4), (std::vector<float>{10, 10, 5}));
    for (const Delivery& d : slicers[4]->got) EXPECT_EQ(d.crop, CropsType::None);
    EXPECT_FLOAT_EQ(peeler->CurCornsNum, 0);
    EXPECT_TRUE(slicers[0]->got.empty());
}

TEST_F(PeelerTest, APassVisitsEveryBuiltLineEvenWhenTheStockRunsOut) {
    Stage({0, 1, 2}, 6, false);
    peeler->CurPotatoNum = 5;
    peeler->CheckBoolStarCortine();
    AdvanceTo(6);
    EXPECT_EQ(Amounts(0), std::vector<float>{5});
    EXPECT_EQ(Amounts(1), std::vector<float>{0});
    EXPECT_EQ(Amounts(2), std::vector<float>{0});
    AdvanceTo(9);
    EXPECT_FALSE(peeler->FakerCreatPotatoCortine.IsRunning());
    // A stream that ended starts again on the next arrival, its first object 1 s later.
    peeler->CurPotatoNum = 3;
    const double t0 = Now();
    peeler->CheckBoolStarCortine();
    AdvanceTo(t0 + 2);
    ASSERT_EQ(slicers[0]->got.size(), 2u);
    EXPECT_NEAR(slicers[0]->got[1].time - t0, 1.0 + 0.5, 0.1) << "1 s wait, then 5 units of path";
}

TEST_F(PeelerTest, TutorialStepsWhileGuideZeroIsOpen) {
    Stage({0, 3}, 6, false);
    peeler->CurPotatoNum = 20;
    peeler->AddCornsNum(10);
    peeler->CheckBoolStarCortine();
    AdvanceTo(8);
    EXPECT_EQ(Steps(5), 2) << "one per potato send";
    EXPECT_EQ(Steps(6), 3) << "one per arrival at a line, corn included";
    EXPECT_FLOAT_EQ(slicers[3]->Total(), 10);
}

}  // namespace
