// The offline income in the booted game, opened the way the player meets it (a focus change after time
// away): how long away opens the page, what each way out pays, and that every way out moves the checkpoint
// so the same absence never pays twice.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "driver_fixture.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/ui_manager.h"
#include "framework/user_data.h"
#include "offers/ads_manager.h"
#include "offers/page_offline_income.h"
#include "scenario_fixture.h"

namespace {

class OfflineIncomeTest : public game_test::DriverScenario {
  protected:
    void SetUp() override {
        DriverScenario::SetUp();
        PastTheFirstGuide();
    }
    // The player leaves for `seconds` and comes back: both focus changes reach the focus handler.
    void AwayFor(int seconds) {
        AdsManager::Instance().SetBegainLeftTime();
        Run("clock advance " + std::to_string(seconds));
        Run("focus off");
        Run("focus on");
    }
    Page_OfflineIncome* Page() const { return UIManager::Instance().GetUI<Page_OfflineIncome>(); }
    int OpenPages() const {
        int n = 0;
        for (const auto& p : UIManager::Instance().openPanels()) n += p.panelClass == "Page_OfflineIncome";
        return n;
    }
    static double Expected(int seconds, double paidTimes) {
        float minutes = float(seconds) / 60.0f;
        if (minutes > 600) minutes = 600;
        return DataManager::Instance().IcomeSpeed() * double(minutes) * 0.003 * paidTimes;
    }
};

TEST_F(OfflineIncomeTest, TimeAwayOpensThePageAndEachWayOutPaysOnceAndResetsTheCheckpoint) {
    struct Case {
        const char* what;
        int away;
        const char* exit;  // nullptr: the page must not open
        double paidTimes;
    } cases[] = {
        {"nine minutes open nothing", 9 * 60, nullptr, 0},
        {"ten minutes, take", 10 * 60, "Button_Get", 1},
        {"two hours, take twice through the offer", 2 * 3600, "Button_AdGet", 2},
        {"twelve hours pay the ten-hour cap", 12 * 3600, "Button_Get", 1},
        {"two hours, closed for nothing", 2 * 3600, "Button_Close", 0},
        {"the clock set back two hours is no time away", -2 * 3600, nullptr, 0},
    };
    ASSERT_GT(DataManager::Instance().IcomeSpeed(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double money = DataManager::Instance().Money();
        AwayFor(c.away);
        if (!c.exit) {
            Run("advance 1");
            EXPECT_EQ(OpenPages(), 0);
            EXPECT_EQ(DataManager::Instance().Money(), money);
            continue;
        }
        ASSERT_EQ(OpenPages(), 1) << "both focus changes, one page";
        Page_OfflineIncome* page = Page();
        EXPECT_EQ(page->offlineTime, c.away) << "shown uncapped";
        EXPECT_DOUBLE_EQ(page->DoubleGetMoney, Expected(c.away, 1));
        Run("advance 1");
        const std::string tap = std::string("tap-ui Page_OfflineIncome/") + c.exit;
        Run(tap);
        driver->Execute(tap);  // a second tap during the hide
        Run("focus off");      // and a focus change on the way out
        Run("focus on");
        Run("advance 1");
        EXPECT_EQ(OpenPages(), 0);
        EXPECT_DOUBLE_EQ(DataManager::Instance().Money() - money, Expected(c.away, c.paidTimes));
        EXPECT_LE(AdsManager::Instance().GetSubSeconds(), 2) << "the checkpoint is now";

        // Straight back out and in again nine minutes later: the same absence is not offered again.
        Run("clock advance 540");
        Run("focus off");
        Run("focus on");
        EXPECT_EQ(OpenPages(), 0);
    }
}

TEST_F(OfflineIncomeTest, ADamagedCheckpointPaysNothingAndIsPutRight) {
    const char* checkpoints[] = {"0", "-657434", "garbage", "1e308"};
    for (const char* stored : checkpoints) {
        SCOPED_TRACE(stored);
        const double money = DataManager::Instance().Money();
        GameDataManager::Instance().SetString(UserData::OfflineIcomeLastTime, stored);
        Run("focus off");
        Run("focus on");
        Run("advance 1");
        EXPECT_EQ(OpenPages(), 0);
        EXPECT_EQ(DataManager::Instance().Money(), money);
    }
    EXPECT_LE(AdsManager::Instance().GetSubSeconds(), 2);
}

TEST(OfflineIncomeCount, OnlyARealAbsenceCounts) {
    EXPECT_EQ(Page_OfflineIncome::CountedSeconds(-5), 0);
    EXPECT_EQ(Page_OfflineIncome::CountedSeconds(INT_MIN), 0);
    EXPECT_EQ(Page_OfflineIncome::CountedSeconds(INT_MAX), 0) << "a date so far off it saturated";
    EXPECT_EQ(Page_OfflineIncome::CountedSeconds(36000), 36000);
    EXPECT_EQ(Page_OfflineIncome::PaidMinutes(599), 599.0f / 60.0f);
    EXPECT_EQ(Page_OfflineIncome::PaidMinutes(100 * 3600), 600.0f);
    EXPECT_EQ(Page_OfflineIncome::PaidMinutes(-60), 0.0f);
}

// Quit and come back two hours later: the loading page's close opens the offline page, and taking it
// stores the factory's two hours of income.
TEST(OfflineIncomeScenario, ARelaunchTwoHoursLaterPaysTheAbsenceIntoTheStore) {
    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
    game_test::BootRealGame(dir, driver);
    driver->Execute("advance 4");
    driver->Execute("guide complete 0");
    driver->Execute("advance 2");
    const std::string checkpoint = driver->Execute("store OfflineIcomeLastTime");
    ASSERT_NE(checkpoint, "none");

    game_test::BootRealGame(dir, driver);  // quit, launch again on the same save
    EXPECT_EQ(driver->Execute("clock advance 7200").rfind("ok", 0), 0u);  // two hours pass during loading
    driver->Execute("advance 4");
    const std::string panels = driver->Execute("panels");
    ASSERT_NE(panels.find("Page_OfflineIncome"), std::string::npos) << panels;
    const auto* page = UIManager::Instance().GetUI<Page_OfflineIncome>();
    ASSERT_NE(page, nullptr);
    // The checkpoint was taken a few seconds into the first run; the second run's clock starts at the same
    // time and jumped two hours.
    EXPECT_GT(page->offlineTime, 7190);
    EXPECT_LE(page->offlineTime, 7200);
    const double expected =
        DataManager::Instance().IcomeSpeed() * double(float(page->offlineTime) / 60.0f) * 0.003;
    EXPECT_DOUBLE_EQ(page->DoubleGetMoney, expected);
    ASSERT_GT(expected, 0);

    const double before = DataManager::Instance().Money();
    driver->Execute("tap-ui Page_OfflineIncome/Button_Get");
    driver->Execute("advance 1");
    EXPECT_DOUBLE_EQ(std::stod(driver->Execute("store Money")), before + expected);
    EXPECT_EQ(driver->Execute("panels").find("Page_OfflineIncome"), std::string::npos);
}

}  // namespace
