// Start-up: the fixed order of the managers, the fresh-start rule, the level-editor path, the accessors, and
// a clean stop when a table is missing or broken.
#include <algorithm>

#include "framework/atlas_manager.h"
#include "framework/audio_manager.h"
#include "framework/data_manager.h"
#include "framework/game_boot.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "game_fixture.h"

namespace {

using game_test::TempDir;

class GameEntryTest : public testing::Test {
protected:
    // The log is reached without an engine, so lines logged by an earlier test would still be
    // there to match.
    void SetUp() override { eng::Log::ClearRing(); }
    // Boots a new engine on `storePath` (the previous engine goes first).
    GameBootResult Boot(const std::string& storePath, bool editor = false,
                        const std::filesystem::path& data = game_test::RealDataDir()) {
        // Assigning alone would build the new engine while the old one still lived. The reset
        // comes first, so the old engine is gone before the same save file is opened again.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        // The clock is set before BootGame, so date-driven start-up work sees the same day on each
        // run.
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.storePath = storePath;
        options.dataRoot = data;
        options.assetsRoot = game_test::RealAssetsDir();
        options.isEditor = editor;
        return BootGame(*engine, options);
    }
    const std::vector<std::string>& order() { return engine->Module<SingletonRegistry>().creationOrder(); }
    // Returns the creation index, or SIZE_MAX for a manager that was never made. SIZE_MAX is less
    // than nothing, so a missing manager fails an EXPECT_LT in which it stands on the left.
    size_t Position(const std::string& name) {
        auto it = std::find(order().begin(), order().end(), name);
        return it == order().end() ? SIZE_MAX : size_t(it - order().begin());
    }
    std::string StorePath() const { return (dir.path() / "prefs.db").string(); }

