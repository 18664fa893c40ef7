// Boots the real game with the real data on a temporary store and plays a little: the wallet's defaults,
// every table loaded without a warning, and progress kept across a restart once the first guide is done.
#include "economy/album_data.h"
#include "economy/task_data.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/game_boot.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/localization_manager.h"
#include "game_fixture.h"
#include "puzzle/flavoring_data.h"
#include "world/factory/equip_skill_data.h"

namespace {

using game_test::TempDir;

class GameBootScenario : public testing::Test {
  protected:
    GameBootResult Boot() {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.storePath = (dir.path() / "prefs.db").string();
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        return BootGame(*engine, options);
    }
    TempDir dir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(GameBootScenario, FreshStartOnTheRealData) {
    eng::Log::ClearRing();
    const GameBootResult boot = Boot();
    ASSERT_TRUE(boot.ok) << boot.error;
    ASSERT_NE(boot.entry, nullptr);

    DataManager& data = GameEntry::Data();
    EXPECT_EQ(data.Money(), 200);
    EXPECT_EQ(data.Diamond(), 0);
    EXPECT_EQ(data.RPoint(), 0);
    EXPECT_EQ(data.ChestCount(), 0);

    EXPECT_EQ(data.GetAllAlbumData().size(), 70u);
    EXPECT_EQ(data.GetAllBuildingData().size(), 5u);
    EXPECT_EQ(data.GetAllEquipmentData().size(), 16u);
    EXPECT_EQ(data.GetAllEquipSkillData().size(), 68u);
    EXPECT_EQ(data.GetAllFlavoringData().size(), 62u);
    EXPECT_EQ(data.GetAllTaskData().size(), 150u);
    EXPECT_FALSE(data.GetAllDailyRewardData().empty());
    EXPECT_FALSE(data.GetAllOnlineRewardData().empty());
    EXPECT_FALSE(data.GetAllMiniGamePropData().empty());
    EXPECT_FALSE(data.GetAllMiniGameRewardData().empty());
    EXPECT_FALSE(data.GetAllResearchData().empty());
    EXPECT_FALSE(data.GetAllStaffData().empty());
    EXPECT_FALSE(data.GetAllTaskActivityData().empty());
    EXPECT_FALSE(GameEntry::Localization().m_Language.empty());

    // Every ID enumeration member that names a row is found; the tables hold no row outside their enum.
    for (auto* b : data.GetAllBuildingData()) EXPECT_TRUE(EnumFromName<BuildingID>(b->ID)) << b->ID;
    for (auto* s : data.GetAllEquipSkillData()) EXPECT_TRUE(EnumFromName<EquipSkillID>(s->ID)) << s->ID;
    for (auto* e : data.GetAllEquipmentData()) EXPECT_TRUE(EnumFromName<EquipmentID>(e->ID)) << e->ID;
    for (auto* a : data.GetAllAlbumData()) EXPECT_TRUE(EnumFromName<AlbumID>(a->ID)) << a->ID;
    for (auto* f : data.GetAllFlavoringData()) EXPECT_TRUE(EnumFromName<FlavoringID>(f->ID)) << f->ID;
    for (auto* t : data.GetAllTaskData()) EXPECT_TRUE(EnumFromName<TaskID>(t->ID)) << t->ID;

    // No table lookup missed and nothing failed while the game came up.
    for (const auto& e : eng::Log::Ring()) {
        EXPECT_EQ(e.message.find("找不到ID为"), std::string::npos) << e.message;
        EXPECT_NE(e.level, eng::LogLevel::Error) << e.message;
    }

    // The income formulas run on the real skills: line 0 alone earns something.
    EXPECT_GT(data.IcomeSpeed(), 0);
    EXPECT_GT(data.TaskNeedData(), 0);

    engine->Advance(2.0);
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(GameBootScenario, ProgressSurvivesARestartOnceTheFirstGuideIsDone) {
    ASSERT_TRUE(Boot().ok);
    GameEntry::Data().UseMoney(50);
    GameEntry::Data().AddDiamond(12);
    GameEntry::GameData().SetInt("GuideID新手引导", 1);
    ASSERT_TRUE(Boot().ok);
    EXPECT_EQ(GameEntry::Data().Money(), 150);
    EXPECT_EQ(GameEntry::Data().Diamond(), 12);
    // ceil(50 x 0.3) in single precision: 0.3f makes the product 15.000001, so the bank gets 16.
    EXPECT_EQ(GameEntry::Data().PiggyBankMoney(), 16);
}

}  // namespace
