// The potato washer: loads are uncapped and stream to the peeler's potato stock from 2 s after the load, one
// object of at most the efficiency per second; one stream at a time; tutorial steps; the space-key shortcut.
#include "world/factory/potato_washer.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "eq_compontent_base_fixture.h"
#include "world/factory/obj_crops_base.h"

namespace {

// Stands in for the real washer and logs each object it sends, with the game time, the units
// carried and the level shown. The behaviour stays that of the base class, so the tests can check
// timing and amounts without touching the stream itself.
class WasherSpy : public EqCompontent_土豆清洗装置 {
  public:
    struct Sent {
        double time;
        float value;
        int level;
    };
    std::vector<Sent> sent;
    // The log entry is written after the base call, when the object's value and level are already
    // set. A null result is passed on but not logged, so sent.size() counts only objects really
    // made.
    Obj_CropsBase* CreatCropsObj(const std::string& pool, const PathPoints& path,
                                 CompleteAction done) override {
        Obj_CropsBase* o = EqCompontent_土豆清洗装置::CreatCropsObj(pool, path, std::move(done));
        if (o) sent.push_back({engine().time().time(), o->CurValue, o->InCurLevelShow});
        return o;
    }
};

class PotatoWasherTest : public machine_test::MachineTest {
  protected:
    // The guide flag and skill level are set first, so the machines start with them. The peeler is
    // initialized before the washer, which is expected to have it as its next machine afterwards.
    void Stage(int level, bool guideDone) {
        SetGuideDone(guideDone);
        SetSkillLevel(EquipSkillID::土豆清洗装置效率, level);
        BuildProcessing({});  // no line: the peeler keeps what arrives
        InitPeeler();
        ProductPath("EqCompontent_土豆清洗装置", {{20, 0, 0}, {10, 0, 0}});  // 1 s at PotatoUpSpeed 10
        washer = Machine<WasherSpy>("EqCompontent_土豆清洗装置", area->gameObject());
        area->EqComponts.emplace_back(washer);
        washer->Init(area, std::string("土豆清洗装置效率"));
    }
    WasherSpy* washer = nullptr;
};

TEST_F(PotatoWasherTest, ALoadStreamsToThePeelerFromTwoSecondsOn) {
    Stage(10, true);  // efficiency 14, level models 0 and 1
    ASSERT_EQ(washer->NextEqCompontent.Get(), peeler);
    // The peeler may start with stock of its own, so arrivals are measured as the difference from
    // this value.
    const float seed = peeler->CurPotatoNum;
    washer->AddGetNum(35);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 35) << "no cap";
    AdvanceTo(1.9);
    EXPECT_TRUE(washer->sent.empty());
    AdvanceTo(5);
    ASSERT_EQ(washer->sent.size(), 3u);
    // With 35 units and an efficiency of 14, the stream sends 14, 14 and the remaining 7, at about
    // 2, 3 and 4 s. The last one arrives near 5 s, well before the check at 7 s.
    const float values[] = {14, 14, 7};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(washer->sent[i].value, values[i]) << i;
        EXPECT_NEAR(washer->sent[i].time, 2.0 + double(i), 0.05) << i;
        EXPECT_EQ(washer->sent[i].level, 1) << i;
    }
    AdvanceTo(7);
    EXPECT_FLOAT_EQ(peeler->CurPotatoNum - seed, 35) << "every unit reached the peeler";
    EXPECT_FALSE(washer->CreatCropstine.IsRunning());
    // The peeling display is required only if the stage has an effect object to show it with.
    EXPECT_TRUE(peeler->IsPeelingShown() || peeler->Obj_GuapiVfx.Get() == nullptr);
}

TEST_F(PotatoWasherTest, ALoadDuringAStreamJoinsIt) {
    Stage(6, true);  // efficiency 10
    washer->AddGetNum(25);
    AdvanceTo(2.5);
    ASSERT_TRUE(washer->CreatCropstine.IsRunning());
    // The first object left at 2 s, so the stream is under way. A separate stream started now
    // would send its first object at 4.5 s and make four by 4.6 s, where joining gives three, sent
    // at 2, 3 and 4 s.
    washer->AddGetNum(10);
    AdvanceTo(4.6);
    EXPECT_EQ(washer->sent.size(), 3u) << "one object a second, not two streams";
    AdvanceTo(10);
    // Together 25 + 10 = 35 units at 10 per object make four objects, 10, 10, 10 and 5.
    EXPECT_EQ(washer->sent.size(), 4u);
    float total = 0;
    for (const auto& s : washer->sent) total += s.value;
    EXPECT_FLOAT_EQ(total, 35);
}

