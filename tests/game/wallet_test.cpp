// The wallet: store-backed balances, spends that feed the piggy bank with its caps, the task counting of
// money, and the piggy-bank countdown.
#include <cmath>
#include <string>
#include <vector>

#include "economy/task_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "game_fixture.h"

namespace {

using game_test::EngineTest;
using game_test::TempDir;

// Tests the wallet and the piggy bank directly on the data and game managers, without any panel.
// The wallet tests start with empty game data and a handler that counts RefreshDataUI, then change
// balances and compare what is read back, what was saved and which events were sent. Spending is
// the path with side effects: it lowers the balance, puts a share into the piggy bank up to a cap
// set by its level, counts toward tasks and sends the refresh. The countdown tests further down
// use a fixed clock and move it by hand.
class WalletTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseData(empty);
        data = &DataManager::Instance();
        EventManager::Instance().Register(
            EventID::RefreshDataUI, EventHandler(this, 1, [this](int, const EventParams&) { ++refreshes; }));
    }
    TempDir empty;
    DataManager* data = nullptr;
    int refreshes = 0;
};

// A new player starts with 200 money and a level 1 piggy bank; the other balances are 0. Later
// tests count from that 200.
TEST_F(WalletTest, AnEmptyStoreHoldsTheDefaults) {
    EXPECT_EQ(data->Money(), 200);
    EXPECT_EQ(data->Diamond(), 0);
    EXPECT_EQ(data->RPoint(), 0);
    EXPECT_EQ(data->ChestCount(), 0);
    EXPECT_EQ(data->PiggyBankMoney(), 0);
    EXPECT_EQ(data->PiggyBanDiamond(), 0);
    EXPECT_EQ(data->PiggyBankLv(), 1);
}

TEST_F(WalletTest, BalancesAreWrittenThroughInTheirFormats) {
    data->SetMoney(1.5e16);
    data->SetRPoint(12);
    data->SetChestCount(2);
    // Money is saved as text, with an exponent for large amounts, while points and chests are
    // saved as integers.
    EXPECT_EQ(platform().prefs().GetString("Money"), "1.5E+16");
    EXPECT_EQ(platform().prefs().GetInt("ResearchPoint", 0), 12);
    EXPECT_EQ(platform().prefs().GetInt("ChestCount", 0), 2);
}

// The piggy bank gets 30 % of what is spent, rounded up and then capped: 7 diamonds give 2.1, held
// as 3. On level 1 the caps are 10000 money and 10 diamonds, on level 3 they are 30000 and 30, so
// spending 200000 gives 60000, held as 30000.
TEST_F(WalletTest, SpendsFeedThePiggyBankUpToItsCaps) {
    struct Case {
        int level;
        double money, diamonds;  // spent
        double piggyMoney;       // then held
        int piggyDiamonds;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 0},  // ceil(0.3) = 1
        {1, 10, 0, 3, 0},
        {1, 0, 100, 0, 10},       // 30 diamonds, capped at 10 on level 1
        {1, 0, 7, 0, 3},          // ceil(2.1)
        {1, 40000, 0, 10000, 0},  // 12000 capped at 10000
        {3, 40000, 100, 12000, 30},
        {3, 200000, 1000, 30000, 30},
    };
    for (const Case& c : cases) {
        // Empties the piggy bank left by the previous case. The level has to be written after
        // this, or it would be deleted too.
        platform().prefs().DeleteAll();
        platform().prefs().SetInt("PiggyBankLv", c.level);
        data->SetMoney(1e9);
        data->SetDiamond(1e6);
        if (c.money > 0) data->UseMoney(c.money);
        if (c.diamonds > 0) data->UseDiamond(c.diamonds);
        EXPECT_EQ(data->PiggyBankMoney(), c.piggyMoney) << c.money;
        EXPECT_EQ(data->PiggyBanDiamond(), c.piggyDiamonds) << c.diamonds;
        EXPECT_EQ(data->Money(), 1e9 - c.money);
        EXPECT_EQ(data->Diamond(), 1e6 - c.diamonds);
    }
}

TEST_F(WalletTest, AFeedThatWouldPassTheCapLeavesExactlyTheCap) {
    data->SetPiggyBankMoney(9999);
    data->UseMoney(10);
    // 30 % of 10 is 3, and 9999 + 3 would be 10002; the part above the cap is dropped instead of
    // the whole feed being refused.
    EXPECT_EQ(data->PiggyBankMoney(), 10000);
    data->SetPiggyBanDiamond(9);
    data->UseDiamond(10);
    // The same with diamonds: 9 + 3 would be 12.
    EXPECT_EQ(data->PiggyBanDiamond(), 10);
}

