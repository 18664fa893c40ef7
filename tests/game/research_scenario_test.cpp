// Research in the real game booted past the first guide: the player opens the research panel, buys a level
// of line 1's income with a tap, and the forklifts sell line 1's chips for more from then on, also after a
// restart; an epic level is paid in diamonds, and a quick second tap with the diamonds gone lands on the
// not-enough-diamond button, which spends nothing and leads to the diamond offer.
#include <gtest/gtest.h>

#include <string>

#include "economy/research_data.h"
#include "economy/ui_research.h"
#include "framework/data_manager.h"
#include "framework/record_ids.h"
#include "framework/ui_manager.h"
#include "scenario_fixture.h"
#include "world/agents/forklift.h"

namespace {

class ResearchScenario : public testing::Test {
  protected:
    void SetUp() override {
        game_test::BootRealGame(dir, driver);
        Run("advance 4");
        Run("guide complete 0");
        Run("advance 1");
    }
    std::string Run(const std::string& line) {
        const std::string answer = driver->Execute(line);
        EXPECT_NE(answer.rfind("error:", 0), 0u) << line << " -> " << answer;
        return answer;
    }
    // Through the head-up display's research button, as a player opens it.
    void OpenPanel() {
        ASSERT_EQ(Run("tap-ui Page_DataUi/HideInGuide/btnResearch").rfind("ok", 0), 0u);
        Run("advance 1");
        ASSERT_TRUE(UIManager::Instance().IsOpen("UIResearch"));
    }
    static const ResearchData& Record(ResearchID id) { return *DataManager::Instance().GetResearchData(id); }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(ResearchScenario, ABoughtLevelIsPaidSavedAndRaisesTheSalesOfItsLine) {
    DataManager& data = DataManager::Instance();
    const double sale = TransportCar_Chips::SaleValue(0, 10);
    data.SetMoney(1000);
    const double price = Record(ResearchID::流水线1收益).CurPrice();
    OpenPanel();
    Run("tap-ui UIResearch/Bg/View/Viewport/Content/UIResearchItem/btnBuy");  // the first row: line 1 income
    EXPECT_EQ(data.Money(), 1000 - price);
    EXPECT_EQ(Run("store R_流水线1收益"), "1");
    const double raised = TransportCar_Chips::SaleValue(0, 10);
    EXPECT_NEAR(raised, sale * (1 + Record(ResearchID::流水线1收益).Value / 100), sale * 1e-5);

    game_test::BootRealGame(dir, driver);
    Run("advance 4");
    EXPECT_EQ(Record(ResearchID::流水线1收益).CurLevel(), 1) << "kept across a restart";
    EXPECT_NEAR(TransportCar_Chips::SaleValue(0, 10), raised, raised * 1e-6);
}

TEST_F(ResearchScenario, AnEpicLevelIsPaidInDiamondsAndAQuickSecondTapSpendsNothing) {
    DataManager& data = DataManager::Instance();
    const ResearchData& cash = Record(ResearchID::freecash奖励);
    data.SetDiamond(cash.CurPrice());
    data.SetMoney(5);
    OpenPanel();
    Run("tap-ui UIResearch/TlgEpic");
    Run("tap-ui UIResearch/Bg/View/Viewport/Content/UIResearchItem/btnBuy");  // the first epic row: free cash
    EXPECT_EQ(data.Diamond(), 0);
    EXPECT_EQ(cash.CurLevel(), 1);
    EXPECT_EQ(Run("store R_freecash奖励"), "1");
    EXPECT_EQ(data.Money(), 5);

    Run("tap-ui UIResearch/Bg/View/Viewport/Content/UIResearchItem/btnBuy");
    EXPECT_EQ(cash.CurLevel(), 1);
    EXPECT_EQ(data.Diamond(), 0);
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_Diamond"))
        << "the tap met the not-enough-diamond button";
}

}  // namespace
