// A reward in the booted game through the driver: the money offer's ad pays into the wallet at once and the
// head-up display's counter follows when the flying icons arrive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "game_fixture.h"
#include "interface/page_data_ui.h"
#include "scenario_fixture.h"

namespace {

class RewardScenario : public testing::Test {
  protected:
    void Boot() {
        game_test::BootRealGame(dir, driver);
        Run("advance 4");  // the loading page closes
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(RewardScenario, TheMoneyOfferPaysAtOnceAndTheCounterFollowsTheIcons) {
    Boot();
    ASSERT_EQ(Run("guide complete 0"), "ok");
    Boot();
    DataManager& data = DataManager::Instance();
    const double before = data.Money();
    ASSERT_EQ(Run("buy forklift").rfind("error:", 0), 0u) << "the start money does not buy a forklift";
    Run("advance 1");  // the offer has popped in
    ASSERT_EQ(Run("tap-ui Page_Ad_NoMoney/Button_AdGet").rfind("ok", 0), 0u);

    Page_DataUi* hud = UIManager::Instance().GetUI<Page_DataUi>();
    ASSERT_NE(hud, nullptr);
    const double credited = data.Money() - before;
    EXPECT_GT(credited, 0) << "paid inside the tap";
    EXPECT_GT(hud->flyingRewards(), 0) << "the icons fly";
    EXPECT_EQ(hud->moneyText()->text(), UtilExtension::double2String(before)) << "the counter waits for them";

    Run("advance 3");
    EXPECT_EQ(hud->flyingRewards(), 0);
    EXPECT_EQ(hud->moneyText()->text(), UtilExtension::double2String(before + credited));
    EXPECT_EQ(Run("panels").find("Page_Ad_NoMoney"), std::string::npos) << "the offer closed";
}

}  // namespace
