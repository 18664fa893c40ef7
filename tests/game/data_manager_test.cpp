// Data tables: loading, lookups with their warnings, the derived seasoning and research lists, configuration.
#include "framework/data_manager.h"

#include <algorithm>
#include <set>

#include "economy/research_data.h"
#include "economy/staff_data.h"
#include "framework/building_data.h"
#include "framework/config_manager.h"
#include "framework/equipment_data.h"
#include "framework/table_registry.h"
#include "game_fixture.h"
#include "puzzle/flavoring_data.h"
#include "world/factory/equip_skill_data.h"

namespace {

using game_test::EngineTest;
using game_test::LoggedExactly;
using game_test::TempDir;

// A data manager without the start-up read: each test loads only the tables it needs.
class DataManagerTest : public EngineTest {
  protected:
    // The empty folder is set before the first Instance() call, since that call triggers the
    // start-up read. Clearing the log afterwards drops what the failed read wrote, so tests that
    // count entries start from zero.
    void SetUp() override {
        EngineTest::SetUp();
        UseData(empty);
        data = &DataManager::Instance();  // every table missing: the load stops at the first, harmlessly
        eng::Log::ClearRing();
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
    void Load(const std::string& table, const std::string& json) {
        ASSERT_TRUE(data->LoadTable(table, json));
    }
    TempDir empty;
    DataManager* data = nullptr;
};

// 加工区 appears twice on purpose, so the lookups must show which of the two records they answer.
const char* kBuildings = R"([
  {"ID": "土豆田", "Name": "Potato", "UnlockPrice": 0, "EquipmentList": ["土豆田设施"]},
  {"ID": "加工区", "Name": "Works", "UnlockPrice": 500, "EquipmentList": ["流水线0", "流水线1"], "value": [1, 2]},
  {"ID": "加工区", "Name": "Duplicate", "UnlockPrice": 1}
])";

// The sizes and types are mixed so that each list gets a different selection; 醋粉, with Size 1.25,
// fits none of the three size lists.
const char* kFlavorings = R"([
  {"ID": "食用盐", "Size": 1, "TypeIndex": 0, "UnlockLv": 1},
  {"ID": "蒜粉", "Size": 1.5, "TypeIndex": 1, "UnlockLv": 3},
  {"ID": "黑胡椒粉", "Size": 2, "TypeIndex": 2, "UnlockLv": 1},
  {"ID": "醋粉", "Size": 1.25, "TypeIndex": 0, "UnlockLv": 5},
  {"ID": "苹果醋粉", "Size": 1.5, "TypeIndex": 0, "UnlockLv": 2}
])";

// Keeps the order of the list, so comparing the result checks the sequence as well as the members.
std::vector<std::string> Ids(const std::vector<FlavoringData*>& list) {
    std::vector<std::string> out;
    for (auto* f : list) out.push_back(f->ID);
    return out;
}

TEST_F(DataManagerTest, LookupByMemberAndByTextGiveTheFirstSameRecord) {
    Load("Building", kBuildings);
    // 10005 is the number behind 加工区. Comparing pointers proves that both lookups reach one
    // record, and the name Works shows it is the first of the duplicates.
    BuildingData* byValue = data->GetBuildingData(BuildingID(10005));
    BuildingData* byText = data->GetBuildingData("加工区");
    ASSERT_NE(byValue, nullptr);
    EXPECT_EQ(byValue, byText);
    EXPECT_EQ(byValue->Name, "Works");
    EXPECT_EQ(byValue->EquipmentList, (std::vector<std::string>{"流水线0", "流水线1"}));
    // The log was cleared in SetUp, so this covers the load too: a duplicate ID passes without a
    // warning.
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 0u);
}

