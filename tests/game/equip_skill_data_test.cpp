// The facility skill record: saved level indexing its lists, the maximum, model states, levelling up.
#include "world/factory/equip_skill_data.h"

#include "framework/data_manager.h"
#include "game_fixture.h"

namespace {

using game_test::EngineTest;

class EquipSkillDataTest : public EngineTest {
  protected:
    // Entry 0 of Price and Value is a filler no valid level reads, so a result of 0 or -1 would
    // betray an index that is off by one. Price ends at index 3 although MaxLevel is 4, which
    // leaves no price at the maximum.
    void SetUp() override {
        EngineTest::SetUp();
        skill.ID = "流水线0切片机容量";
        skill.Name = "切片机容量";
        skill.Price = {0, 100, 250, 600};
        skill.Value = {-1, 10, 20, 30, 40};
        skill.MaxLevel = 4;
        skill.ChangeLevel = {1, 2, 4};
    }
    eng::PrefStore& store() { return platform().prefs(); }
    EquipSkillData skill;
};

TEST_F(EquipSkillDataTest, AMissingLevelIsOneAndIndexesTheListsDirectly) {
    EXPECT_EQ(skill.CurLevel(), 1);
    EXPECT_EQ(skill.curValue(), 10) << "index 1, not 0";
    EXPECT_EQ(skill.nextValue(), 20);
    EXPECT_EQ(skill.CurPrice(), 100);
    EXPECT_FALSE(store().HasKey("EquipSkillData流水线0切片机容量Lv")) << "reading does not write";
}

// From the default level 1 the step goes to 2, so the value becomes Value[2] = 20 and the next
// price Price[2] = 250.
TEST_F(EquipSkillDataTest, LevellingUpStoresAndLogs) {
    skill.DoLevelup();
    EXPECT_EQ(store().GetInt("EquipSkillData流水线0切片机容量Lv", 0), 2);
    EXPECT_TRUE(game_test::LoggedExactly("切片机容量升级了当前的等级为2", eng::LogLevel::Info));
    EXPECT_EQ(skill.curValue(), 20);
    EXPECT_EQ(skill.CurPrice(), 250);
}

TEST_F(EquipSkillDataTest, AtTheMaximumNothingChanges) {
    skill.SetCurLevel(4);
    EXPECT_TRUE(skill.IsMaxLevel());
    skill.DoLevelup();
    EXPECT_EQ(skill.CurLevel(), 4);
    EXPECT_TRUE(game_test::LoggedExactly("设施技能流水线0切片机容量已经满级，无法升级", eng::LogLevel::Info));
    // A saved level above the maximum is the maximum: no free upgrade past it.
    skill.SetCurLevel(5);
    // The cap is applied on reading: 5 is what was saved and 4 is what comes back.
    EXPECT_EQ(skill.CurLevel(), 4);
    EXPECT_TRUE(skill.IsMaxLevel());
    skill.DoLevelup();
    EXPECT_EQ(skill.CurLevel(), 4);
    // Adding 1 to this level would overflow a signed int, so the maximum has to be tested before
    // the step is computed.
    skill.SetCurLevel(INT32_MAX);
    skill.DoLevelup();
    EXPECT_EQ(store().GetInt("EquipSkillData流水线0切片机容量Lv", 0), INT32_MAX)
        << "left as saved, not overflowed";
    EXPECT_EQ(skill.CurLevel(), 4);
}

// With thresholds 1, 10, 20, level 19 has reached index 1 and level 20 index 2. A level below the
// first threshold and an empty list both give state 0, so a state does not prove that a threshold
// was met.
TEST_F(EquipSkillDataTest, StateIsTheHighestThresholdReached) {
    struct Case {
        std::vector<int> thresholds;
        int level, state;
    };
    const Case cases[] = {
        {{1, 10, 20}, 1, 0},  {{1, 10, 20}, 9, 0},  {{1, 10, 20}, 10, 1},
        {{1, 10, 20}, 19, 1}, {{1, 10, 20}, 20, 2}, {{1, 10, 20}, 99, 2},
        {{5, 10}, 1, 0},      {{}, 1, 0},           {{}, 30, 0},
    };
    // CurLevel is capped at MaxLevel; with the fixture's 4, rows such as level 99 would be read as
    // level 4.
    skill.MaxLevel = 100;
    for (const Case& c : cases) {
        skill.ChangeLevel = c.thresholds;
        skill.SetCurLevel(c.level);
        EXPECT_EQ(skill.CurState(), c.state) << "level " << c.level;
    }
}

// Level 9 is read as 4. Value[4] = 40 exists, but Price has no index 4, so its last entry, 600, is
// returned and an error logged.
TEST_F(EquipSkillDataTest, ALevelPastTheListsIsReportedNotReadOutOfRange) {
    skill.SetCurLevel(9);
    EXPECT_EQ(skill.curValue(), 40);
    EXPECT_EQ(skill.CurPrice(), 600);
    EXPECT_TRUE(eng::Log::Contains("流水线0切片机容量", eng::LogLevel::Error));
    // With no lists at all there is no last entry to fall back on, and the value is 0.
    EquipSkillData empty;
    EXPECT_EQ(empty.curValue(), 0);
}

TEST_F(EquipSkillDataTest, RowsReadFromTheTableShareTheSavedLevel) {
    game_test::TempDir dir;
    UseData(dir);
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.LoadTable("EquipSkill", R"([{"ID": "叉车容量", "Name": "叉车容量", "Price": [0, 5],
        "Value": [0, 30, 60], "MaxLevel": 2, "ChangeLevel": [1], "BelongBuild": "加工区"}])"));
    EquipSkillData* a = data.GetEquipSkillData(EquipSkillID::叉车容量);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->BelongBuild, "加工区");
    // The step is made through the record found by enum and read back through the lookup by text:
    // level 1 becomes 2, and Value[2] is 60.
    a->DoLevelup();
    EXPECT_EQ(data.GetEquipSkillData("叉车容量")->curValue(), 60);
}

}  // namespace