TEST_F(WalletTest, SpendsDoNotCheckTheBalanceButAnOverdraftReadsAsZero) {
    data->UseMoney(500);
    // 200 - 500 is saved as it is, and only reading lifts it to 0. Callers must compare the price
    // with the balance before they spend.
    EXPECT_EQ(platform().prefs().GetString("Money"), "-300");
    EXPECT_EQ(data->Money(), 0);
    data->UseRPoint(5);
    EXPECT_EQ(data->RPoint(), 0);
}

TEST_F(WalletTest, OnlyTheUseOperationsSendRefreshDataUI) {
    data->AddMoney(5);
    data->AddDiamond(5);
    data->AddRPoint(5);
    data->SetChestCount(3);
    EXPECT_EQ(refreshes, 0);
    data->UseMoney(1);
    data->UseDiamond(1);
    data->UseRPoint(1);
    // One refresh for each of the three spends, and none from the credits before them. Code that
    // uses the Add methods has to refresh the counters in some other way.
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(data->Money(), 204);
    EXPECT_EQ(data->Diamond(), 4);
    EXPECT_EQ(data->RPoint(), 4);
}

TEST_F(WalletTest, ADirectCreditRefreshesTheCountersAfterTheMoneyIsIn) {
    std::vector<double> moneyAtRefresh;
    // Number 2, so this handler stands beside the fixture's number 1 instead of clashing with it.
    EventManager::Instance().Register(
        EventID::RefreshDataUI,
        EventHandler(this, 2, [&](int, const EventParams&) { moneyAtRefresh.push_back(data->Money()); }));
    data->CreditMoney(30);
    // 200 + 30 as seen from inside the handler: the money was added before the event went out, and
    // the event came exactly once.
    EXPECT_EQ(moneyAtRefresh, std::vector<double>{230});
}

// A reward is in the wallet before its fly-in starts, even with no head-up display to fly it; the counters
// wait for the icons, so the door itself sends no RefreshDataUI.
TEST_F(WalletTest, ARewardIsCreditedAtOnceThenAnnouncedForItsFlyIn) {
    struct Case {
        CurrencyType kind;
        double amount;
        double money, diamond;
        int rpoint;
        bool announced;
    };
    const Case cases[] = {
        {CurrencyType::Money, 12.5, 12.5, 0, 0, true},
        {CurrencyType::Diamond, 3, 0, 3, 0, true},
        {CurrencyType::ResearchPoint, 7.99, 0, 0, 7, true},            // whole points, toward zero
        {CurrencyType::ResearchPoint, 1e300, 0, 0, 2147483647, true},  // held at the int range
        {CurrencyType(4), 100, 0, 0, 0, false},
        {CurrencyType::Money, std::nan(""), 0, 0, 0, false},
    };
    // Balances and the log are cleared for each case, so the warning count further down belongs to
    // this reward alone.
    for (const Case& c : cases) {
        data->SetMoney(0);
        data->SetDiamond(0);
        data->SetRPoint(0);
        eng::Log::ClearRing();
        std::vector<std::string> seen;
        // The handler notes the balance at the moment of the event, which is how the test sees
        // that the credit comes first.
        EventManager::Instance().Register(
            EventID::AddDiaOrMonVfx, EventHandler(this, 3, [&](int, const EventParams& p) {
                const auto* args = EventArgs<EventID::AddDiaOrMonVfx>(p);
                ASSERT_NE(args, nullptr);
                seen.push_back(std::to_string(int(args->kind)) + ":" + std::to_string(args->amount) +
                               " money " + std::to_string(data->Money()));
            }));
        data->CreditReward(c.kind, c.amount);
        // Needed before the loop goes round, because the handler refers to this round's local
        // list. The owner and the number identify it, so no callback is passed.
        EventManager::Instance().UnRegister(EventID::AddDiaOrMonVfx, EventHandler(this, 3, nullptr));
        EXPECT_EQ(data->Money(), c.money) << int(c.kind);
        EXPECT_EQ(data->Diamond(), c.diamond) << int(c.kind);
        EXPECT_EQ(data->RPoint(), c.rpoint) << int(c.kind);
        EXPECT_EQ(seen.size(), c.announced ? 1u : 0u) << int(c.kind);
        if (c.announced && !seen.empty()) {
            EXPECT_EQ(seen[0], std::to_string(int(c.kind)) + ":" + std::to_string(c.amount) + " money " +
                                   std::to_string(c.money))
                << "the wallet holds the reward when the display hears of it";
        }
        // A reward that is refused, for an unknown kind or an amount that is not a number, leaves
        // the balances alone, sends no event and logs one warning.
        EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), c.announced ? 0u : 1u) << int(c.kind);
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(WalletTest, MoneyEarnedAndSpentCountTowardTheirTasks) {
    // Type 3 counts money earned and type 4 money spent. The third task has the type for earning
    // but a later stage, so the 120 must not reach it.
    ASSERT_TRUE(data->LoadTable("Task", R"([
      {"ID": "task_1", "Type": 3, "StateID": 1},
      {"ID": "task_2", "Type": 4, "StateID": 1},
      {"ID": "task_3", "Type": 3, "StateID": 2}])"));
    data->AddMoney(120);
    data->UseMoney(50);
    data->AddDiamond(7);
    // Still the full 120: neither spending 50 nor gaining 7 diamonds changes the earned total.
    EXPECT_EQ(data->GetTaskData(TaskID::task_1)->TaskValue(), 120);
    EXPECT_EQ(data->GetTaskData(TaskID::task_2)->TaskValue(), 50);
    EXPECT_EQ(data->GetTaskData(TaskID::task_3)->TaskValue(), 0) << "a later stage is not counted";
}