TEST_F(DataManagerTest, MissesWarnWithTheIdAndTheRecordType) {
    Load("Building", kBuildings);
    struct Case {
        // The lookups return different record types, and const void* lets one table hold them all.
        std::function<const void*()> lookup;
        const char* warning;
    };
    const Case cases[] = {
        {[&] { return data->GetBuildingData("仓库"); },
         "找不到ID为<color=red>仓库</color>的BuildingData数据"},
        {[&] { return data->GetBuildingData(BuildingID::小麦田); },
         "找不到ID为<color=red>小麦田</color>的BuildingData数据"},
        // A value that is no member looks up its digits.
        {[&] { return data->GetBuildingData(BuildingID(123)); },
         "找不到ID为<color=red>123</color>的BuildingData数据"},
        // The BuildingItem table is never read.
        {[&] { return data->GetBuildingItemData(BuildingItemID::None); },
         "找不到ID为<color=red>None</color>的BuildingItemData数据"},
        {[&] { return data->GetEquipSkillData(EquipSkillID::叉车容量); },
         "找不到ID为<color=red>叉车容量</color>的EquipSkillData数据"},
        {[&] { return data->GetStaffData("staff_1"); },
         "找不到ID为<color=red>staff_1</color>的StaffData数据"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a warning left by an earlier lookup can't satisfy the check.
        eng::Log::ClearRing();
        EXPECT_EQ(c.lookup(), nullptr) << c.warning;
        EXPECT_TRUE(LoggedExactly(c.warning, eng::LogLevel::Warning)) << c.warning;
    }
}

TEST_F(DataManagerTest, SeasoningListsAreDerivedWhileLoading) {
    Load("Flavoring", kFlavorings);
    // Size 1 is small, 1.5 medium and 2 large. The match is exact, so 1.25 isn't rounded into a
    // neighbouring list.
    EXPECT_EQ(Ids(data->SmallFlavoringDatas()), (std::vector<std::string>{"食用盐"}));
    EXPECT_EQ(Ids(data->MediumFlavoringDatas()), (std::vector<std::string>{"蒜粉", "苹果醋粉"}));
    EXPECT_EQ(Ids(data->LargeFlavoringDatas()), (std::vector<std::string>{"黑胡椒粉"}));
    // TypeIndex 0 goes to the first list and 1 to the second. 黑胡椒粉, of type 2, is in neither, yet
    // still counts among the five records of the full list.
    EXPECT_EQ(Ids(data->_FlavorintItems), (std::vector<std::string>{"食用盐", "醋粉", "苹果醋粉"}));
    EXPECT_EQ(Ids(data->_PlantItems), (std::vector<std::string>{"蒜粉"}));
    EXPECT_EQ(data->GetAllFlavoringData().size(), 5u);
}

TEST_F(DataManagerTest, UnlockCountSkipsTypeTwoAndLaterLevels) {
    Load("Flavoring", kFlavorings);
    EXPECT_EQ(data->GetFlavoringUnlockCount(0), 0);
    EXPECT_EQ(data->GetFlavoringUnlockCount(1), 1);  // 黑胡椒粉 is TypeIndex 2
    // 食用盐 (level 1), 苹果醋粉 (level 2) and 蒜粉 (level 3) make three, as a level equal to UnlockLv
    // counts; 醋粉 (level 5) is the fourth below.
    EXPECT_EQ(data->GetFlavoringUnlockCount(3), 3);
    EXPECT_EQ(data->GetFlavoringUnlockCount(99), 4);
}

TEST_F(DataManagerTest, RandomSeasoningHonoursLevelAndTarget) {
    Load("Flavoring", kFlavorings);
    // The fixed seed makes the draws repeatable. With two candidates, 300 draws are plenty to see
    // both, while a wrong record would show up as an extra member of the set.
    data->SeedRandom(7);
    std::set<std::string> seen, seenTargets;
    for (int i = 0; i < 300; ++i) {
        seen.insert(data->GetRandomFlavoringData(1, false)->ID);
        seenTargets.insert(data->GetRandomFlavoringData(1, true)->ID);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"食用盐", "黑胡椒粉"}));
    // With the flag set, 黑胡椒粉 drops out although its level qualifies.
    EXPECT_EQ(seenTargets, (std::set<std::string>{"食用盐"}));
    EXPECT_EQ(data->GetRandomFlavoringData(0, false), nullptr) << "no record qualifies: answered, not looped";
    for (int i = 0; i < 50; ++i) EXPECT_EQ(data->GetMediumFlavoringData()->Size, 1.5f);
}

TEST_F(DataManagerTest, ItemListsPutReadySeasoningsFirst) {
    Load("Flavoring", kFlavorings);
    // 苹果醋粉 is last of the three in table order, so finding it at index 0 can only come from the
    // sort.
    data->GetFlavoringData("苹果醋粉")->SetIsReady2Unlock(true);
    auto& items = data->GetFlavoringItems();
    EXPECT_EQ(&items, &data->_FlavorintItems) << "sorted in place";
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->ID, "苹果醋粉");
    // 蒜粉 is the only plant item, so this checks the size of the list and says nothing about its
    // order.
    EXPECT_EQ(data->GetPlantItems().size(), 1u);
}