TEST_F(PotatoWasherTest, TutorialStepsPerObjectAndArrival) {
    struct Case {
        bool guideDone;
        // The load of 20 at efficiency 10 makes two objects, hence the counts of 2. Step 3 is
        // reported only while the guide is not done, step 4 in both cases.
        int step3, step4;
    } cases[] = {{false, 2, 2}, {true, 0, 2}};
    for (const Case& c : cases) {
        // Each case needs a fresh engine and an empty step list, or counts from the previous case
        // would add up. SetUp is called by hand because the test framework runs it only once per
        // test.
        engine = std::make_unique<eng::Engine>();
        steps.clear();
        MachineTest::SetUp();
        Stage(6, c.guideDone);
        washer->AddGetNum(20);
        AdvanceTo(6);
        EXPECT_EQ(Steps(3), c.step3) << c.guideDone;
        EXPECT_EQ(Steps(4), c.step4) << c.guideDone;
    }
}

TEST_F(PotatoWasherTest, SpaceKeyAddsTenUnits) {
    Stage(6, true);
    engine->Module<eng::Input>().Key("Space");
    engine->Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 10);
    // No new key press is fed in before this frame, so a second addition would mean that the press
    // was handled twice.
    engine->Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 10) << "once per press";
}

TEST_F(PotatoWasherTest, ArrivalsBurstAndTheBurstGoesBackToItsPool) {
    Stage(6, true);
    washer->AddGetNum(5);
    // It left at 2 s and travels 1 s. The burst is there at 3.1 s and must be gone from Content by
    // 4.2 s.
    AdvanceTo(3.1);  // the object arrived at 3 s
    eng::GameObject* content = washer->gameObject()->Find("Content");
    ASSERT_EQ(content->childCount(), 1u);
    EXPECT_EQ(content->GetChild(0)->name(), "TX_Pr_ScalingPotato");
    EXPECT_FLOAT_EQ(content->GetChild(0)->localPosition().x, 10) << "where the potato arrived";
    AdvanceTo(4.2);
    EXPECT_EQ(content->childCount(), 0u);
}

}  // namespace

// --- on the real map ---------------------------------------------------------------------------------------
#include "map_scene_fixture.h"

namespace {

class PotatoWasherMapTest : public game_test::MapSceneTest {};

TEST_F(PotatoWasherMapTest, SpaceKeyUnitsReachThePeelerOnTheMap) {
    // Stored before the map is loaded, so that the launch already finds the first guide done.
    store().SetInt(UserData::FirstGuideDone, 1);
    LoadMap();
    Launch();
    auto* washer = Find("EqCompontent_土豆清洗装置")->GetComponent<EqCompontent_土豆清洗装置>();
    auto* peeler = Find("EqCompontent_刮皮机器")->GetComponent<EqCompontent_刮皮机器>();
    ASSERT_NE(washer, nullptr);
    ASSERT_NE(peeler, nullptr);
    ASSERT_EQ(washer->NextEqCompontent.Get(), peeler);
    EXPECT_FALSE(washer->MyPath.empty());
    EXPECT_EQ(peeler->AllCreatLinePath.size(), 7u);
    for (const auto& path : peeler->AllCreatLinePath) EXPECT_EQ(path.size(), 5u);
    EXPECT_EQ(peeler->UsePotatoCreatLine_List.size(), 4u);
    EXPECT_FLOAT_EQ(peeler->CurPotatoNum, 50) << "the launch seed";

    // With no line standing the peeler keeps all it gets.
    Find("Equipments_传送带_0")->SetActive(false);
    const float peelerBefore = peeler->CurPotatoNum;
    engine->Module<eng::Input>().Key("Space");
    engine->Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 10);
    // Twenty seconds cover the 2 s delay and the whole trip, so no object may still be under way
    // when the list is checked.
    engine->Advance(20);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 0);
    EXPECT_TRUE(washer->MyCropsBases_List.empty());
    EXPECT_FLOAT_EQ(peeler->CurPotatoNum, peelerBefore + 10);
    EXPECT_TRUE(peeler->IsPeelingShown());
}

}  // namespace
