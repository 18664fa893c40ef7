// The machine base: stock arithmetic, the spawn stream (pace, loads, how it ends and resumes), the way points
// it finds by name, and the level models that follow its facility skill.
#include "world/factory/eq_compontent_base.h"

#include <gtest/gtest.h>

#include "eq_compontent_base_fixture.h"
#include "world/factory/obj_crops_base.h"

namespace {

using machine_test::Sink;

// A machine whose pace and load per object the test sets; it notes when each object leaves.
class TestMachine : public EqCompontentBase {
  public:
    // With these defaults a test gets one unit per object, one object per second of game time and
    // room for ten units, so its expected times and values can be read straight off the stock.
    float efficiency = 1, pace = 1, capacity = 10;
    struct Sent {
        double time;
        float value;
    };
    // Filled at the moment of spawning, so it gives departure times, while Sink::got gives arrival
    // times.
    std::vector<Sent> sent;

    float CurEfficen() override { return efficiency; }
    float FakerSpeed() override { return pace; }
    float CurCapacity() override { return capacity; }
    // Spawning is left to the base; the override only notes time and load once the base has filled
    // CurValue. The null check keeps a spawn that gave no object out of the record.
    Obj_CropsBase* CreatCropsObj(const std::string& pool, const PathPoints& path,
                                 CompleteAction done) override {
        Obj_CropsBase* o = EqCompontentBase::CreatCropsObj(pool, path, std::move(done));
        if (o) sent.push_back({engine().time().time(), o->CurValue});
        return o;
    }
    // Starts the stream directly rather than through a load. The completion action is empty, yet
    // the sink still receives its units, so delivery does not hang on a callback given here.
    void Begin() { CreatCropstine = StartRoutine(IECreatCropsCortine("Obj_Potato_StateA", MyPath, {})); }
};

class EqCompontentBaseTest : public machine_test::MachineTest {
  protected:
    // Init is left to the tests, so each picks its own skill argument. Way points are looked up by
    // the machine's object name, so "Test_机器" must match the prefix given to ProductPath, and the
    // points must stand before Init runs.
    void SetUp() override {
        MachineTest::SetUp();
        ProductPath("Test_机器", {{0, 0, 0}, {5, 0, 0}});  // 0.5 s at 10 units per second
        machine = Machine<TestMachine>("Test_机器");
        sink = Receiver<Sink>("Test_接收");
        machine->NextEqCompontent = sink;
    }
    TestMachine* machine = nullptr;
    Sink* sink = nullptr;
};

// Each row has just one non-zero operation, so a failure points at one side. 8 + 4 would be 12 and
// is cut to the capacity of 10; 10 - 12 would be -2 and is held at 0.
TEST_F(EqCompontentBaseTest, StockIsCappedOnAddAndNeverGoesBelowZero) {
    struct Case {
        float start, add, use, expected;
    } cases[] = {
        {8, 4, 0, 10},   // the excess over the capacity is lost
        {2, 1, 0, 3},    //
        {10, 0, 12, 0},  // not below 0
        {10, 0, 3, 7},   //
        {10, 0, 10, 0},
    };
    machine->Init(nullptr, std::nullopt);
    for (const Case& c : cases) {
        // Writing the field directly sets the starting stock without passing through the cap in
        // AddGetNum.
        machine->CurGetNum = c.start;
        if (c.add) machine->AddGetNum(c.add);
        if (c.use) machine->UseGetNum(c.use);
        EXPECT_FLOAT_EQ(machine->CurGetNum, c.expected) << c.start << " +" << c.add << " -" << c.use;
    }
}

// A stock of 2.5 goes out as 1, 1 and 0.5 at about 0, 1 and 2 seconds. A wait also follows the
// last object, so the stream ends near 3 seconds and not at the moment the stock runs out.
TEST_F(EqCompontentBaseTest, StreamSendsOneObjectPerPaceUntilTheStockIsGone) {
    machine->Init(nullptr, std::nullopt);
    machine->CurGetNum = 2.5f;
    machine->Begin();
    ASSERT_EQ(machine->sent.size(), 1u) << "the first object leaves as the routine starts";
    EXPECT_TRUE(machine->CreatCropstine.IsRunning());

    // 2.9 lies after the third departure at 2 and before the last wait ends at 3, so the stock is
    // gone while the routine is still alive.
    AdvanceTo(2.9);
    ASSERT_EQ(machine->sent.size(), 3u);
    const float values[] = {1, 1, 0.5f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(machine->sent[i].value, values[i]) << i;
        EXPECT_NEAR(machine->sent[i].time, double(i), 0.05) << i;
    }
    EXPECT_TRUE(machine->CreatCropstine.IsRunning()) << "the last wait is still running";
    AdvanceTo(3.2);
    EXPECT_TRUE(machine->CreatCropstine.empty()) << "the stream ends with an empty handle";
    EXPECT_EQ(machine->sent.size(), 3u);

    // Every unit arrives, and every object is back in its pool.
    ASSERT_EQ(sink->got.size(), 3u);
    EXPECT_FLOAT_EQ(sink->Total(), 2.5f);
    // The first object leaves at 0 and needs 0.5 seconds for the 5 units of path, which gives the
    // arrival time.
    EXPECT_NEAR(sink->got[0].time, 0.5, 0.05);
    EXPECT_TRUE(machine->MyCropsBases_List.empty());
    // Travelling objects hang under "Content", so a child left here would be one that never went
    // back to the pool.
    EXPECT_EQ(machine->gameObject()->Find("Content")->childCount(), 0u);
}

// The 0.5 object leaves at 2 and its wait runs to 3. The load at 2.5 is found when that wait ends,
// so the beat is kept: 1 leaves at 3 and 0.5 at 4. A stream restarted by the load would have sent
// at 2.5.
TEST_F(EqCompontentBaseTest, ALoadDuringTheLastWaitContinuesTheSameStream) {
    machine->Init(nullptr, std::nullopt);
    machine->CurGetNum = 2.5f;
    machine->Begin();
    AdvanceTo(2.5);
    ASSERT_FLOAT_EQ(machine->CurGetNum, 0);
    machine->AddGetNum(1.5f);
    // Past the fifth departure at 4 and before the wait after it ends at 5.
    AdvanceTo(4.5);
    ASSERT_EQ(machine->sent.size(), 5u);
    EXPECT_NEAR(machine->sent[3].time, 3.0, 0.05);
    EXPECT_FLOAT_EQ(machine->sent[3].value, 1);
    EXPECT_FLOAT_EQ(machine->sent[4].value, 0.5f);
    AdvanceTo(6);
    EXPECT_TRUE(machine->CreatCropstine.empty());
    // 2.5 from the first stock plus 1.5 from the load; the last object left at 4 and arrived near
    // 4.5.
    EXPECT_FLOAT_EQ(sink->Total(), 4.0f);
}

// The routine ends inside StartRoutine, before Begin assigns the result. The handle must still be
// empty after that assignment, or the machine would look busy with a stream that is over.
TEST_F(EqCompontentBaseTest, AStreamStartedOnAnEmptyStockLeavesNoHandle) {
    machine->Init(nullptr, std::nullopt);
    machine->Begin();
    EXPECT_TRUE(machine->CreatCropstine.empty());
    EXPECT_TRUE(machine->sent.empty());
}

// A level of 2.7 must show model 2; rounding to the nearest would give 3. No time passes after
// Begin, so the object is still at the first way point when its position is read.
TEST_F(EqCompontentBaseTest, ObjectsCarryTheSpawnersLevelModel) {
    struct LevelMachine : TestMachine {
        float CurCreatObjLv() override { return 2.7f; }
    };
    ProductPath("Test_等级", {{0, 0, 0}, {50, 0, 0}});
    auto* m = Machine<LevelMachine>("Test_等级");
    m->NextEqCompontent = sink;
    m->Init(nullptr, std::nullopt);
    m->CurGetNum = 1;
    m->Begin();
    ASSERT_EQ(m->MyCropsBases_List.size(), 1u);
    Obj_CropsBase* o = m->MyCropsBases_List[0].Get();
    EXPECT_EQ(o->InCurLevelShow, 2) << "the whole part";
    EXPECT_EQ(o->gameObject()->parent(), m->gameObject()->Find("Content"));
    EXPECT_FLOAT_EQ(o->gameObject()->position().x, 0);
}

// Index 2 is missing from both the path and the queue, and the two treat it differently: the path
// closes the gap, so MyPath[2] holds point 3 with x = 3, while the queue keeps an empty slot so
// that indices still match the names.
TEST_F(EqCompontentBaseTest, WayPointsAreFoundByComposedNames) {
    WayPoint("Test_路径产品路径0", {0, 0, 0});
    WayPoint("Test_路径产品路径1", {1, 0, 0});
    WayPoint("Test_路径产品路径3", {3, 0, 0});
    WayPoint("Test_路径交互点", {9, 0, 9});
    WayPoint("Test_路径排队点0", {0, 0, 10});
    WayPoint("Test_路径排队点1", {0, 0, 20});
    WayPoint("Test_路径排队点3", {0, 0, 40});
    auto* m = Machine<TestMachine>("Test_路径");
    m->Init(nullptr, std::nullopt);

    ASSERT_EQ(m->MyPath.size(), 3u) << "gaps are skipped";
    EXPECT_FLOAT_EQ(m->MyPath[2].x, 3);
    ASSERT_NE(m->ActionPos.Get(), nullptr);
    EXPECT_EQ(m->ActionPos->name(), "Test_路径交互点");
    // The fixture gives a child to Lv2 alone, so this node can only have been found there.
    EXPECT_EQ(m->CheckPos.Get(), m->gameObject()->Find("ChangeByLevel/Lv2/Trim"));
    EXPECT_EQ(m->EnvList.size(), 12u);

    ASSERT_EQ(m->QueueList.size(), 5u) << "five slots even where a way point is missing";
    EXPECT_FALSE(m->QueueList[2]->Point);
    // The link to the slot ahead follows the index, even when that slot has no way point.
    EXPECT_EQ(m->QueueList[3]->Ahead(), m->QueueList[2]);
    // The first slot whose Obj is unset is handed out. With 0 and 1 taken the answer is slot 2,
    // although it has no Point, so a caller must check Point before using it; with all five taken
    // the answer is null.
    EXPECT_EQ(m->GetQueueData(), m->QueueList[0]);
    eng::GameObject* car = engine->CreateObject("car");
    m->QueueList[0]->Obj = car;
    m->QueueList[1]->Obj = car;
    EXPECT_EQ(m->GetQueueData(), m->QueueList[2]);
    for (auto& slot : m->QueueList) slot->Obj = car;
    EXPECT_EQ(m->GetQueueData(), nullptr);

    // A machine without way points is a valid set-up: it gets an empty path and an unset
    // ActionPos.
    auto* bare = Machine<TestMachine>("Test_无路径");
    bare->Init(nullptr, std::nullopt);
    EXPECT_TRUE(bare->MyPath.empty());
    EXPECT_FALSE(bare->ActionPos);
}

// An unknown skill name must not cut Init short: the skill stays null, but both way points are
// still found. The log names the machine and the bad id.
TEST_F(EqCompontentBaseTest, ABadSkillIdIsLoggedAndTheSetUpGoesOn) {
    machine->Init(nullptr, std::string("没有这个技能"));
    EXPECT_EQ(machine->MyEquipSkillData, nullptr);
    EXPECT_EQ(machine->MyPath.size(), 2u);
    EXPECT_TRUE(game_test::LoggedExactly("Test_机器的技能ID无效:没有这个技能", eng::LogLevel::Error));
}

// --- level models ------------------------------------------------------------------------------------------

class LevelModelTest : public machine_test::MachineTest {
  protected:
    // Indices of the visible level nodes.
    static std::vector<int> Shown(const EqCompontentBase& m) {
        // Indices are zero-based, so 0 stands for Lv1. An unset entry in EnvList counts as hidden.
        std::vector<int> out;
        for (size_t i = 0; i < m.EnvList.size(); ++i)
            if (m.EnvList[i] && m.EnvList[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
    // Sends only the notice; the level itself is changed by SetSkillLevel, which lets a test vary
    // one without the other.
    void Upgrade(const char* skill) {
        EventManager::Instance().Send<EventID::UpgradeEquipSkill>({std::string(skill)});
    }
    static constexpr const char* kSkill = "土豆清洗装置效率";  // thresholds 1, 10, 20, 30, 40, 50
};

// Level 20 reaches the third threshold, which is state 2. Type 0 shows just that node and type 1
// shows it with those before it. Type 2 stops one short at launch and includes it after an
// upgrade.
TEST_F(LevelModelTest, ShowTypesAtLaunchAndAfterAnUpgrade) {
    struct Case {
        int showType;
        std::vector<int> atLaunch, afterUpgrade;
    } cases[] = {
        {0, {2}, {2}},
        {1, {0, 1, 2}, {0, 1, 2}},
        {2, {0, 1}, {0, 1, 2}},  // one node more after an upgrade than after a launch
        {7, {}, {}},             // unknown: hidden at set-up, untouched by upgrades
    };
    // Must come before Init, which picks the launch models from the saved level.
    SetSkillLevel(EquipSkillID::土豆清洗装置效率, 20);  // state 2
    for (const Case& c : cases) {
        auto* m = Machine<EqCompontentBase>("Test_" + std::to_string(c.showType));
        m->ShowType = c.showType;
        m->Init(nullptr, std::string(kSkill));
        EXPECT_EQ(Shown(*m), c.atLaunch) << "ShowType " << c.showType;
        // The level is still 20 here, so a difference between the two columns comes from the
        // upgrade path alone.
        Upgrade(kSkill);
        EXPECT_EQ(Shown(*m), c.afterUpgrade) << "ShowType " << c.showType;
    }
}

// Level 9 is just below the threshold of 10 and gives state 0; level 10 gives state 1, so node 1
// joins node 0.
TEST_F(LevelModelTest, ModelsFollowOnlyTheComponentsOwnSkill) {
    SetSkillLevel(EquipSkillID::土豆清洗装置效率, 9);
    auto* m = Machine<EqCompontentBase>("Test_清洗");
    m->ShowType = 1;
    m->Init(nullptr, std::string(kSkill));
    ASSERT_EQ(Shown(*m), std::vector<int>{0});
    auto* effect = m->gameObject()->Find("VFX/Fx_0")->GetComponent<eng::ParticleEffect>();

    // The level is raised before the foreign notice goes out. A handler that ignored the skill
    // name in the payload would refresh now and show node 1 too early.
    SetSkillLevel(EquipSkillID::土豆清洗装置效率, 10);
    Upgrade("玉米清洗装置效率");
    EXPECT_EQ(Shown(*m), std::vector<int>{0}) << "another skill's upgrade changes nothing";
    EXPECT_FALSE(effect->isPlaying());

    Upgrade(kSkill);
    EXPECT_EQ(Shown(*m), (std::vector<int>{0, 1}));
    EXPECT_TRUE(effect->isPlaying());

    // Stopped by hand so that a playing effect afterwards can only come from the second notice.
    effect->Stop();
    Upgrade(kSkill);  // same state: the effect still plays, the models are re-shown
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(Shown(*m), (std::vector<int>{0, 1}));
}

// ShowType 0 would leave a single node visible if a skill were set. Without one, neither Init nor
// an upgrade notice touches the twelve nodes.
TEST_F(LevelModelTest, WithoutASkillTheSceneModelsStay) {
    auto* m = Machine<EqCompontentBase>("Test_无技能");
    m->ShowType = 0;
    m->Init(nullptr, std::nullopt);
    EXPECT_EQ(Shown(*m).size(), 12u) << "nodes as the scene left them";
    Upgrade(kSkill);
    EXPECT_EQ(Shown(*m).size(), 12u);
}

}  // namespace