TEST_F(DataManagerTest, ResearchListsSplitByEpicInTableOrder) {
    // Common and epic records alternate, so each list has to skip entries and still keep the
    // table's order.
    Load("Research", R"([
      {"ID": "流水线1收益", "IsEpic": false, "Price": [10, 20]},
      {"ID": "运输车速度", "IsEpic": true, "Price": [5]},
      {"ID": "叉车速度", "IsEpic": false},
      {"ID": "图鉴收益", "IsEpic": true}])");
    auto ids = [](const std::vector<ResearchData*>& l) {
        std::vector<std::string> out;
        for (auto* r : l) out.push_back(r->ID);
        return out;
    };
    EXPECT_EQ(ids(data->GetAllCommonResearchData()), (std::vector<std::string>{"流水线1收益", "叉车速度"}));
    EXPECT_EQ(ids(data->GetAllEpicResearchData()), (std::vector<std::string>{"运输车速度", "图鉴收益"}));
    // The highest level equals the number of prices: [10, 20] gives 2.
    EXPECT_EQ(data->GetResearchData(ResearchID::流水线1收益)->MaxLevel(), 2);
}

TEST_F(DataManagerTest, StaffListIsSortedInPlaceByRarityHighestFirst) {
    Load(
        "Staff",
        R"([{"ID": "staff_1", "Rarity": 1}, {"ID": "staff_2", "Rarity": 4}, {"ID": "staff_3", "Rarity": 2}])");
    // Taken before the list is sorted, so the comparison below shows that the pointer still names
    // the same record. Rarities 1, 4, 2 become 4, 2, 1.
    StaffData* rare = data->GetStaffData(StaffID::staff_2);
    auto& list = data->GetAllStaffData();
    EXPECT_EQ(&list, &data->_StaffDatas);
    EXPECT_EQ(list[0], rare) << "records are shared, only the order changes";
    EXPECT_EQ(list[1]->ID, "staff_3");
    EXPECT_EQ(list[2]->ID, "staff_1");
}

TEST_F(DataManagerTest, MalformedTablesAreRefusedWithTheFileNamed) {
    struct Case {
        const char* table;
        const char* text;
    };
    const Case cases[] = {
        {"Building", "{\"ID\": \"土豆田\"}"},  // not an array
        {"Building", "[{\"ID\": \"土豆田\""},  // cut short
        {"Building", "[{\"ID\": 5}]"},         // wrong field type
        {"Staff", "[{\"ID\": \"staff_1\", \"Rarity\": \"high\"}]"},
        {"Task", "[1, 2]"},
        {"Recipe", "[]"},  // no subsystem reads such a table
    };
    for (const Case& c : cases) {
        eng::Log::ClearRing();
        EXPECT_FALSE(data->LoadTable(c.table, c.text)) << c.text;
        // The error has to name the table's file whatever the fault, from broken syntax to a table
        // without a reader.
        EXPECT_NE(data->LoadError().find(std::string("JsonData/") + c.table + ".json"), std::string::npos)
            << c.text;
        // One failed load writes exactly one error; the log is cleared before each case to make
        // the count hold.
        EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), 1u);
    }
}

// Walks the list of table names itself, so a name added there without a registered reader fails
// here.
TEST_F(DataManagerTest, EveryTableReadAtStartUpHasAReaderRegistered) {
    for (const std::string& table : DataManager::TableNames()) {
        const TableRegistry::Table* reader = TableRegistry::Find(table);
        // Must be an ASSERT, as the next line dereferences the reader.
        ASSERT_NE(reader, nullptr) << table;
        EXPECT_TRUE(reader->read && reader->checkIds) << table;
    }
}

TEST_F(DataManagerTest, StartupReadStopsAtTheFirstMissingTable) {
    TempDir dir;
    // An empty array is a valid table, so the read gets past Album and stops at Building, the next
    // one missing.
    dir.Write("JsonData/Album.json", "[]");
    engine.reset();  // the old engine goes first, so the new one is current alone
    engine = std::make_unique<eng::Engine>();
    UseData(dir);
    // The fixture's data pointer was obtained under the old engine, so from here on only this
    // reference is used.
    DataManager& fresh = DataManager::Instance();
    EXPECT_TRUE(fresh.LoadFailed());
    EXPECT_EQ(fresh.LoadError(), "数据表文件缺失: JsonData/Building.json");
}