// Adds a clock pinned to a fixed moment, so that the opening time of the piggy bank can be placed
// exactly relative to now.
class PiggyCountdownTest : public EngineTest {
  protected:
    GameManager& gm() { return GameManager::Instance(); }
    // Places the opening the given number of seconds from now; a negative number puts it in the
    // past. The clock is set first because the date is computed from it, and the manager is
    // created before the date is saved.
    void StartAt(double secondsAhead) {
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        gm();  // before the date is written, like the launcher
        platform().prefs().SetString("PiggyBankDate", "0");
        gm().SetPiggyBankStartDate(engine->clock().Now().AddSeconds(secondsAhead).ToOADate());
    }
};

TEST_F(PiggyCountdownTest, CountsDownFromADayAhead) {
    StartAt(0);
    // Replaces the date from StartAt with one a day ahead, hence the 86400 seconds.
    gm().ReStartPiggyBank();  // now + 1 day
    EXPECT_EQ(gm().PiggyBankOpenCd, 86400);
    EXPECT_FALSE(gm().CheckCanOpenPiggyBank());
    EXPECT_TRUE(gm().PiggyBankCountdownRunning());
    engine->Advance(10.0);
    // Ten seconds later; the tolerance of 1 allows for where in the second the countdown ticks.
    EXPECT_NEAR(gm().PiggyBankOpenCd, 86390, 1);
}

TEST_F(PiggyCountdownTest, AnOpeningInThePastIsOpenAtOnce) {
    TempDir empty;
    UseData(empty);
    StartAt(-30);
    gm().Launcher();
    // 30 seconds past the opening reads as 0, not -30.
    EXPECT_EQ(gm().PiggyBankOpenCd, 0);
    EXPECT_TRUE(gm().CheckCanOpenPiggyBank());
    // The countdown is started even though the bank is already open; it ends by itself after its
    // first wait of a second.
    EXPECT_TRUE(gm().PiggyBankCountdownRunning());
    engine->Advance(1.1);
    EXPECT_FALSE(gm().PiggyBankCountdownRunning()) << "stops after one wait";
}

TEST_F(PiggyCountdownTest, ReadsTwoOneZeroAndStopsOnlyAtZero) {
    TempDir empty;
    UseData(empty);
    StartAt(2);
    gm().Launcher();
    std::vector<int> seen{gm().PiggyBankOpenCd};
    // Four seconds for a countdown of two, so a counter that went on below zero would add a
    // further value to the list.
    for (int i = 0; i < 4; ++i) {
        engine->Advance(1.0);
        // Only changes are noted, so the comparison does not depend on the exact moment of each
        // tick within its second.
        if (seen.back() != gm().PiggyBankOpenCd) seen.push_back(gm().PiggyBankOpenCd);
        if (gm().PiggyBankOpenCd > 0) {
            EXPECT_TRUE(gm().PiggyBankCountdownRunning());
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(gm().PiggyBankCountdownRunning());
    EXPECT_TRUE(gm().CheckCanOpenPiggyBank());
}

TEST_F(PiggyCountdownTest, TheLauncherKeepsASavedDateAndSetsAMissingOne) {
    TempDir empty;
    UseData(empty);
    engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
    gm().Launcher();
    // No date was saved, so the launch sets one a day ahead. Dates are counted in days here, which
    // makes the tolerance less than a tenth of a millisecond.
    EXPECT_NEAR(gm().PiggyBankStartDate(), engine->clock().Now().AddDays(1).ToOADate(), 1e-9);
    const double saved = gm().PiggyBankStartDate();
    // An hour passes between the launches; a date computed again would be an hour later and fail
    // the exact comparison.
    engine->clock().Advance(3600);
    gm().Launcher();
    EXPECT_EQ(gm().PiggyBankStartDate(), saved) << "a saved date is never moved by a launch";
}

}  // namespace
