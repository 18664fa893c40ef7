// Building the second production line starts the order guide: a line of dialogue, the order button switches
// to its active look, and a finger on it leads the player into the order panel. Before that guide the button
// only says which line to build.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/tips_manager.h"
#include "game_fixture.h"
#include "scenario_fixture.h"

namespace {

constexpr const char* kOrderButton = "Page_DataUi/btnOrder";

class OrderGuideScenario : public testing::Test {
  protected:
    std::string Run(const std::string& line) { return driver->Execute(line); }
    bool PanelOpen() { return Run("panels").find("UIOrder") != std::string::npos; }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(OrderGuideScenario, TheSecondLineLeadsThePlayerByTheFingerIntoTheOrderPanel) {
    game_test::BootRealGame(dir, driver);
    Run("advance 4");
    ASSERT_EQ(Run("guide complete 0"), "ok");
    ASSERT_EQ(Run("guide complete 7"), "ok");
    Run("advance 2");

    // Before the guide the button only points at the second line.
    ASSERT_EQ(Run(std::string("tap-ui ") + kOrderButton).rfind("ok", 0), 0u);
    Run("advance 0.5");
    EXPECT_FALSE(PanelOpen());
    const auto& tips = TipsManager::Instance().shownTips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "你需要先解锁流水线2") << "the localised text of the toast";

    DataManager::Instance().SetMoney(1e6);
    ASSERT_EQ(Run("buy line"), "ok");
    bool sawDialogue = false, sawTip = false;
    for (int i = 0; i < 400 && !PanelOpen(); ++i) {
        const auto f = nlohmann::json::parse(Run("finger"));
        const std::string at = f["at"];
        if (at != "none") {
            sawDialogue |= at == "dialogue";
            sawTip |= at == "tip";
            const std::string tapped =
                Run("tap-world " + std::to_string(int(f["x"])) + " " + std::to_string(int(f["y"])));
            ASSERT_EQ(tapped.rfind("ok", 0), 0u) << tapped;
        }
        Run("advance 0.5");
    }
    ASSERT_TRUE(PanelOpen()) << "the finger led into the order panel";
    EXPECT_TRUE(sawDialogue && sawTip) << sawDialogue << sawTip;
    EXPECT_EQ(Run("store GuideID订单引导"), "1");
    EXPECT_FLOAT_EQ(driver->engine().time().timeScale(), 1.0f);
    EXPECT_EQ(nlohmann::json::parse(Run("finger"))["at"], "none");

    // From now on the button opens the panel like any other.
    ASSERT_EQ(Run("tap-ui UIOrder/btnClose").rfind("ok", 0), 0u);
    Run("advance 1");
    ASSERT_FALSE(PanelOpen());
    ASSERT_EQ(Run(std::string("tap-ui ") + kOrderButton).rfind("ok", 0), 0u);
    Run("advance 0.5");
    EXPECT_TRUE(PanelOpen());
}

}  // namespace