TEST_F(DataManagerTest, EquipmentRecordsCarryTheirLists) {
    Load("Equipment", R"([{"ID": "流水线0", "EquipSkillList": ["产品1价格", "流水线0打包效率"],
                           "Conponents": ["流水线0切片机容量"], "UnlockPrice": 1500.5}])");
    const EquipmentData* line = data->GetEquipmentData(EquipmentID::流水线0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->EquipSkillList.size(), 2u);
    EXPECT_EQ(line->Conponents, (std::vector<std::string>{"流水线0切片机容量"}));
    // 1500.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(line->UnlockPrice, 1500.5);
}

TEST_F(DataManagerTest, BuildingLevelIsSaved) {
    Load("Building", kBuildings);
    BuildingData* works = data->GetBuildingData(BuildingID::加工区);
    // Loading alone doesn't unlock a building; it takes the level-up, which raises the level from
    // 0 to 1.
    EXPECT_FALSE(works->IsUnlocked());
    works->Dolevelup();
    // The key is BuildLevel followed by the ID text. The default of -1 tells a missing key from a
    // stored 0.
    EXPECT_EQ(platform().prefs().GetInt("BuildLevel加工区", -1), 1);
    EXPECT_TRUE(works->IsUnlocked());
}

// These tests use the plain engine fixture because each fills its own folder and sets it before
// ConfigManager is first asked for.
class ConfigManagerTest : public EngineTest {};

TEST_F(ConfigManagerTest, AFailedFileLeavesTheOthersLoaded) {
    TempDir dir;
    dir.Write("Configs/GameConfig.json", "{ broken");
    dir.Write("Configs/TestConfig.json", R"({"ShowTestButton": false, "ShowFPS": true})");
    UseData(dir);
    ConfigManager& config = ConfigManager::Instance();
    // Broken JSON yields no config at all, not one filled with defaults.
    EXPECT_EQ(config.GetConfig<GameConfig>(), nullptr);
    const TestConfig* test = config.GetConfig<TestConfig>();
    ASSERT_NE(test, nullptr);
    EXPECT_FALSE(test->ShowTestButton);
    EXPECT_TRUE(test->ShowFPS);
    EXPECT_FALSE(test->AdOpen) << "a member the file lacks keeps its default";
    EXPECT_TRUE(eng::Log::Contains("配置文件GameConfig加载失败:", eng::LogLevel::Error));
}

TEST_F(ConfigManagerTest, AMissingFileIsLoggedAndAnsweredAsNone) {
    TempDir dir;
    dir.Write("Configs/GameConfig.json", "{}");
    UseData(dir);
    EXPECT_EQ(ConfigManager::Instance().GetConfig<TestConfig>(), nullptr);
    // An empty object is a valid config, so only the missing file answers null.
    EXPECT_NE(ConfigManager::Instance().GetConfig<GameConfig>(), nullptr);
    EXPECT_TRUE(eng::Log::Contains("配置文件TestConfig加载失败:", eng::LogLevel::Error));
}

// Pins values at spread-out points of the enums, so an insertion or reordering that shifts later
// members shows up. Albums run in tens: Chip7_10 is 10000 + 6 * 10 + 10 = 10070, and Chip2_1 is
// 10011. The counts fit unbroken runs: 63 members for 0 to 62, and 69 for 20000 to 20068.
TEST(RecordIdsTest, MemberNamesAndValues) {
    EXPECT_EQ(EnumName(BuildingID::加工区), "加工区");
    EXPECT_EQ(int(EquipSkillID::流水线0打包效率), 20017);
    EXPECT_EQ(int(EquipSkillID::流水线6站台容量), 20054);
    EXPECT_EQ(int(EquipSkillID::产品7价格), 20068);
    EXPECT_EQ(EnumFromName<EquipSkillID>("叉车容量"), EquipSkillID(20057));
    EXPECT_EQ(int(EquipmentID::叉车处), 30016);
    EXPECT_EQ(int(AlbumID::Chip7_10), 10070);
    EXPECT_EQ(EnumName(AlbumID(10011)), "Chip2_1");
    EXPECT_EQ(int(FlavoringID::花生酱), 62);
    EXPECT_EQ(EnumName(MiniGameRewardID(21)), "level_105");
    EXPECT_EQ(EnumMemberCount<FlavoringID>(), 63u);
    EXPECT_EQ(EnumMemberCount<EquipSkillID>(), 69u);
    EXPECT_FALSE(EnumFromName<TaskID>("task_151").has_value());
}

}  // namespace