    // Declared before the engine, and members are destroyed in reverse order, so the engine goes
    // before the folder under it is removed.
    TempDir dir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(GameEntryTest, BuiltInManagersComeFirstInTheirFixedOrder) {
    ASSERT_TRUE(Boot(":memory:").ok);
    const std::vector<std::string> builtIn = {"Util",        "ConfigManager",       "GameManager", "GameDataManager",
                                              "EventManager", "LocalizationManager", "UIManager",   "PoolManager",
                                              "AudioManager", "DataManager"};
    // Without this stop the range built on the next line could run past the end of the list.
    ASSERT_GE(order().size(), builtIn.size());
    EXPECT_EQ(std::vector<std::string>(order().begin(), order().begin() + long(builtIn.size())), builtIn);
}

TEST_F(GameEntryTest, CustomManagersLauncherAndPuzzleFollowInOrder) {
    ASSERT_TRUE(Boot(":memory:").ok);
    // The list opens with DataManager, the last built-in manager, which ties the custom ones to
    // the end of the fixed part. Neighbours are compared by index, so another manager may stand
    // between two of them without failing the test.
    const std::vector<std::string> after = {"DataManager",  "SDKManager",   "AtlasManager",       "RewardManager",
                                            "OrderManager", "AlbumManager", "StaffManager",       "TaskActivityManager",
                                            "AdsManager",   "MiniGameManager"};
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_LT(Position(after[i - 1]), Position(after[i])) << after[i - 1] << " before " << after[i];
    // The launcher opened the head-up display, then the loading page above it, and turned the music off.
    const auto& panels = UIManager::Instance().openPanels();
    ASSERT_GE(panels.size(), 2u);
    EXPECT_EQ(panels[0].panelClass, "Page_DataUi");
    EXPECT_EQ(panels[0].level, UILevel::Common);
    EXPECT_EQ(panels[1].panelClass, "Page_Loading");
    EXPECT_EQ(panels[1].level, UILevel::PopUp);
    EXPECT_EQ(AudioManager::Instance().BGMVolume(), 0);
    EXPECT_TRUE(GameManager::Instance().PiggyBankCountdownRunning());
    EXPECT_NE(Util::Instance().GetCachedAsset("gray_mat"), nullptr);
    EXPECT_EQ(engine->time().targetFrameRate(), 60);
    EXPECT_EQ(GameManager::Instance().EventLength, 66);
    EXPECT_NE(GameEntry::Reward(), nullptr);
    EXPECT_NE(GameEntry::Order(), nullptr);
    EXPECT_NE(GameEntry::Album(), nullptr);
    EXPECT_NE(GameEntry::Staff(), nullptr);
    EXPECT_NE(GameEntry::TaskActivity(), nullptr);
    EXPECT_NE(GameEntry::MiniGame(), nullptr);
    EXPECT_EQ(&GameEntry::Data(), &DataManager::Instance());
}

// Each pass writes a save by hand, boots on it and tells from two values whether it lived. The
// written 5 and 3 differ from the starting 200 and 0, so an erased store cannot be mistaken for a
// kept one. A flag of 2 also keeps the store, although IsGuideClear takes only 1 as done.
TEST_F(GameEntryTest, TheStoreIsErasedUntilTheFirstGuideFlagIsOne) {
    struct Case {
        const char* name;
        std::optional<int> flag;
        bool kept;
    };
    const Case cases[] = {
        {"no flag", std::nullopt, false},
        {"flag 0", 0, false},
        {"flag 1", 1, true},
        {"flag 2 (not 0)", 2, true},
    };
    for (const Case& c : cases) {
        engine.reset();  // the last boot's engine holds the save
        std::filesystem::remove(StorePath());
        {
            // The block ends the store's life before Boot opens the same file.
            eng::PrefStore store;
            store.Open(StorePath());
            store.SetString("Money", "5");
            store.SetInt("ChestCount", 3);
            if (c.flag) store.SetInt("GuideID新手引导", *c.flag);
        }
        ASSERT_TRUE(Boot(StorePath()).ok) << c.name;
        EXPECT_EQ(DataManager::Instance().Money(), c.kept ? 5 : 200) << c.name;
        EXPECT_EQ(DataManager::Instance().ChestCount(), c.kept ? 3 : 0) << c.name;
    }
}

TEST_F(GameEntryTest, AnErasedStoreStaysErasedAtEveryLaunchUntilTheGuideIsDone) {
    ASSERT_TRUE(Boot(StorePath()).ok);
    // No guide flag is stored yet, so the next boot has to drop this 999 and come back with the
    // starting 200.
    DataManager::Instance().SetMoney(999);
    ASSERT_TRUE(Boot(StorePath()).ok);
    EXPECT_EQ(DataManager::Instance().Money(), 200);
    DataManager::Instance().SetMoney(999);
    engine->Module<eng::Platform>().prefs().SetInt("GuideID新手引导", 1);
    ASSERT_TRUE(Boot(StorePath()).ok);
    EXPECT_EQ(DataManager::Instance().Money(), 999);
    // A further launch shows that the flag itself came through the previous one and goes on
    // protecting the balance.
    ASSERT_TRUE(Boot(StorePath()).ok);
    EXPECT_EQ(DataManager::Instance().Money(), 999);
}

TEST_F(GameEntryTest, TheEditorBringsUpOnlyTheFrameworkAndThePuzzle) {
    ASSERT_TRUE(Boot(":memory:", true).ok);
    for (const char* absent : {"SDKManager", "AtlasManager", "RewardManager", "OrderManager", "AlbumManager",
                               "StaffManager", "TaskActivityManager", "AdsManager"})
        EXPECT_EQ(Position(absent), SIZE_MAX) << absent;
    EXPECT_NE(Position("DataManager"), SIZE_MAX);
    EXPECT_NE(Position("MiniGameManager"), SIZE_MAX);
    EXPECT_TRUE(UIManager::Instance().openPanels().empty());
    EXPECT_FALSE(GameManager::Instance().PiggyBankCountdownRunning());
    EXPECT_FALSE(engine->Module<eng::Platform>().prefs().HasKey("PiggyBankDate"));
    EXPECT_EQ(GameEntry::Reward(), nullptr);
    EXPECT_NE(GameEntry::MiniGame(), nullptr);
    EXPECT_NE(Util::Instance().GetCachedAsset("gray_mat"), nullptr);
}

TEST_F(GameEntryTest, AccessorsBeforeStartUpMakeTheirManager) {
    engine = std::make_unique<eng::Engine>();
    // The two accessors differ: Reward hands back a null pointer until start-up has made its
    // manager, while Atlas returns a reference and so has to create one.
    EXPECT_EQ(GameEntry::Reward(), nullptr) << "custom managers exist only after start-up";
    EXPECT_EQ(AtlasManager::Existing(), nullptr);
    AtlasManager& atlas = GameEntry::Atlas();
    EXPECT_EQ(AtlasManager::Existing(), &atlas);
    EXPECT_EQ(&GameEntry::Atlas(), &atlas);
}

TEST_F(GameEntryTest, ABrokenOrMissingTableStopsStartUpWithItsFileNamed) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is removed
        const char* error;
    };
    // The error tells a missing file from an unusable one. The last row is valid JSON but an empty
    // object, and it is still reported as a format error.
    const Case cases[] = {
        {"JsonData/Building.json", nullptr, "数据表文件缺失: JsonData/Building.json"},
        {"JsonData/Task.json", "[{\"ID\": \"task_1\",", "数据表文件格式错误: JsonData/Task.json"},
        {"JsonData/Localization.json", nullptr, "数据表文件缺失: JsonData/Localization.json"},
        {"JsonData/Localization.json", "{}", "数据表文件格式错误: JsonData/Localization.json"},
    };
    for (const Case& c : cases) {
        TempDir data;
        // A fresh copy per case keeps it to one damaged file per boot, so the error can be pinned
        // on that file.
        game_test::CopyRealData(data);
        if (c.text) data.Write(c.file, c.text);
        else std::filesystem::remove(data.path() / c.file);
        eng::Log::ClearRing();
        const GameBootResult result = Boot(":memory:", false, data.path());
        EXPECT_FALSE(result.ok) << c.file;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(eng::Log::Contains(std::string("启动失败: ") + c.error, eng::LogLevel::Error));
        // A failed start shows in three places that must agree: the result, an error line in the
        // log and a quit request.
        EXPECT_TRUE(engine->quitRequested());
        EXPECT_TRUE(UIManager::Instance().openPanels().empty()) << "nothing launched";
        EXPECT_EQ(GameEntry::Reward(), nullptr);
    }
}

TEST_F(GameEntryTest, AMissingConfigurationStopsStartUpWithTheFileNamed) {
    TempDir data;
    game_test::CopyRealData(data);
    std::filesystem::remove(data.path() / "Configs/TestConfig.json");
    const GameBootResult result = Boot(":memory:", false, data.path());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("配置文件TestConfig加载失败:"), std::string::npos) << result.error;
}

}  // namespace
