// A fresh game played through the driver like a player: tap a production line, upgrade its skills in the
// panel, close it; the saved store holds the new levels and the money spent, and once the first tutorial's
// flag is set a restart keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "framework/data_manager.h"
#include "game_fixture.h"
#include "scenario_fixture.h"

namespace {

class CoreLoopScenario : public testing::Test {
  protected:
    void Boot() { game_test::BootRealGame(dir, driver); }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    // The wallet of the running game (the store has no money key until the first change).
    static double Money() { return DataManager::Instance().Money(); }
    bool PanelOpen(const std::string& panel) { return Run("panels").find(panel) != std::string::npos; }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(CoreLoopScenario, UpgradesMadeInThePanelAreSavedAndSurviveARestartAfterTheFirstTutorial) {
    Boot();
    Run("advance 4");         // the loading page closes
    Run("guide complete 0");  // the first guide's dialogue would catch the world tap
    const double money = Money();

    ASSERT_EQ(Run("tap-world Equipments_传送带_0").rfind("ok", 0), 0u);
    Run("advance 3");  // the camera glides, then the panel opens
    ASSERT_TRUE(PanelOpen("Page_Levelup")) << Run("panels");

    // The first row's upgrade button: the slicer capacity of line 1.
    ASSERT_EQ(Run("tap-ui Page_Levelup/Button_Upgrade").rfind("ok", 0), 0u);
    Run("advance 1");
    EXPECT_EQ(Run("store EquipSkillData流水线0切片机容量Lv"), "2");
    ASSERT_EQ(Run("tap-ui Page_Levelup/Button_Upgrade").rfind("ok", 0), 0u);
    Run("advance 1");
    EXPECT_EQ(Run("store EquipSkillData流水线0切片机容量Lv"), "3");
    const double spent = money - Money();
    EXPECT_EQ(Run("store Money"), std::to_string(int(Money()))) << "the wallet is in the store";
    EXPECT_GT(spent, 0) << "the upgrades were paid";

    ASSERT_EQ(Run("tap-ui Page_Levelup/Button_Close").rfind("ok", 0), 0u);
    Run("advance 1");
    EXPECT_FALSE(PanelOpen("Page_Levelup"));

    // Without the first tutorial done a restart would start afresh; with its flag set it keeps the store.
    EXPECT_EQ(Run("guide complete 0"), "ok");
    EXPECT_EQ(Run("store GuideID新手引导"), "1");
    Boot();
    Run("advance 4");
    EXPECT_EQ(Run("store EquipSkillData流水线0切片机容量Lv"), "3");
    EXPECT_DOUBLE_EQ(Money(), money - spent);
    const nlohmann::json state = nlohmann::json::parse(Run("state"), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
}

TEST_F(CoreLoopScenario, GuideCommandRejectsWhatIsNoGuide) {
    Boot();
    for (const char* line : {"guide complete 16", "guide complete x", "guide 0", "guide complete -1"})
        EXPECT_EQ(Run(line).rfind("error:", 0), 0u) << line;
}

}  // namespace
