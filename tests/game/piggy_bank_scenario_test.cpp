// The piggy bank in the booted game: the head-up display's button opens it with a tap, the panels show the
// level's caps, the offer marks lead to the hammer, and a break pays the contents once (also when the panel
// is closed while the hammer falls), raises the level up to 10 and starts the next day's countdown. Saved
// values out of range read within their limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "economy/piggy_bank.h"
#include "economy/ui_piggy_bank.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_manager.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/user_data.h"
#include "game_fixture.h"
#include "scenario_fixture.h"

namespace {

// The saved state a test wants to find after a launch. The defaults describe an empty level 1 bank
// whose countdown has run out. Tests name only the fields they change, and designated initializers
// must keep this declaration order.
struct BankState {
    int level = 1;
    double money = 0;
    int diamond = 0;
    int adsTaken = 0;
    bool countdownOver = true;
};

// Tests act through driver commands, as a player would with taps, and read the results from the
// panels and managers. The store lives in the temporary directory, so values written before a
// second Boot are found by the next launch.
class PiggyBankScenario : public testing::Test {
  protected:
    void Boot() {
        game_test::BootRealGame(dir, driver);
        // Longer than the three seconds of the loading page, so the display's buttons can be
        // tapped afterwards.
        Run("advance 4");
    }
    // Past the first guide, the bank holding `s`, relaunched so the countdown starts from the saved date.
    void BootWith(const BankState& s) {
        // Boots twice: the first launch completes the guide and writes the values, the second
        // reads them as saved data. Each call writes every field of the bank, so loops can call it
        // repeatedly on the same store without leftovers from the previous case.
        Boot();
        ASSERT_EQ(Run("guide complete 0"), "ok");
        GameDataManager& store = GameDataManager::Instance();
        // Written directly to the store, so levels such as 99 or -4 are saved as they are and the
        // limits are tested on reading.
        store.SetInt(UserData::PiggyBankLv, s.level);
        DataManager::Instance().SetPiggyBankMoney(s.money);
        DataManager::Instance().SetPiggyBanDiamond(s.diamond);
        store.SetInt(PiggyBank::kAdsTimesKey, s.adsTaken);
        const eng::DateTime now = driver->engine().clock().Now();
        // The saved date is the moment the countdown ends: a day back means it is over, a day
        // ahead leaves almost 24 hours.
        store.SetDouble(UserData::PiggyBankDate,
                        (s.countdownOver ? now.AddDays(-1) : now.AddDays(1)).ToOADate());
        Boot();
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    // Passes when the driver's answer starts with "ok", whatever follows. The ASSERT returns only
    // from this helper, so after a failed tap the test itself goes on.
    void Tap(const std::string& widget) { ASSERT_EQ(Run("tap-ui " + widget).rfind("ok", 0), 0u) << widget; }
    UIPiggyBank* Bank() { return UIManager::Instance().GetUI<UIPiggyBank>(); }
    // A widget of an open panel.
    eng::GameObject* Widget(const char* panel, const char* name) {
        UIBase* ui = UIManager::Instance().GetUI(panel);
        return ui ? ui->gameObject()->FindDeep(name) : nullptr;
    }
    // The fallback text turns a missing panel, widget or text component into a readable mismatch
    // instead of a null access.
    std::string TextOf(const char* panel, const char* name) {
        eng::GameObject* o = Widget(panel, name);
        return o && o->GetComponent<eng::Text>() ? o->GetComponent<eng::Text>()->text() : "<none>";
    }
    // Unlike a check of the widget's own flag, this also counts hidden parents.
    bool Shown(const char* panel, const char* name) {
        eng::GameObject* o = Widget(panel, name);
        return o && o->activeInHierarchy();
    }
    // Needs the bank to be open and a toggle on each child of AdsTimes, since neither is checked
    // here. Each toggle that is on adds 1.
    int MarksOn() {
        int on = 0;
        for (const auto& mark : Widget("UIPiggyBank", "AdsTimes")->children())
            on += mark->GetComponent<eng::Toggle>()->isOn();
        return on;
    }
    // Goes through the head-up display's button, so tests that reopen the bank close it first.
    void OpenBank() {
        Tap("Page_DataUi/btnPiggyBank");
        ASSERT_NE(Bank(), nullptr);
    }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(PiggyBankScenario, TheDisplaysButtonOpensTheBankAndItsInfoWithTaps) {
    BootWith({});
    OpenBank();
    EXPECT_EQ(TextOf("UIPiggyBank", "txtLv"), "Lv.1");
    Tap("UIPiggyBank/btnInfo");
    Run("advance 1");
    EXPECT_NE(UIManager::Instance().GetUI("UIPiggyBankInfo"), nullptr);
    Tap("UIPiggyBankInfo/btnClose");
    Run("advance 1");
    EXPECT_EQ(UIManager::Instance().GetUI("UIPiggyBankInfo"), nullptr);
    Tap("UIPiggyBank/btnClose");
    EXPECT_EQ(Bank(), nullptr);
}

TEST_F(PiggyBankScenario, EachLevelShowsItsCapsInBothPanels) {
    struct Case {
        int savedLevel;
        const char *lv, *money, *diamond;
    };
    // Each level adds 10K money and 10 diamonds to the caps, so level 3 shows 30K and 30. The last
    // two cases save levels outside 1 to 10: 99 reads as 10 and -4 as 1.
    for (const Case& c : {Case{3, "Lv.3", "30K", "30"}, Case{10, "Lv.10", "100K", "100"},
                          Case{99, "Lv.10", "100K", "100"}, Case{-4, "Lv.1", "10K", "10"}}) {
        SCOPED_TRACE(c.savedLevel);
        BootWith({.level = c.savedLevel});
        OpenBank();
        EXPECT_EQ(TextOf("UIPiggyBank", "txtLv"), c.lv);
        EXPECT_EQ(TextOf("UIPiggyBank", "txtMaxMoney"), c.money);
        EXPECT_EQ(TextOf("UIPiggyBank", "txtMaxDiamond"), c.diamond);
        Tap("UIPiggyBank/btnInfo");
        EXPECT_EQ(TextOf("UIPiggyBankInfo", "txtLv"), c.lv);
        EXPECT_EQ(TextOf("UIPiggyBankInfo", "txtMoney"), c.money);
        EXPECT_EQ(TextOf("UIPiggyBankInfo", "txtDiamond"), c.diamond);
        const std::string des = TextOf("UIPiggyBankInfo", "txtDes");
        // No "**" may be left in the description the player sees.
        EXPECT_EQ(des.find("**"), std::string::npos) << des;
        EXPECT_NE(des.find("10K"), std::string::npos) << "the caps per level: " << des;
    }
}

TEST_F(PiggyBankScenario, TheMarksFollowTheOffersTakenAndTheLastOneBringsTheHammer) {
    // One offer short of the three needed, so a single tap must turn on the last mark and swap the
    // offer button for the hammer.
    BootWith({.adsTaken = 2});
    OpenBank();
    ASSERT_EQ(Bank()->NeededAds(), 3);
    EXPECT_EQ(MarksOn(), 2);
    EXPECT_TRUE(Shown("UIPiggyBank", "btnAds"));
    EXPECT_FALSE(Shown("UIPiggyBank", "btnOpen"));
    // The mark and the buttons are checked without advancing time, so the offer has to count
    // within the tap itself.
    Tap("UIPiggyBank/btnAds");
    EXPECT_EQ(MarksOn(), 3);
    EXPECT_FALSE(Shown("UIPiggyBank", "btnAds"));
    EXPECT_TRUE(Shown("UIPiggyBank", "btnOpen"));
    EXPECT_EQ(GameDataManager::Instance().GetInt(PiggyBank::kAdsTimesKey, -1), 3);
    // Saved counts out of range read within the marks.
    for (const auto& [saved, on] : {std::pair{999, 3}, std::pair{-5, 0}}) {
        // The panel is closed and opened again so that it reads the changed count; no relaunch is
        // needed. 999 shows as 3 marks and -5 as none.
        Tap("UIPiggyBank/btnClose");
        GameDataManager::Instance().SetInt(PiggyBank::kAdsTimesKey, saved);
        OpenBank();
        EXPECT_EQ(MarksOn(), on) << saved;
    }
}

TEST_F(PiggyBankScenario, ABreakPaysTheContentsOnceRaisesTheLevelAndRestartsTheCountdown) {
    // The paid amounts are differences from the balance before the break, so the cases do not
    // depend on what the player owns after booting.
    struct Case {
        const char* name;
        BankState bank;
        bool closeDuringTheHammer;
        double paidMoney;
        int paidDiamond, newLevel;
    };
    for (const Case& c : {
             // The four cases are a plain break, a panel closed during the hammer's fall, level 10
             // staying at 10, and contents above the caps. In the last one, level 1 limits 1e9
             // money to 10000 and 5000 diamonds to 10.
             Case{"plain", {.level = 1, .money = 4523, .diamond = 7, .adsTaken = 3}, false, 4523, 7, 2},
             Case{"closed at once",
                  {.level = 1, .money = 4523, .diamond = 7, .adsTaken = 3},
                  true,
                  4523,
                  7,
                  2},
             Case{"top level",
                  {.level = 10, .money = 50000, .diamond = 60, .adsTaken = 3},
                  false,
                  50000,
                  60,
                  10},
             Case{"beyond the caps",
                  {.level = 1, .money = 1e9, .diamond = 5000, .adsTaken = 3},
                  false,
                  10000,
                  10,
                  2},
         }) {
        SCOPED_TRACE(c.name);
        BootWith(c.bank);
        DataManager& data = DataManager::Instance();
        const double money = data.Money(), diamond = data.Diamond();
        OpenBank();
        EXPECT_TRUE(Shown("UIPiggyBank", "Ready"));
        // No time passes between this tap and the next checks. They show the order of a break: the
        // marks are cleared and the countdown starts at once, while the money waits for the
        // hammer.
        Tap("UIPiggyBank/btnOpen");
        EXPECT_EQ(data.Money(), money) << "paid when the hammer has fallen";
        EXPECT_EQ(GameDataManager::Instance().GetInt(PiggyBank::kAdsTimesKey, -1), 0)
            << "marks cleared at once";
        // A day has 86400 seconds; the lower bound leaves some slack.
        EXPECT_GT(GameManager::Instance().PiggyBankOpenCd, 86000) << "a new day's countdown";
        if (c.closeDuringTheHammer) {
            // Time is not advanced on this path before the balance is checked, so the close itself
            // has to pay out the contents.
            Tap("UIPiggyBank/btnClose");
            EXPECT_EQ(Bank(), nullptr);
        } else {
            Tap("UIPiggyBank/btnOpen");  // a second tap while the hammer falls does nothing
            Run("advance 1");
            EXPECT_TRUE(Shown("UIPiggyBank", "Broken"));
        }
        EXPECT_DOUBLE_EQ(data.Money(), money + c.paidMoney);
        EXPECT_DOUBLE_EQ(data.Diamond(), diamond + c.paidDiamond);
        EXPECT_EQ(data.PiggyBankMoney(), 0);
        EXPECT_EQ(data.PiggyBanDiamond(), 0);
        EXPECT_EQ(PiggyBank::Level(), c.newLevel);
        // Gives anything left over from the hammer's fall time to run, so that a second payment
        // would show in the balance below.
        Run("advance 2");
        // In the closed-at-once case the bank is already gone, and a tap on its button would fail.
        if (Bank()) Tap("UIPiggyBank/btnClose");
        EXPECT_DOUBLE_EQ(data.Money(), money + c.paidMoney) << "paid once";
        OpenBank();
        EXPECT_EQ(TextOf("UIPiggyBank", "txtLv"), "Lv." + std::to_string(c.newLevel));
        EXPECT_EQ(MarksOn(), 0);
    }
}

TEST_F(PiggyBankScenario, BeforeTheCountdownEndsTheHammerIsGrayAndOnlyTips) {
    // All three offers are taken, so the countdown is the only thing that holds the hammer back.
    BootWith({.money = 300, .diamond = 2, .adsTaken = 3, .countdownOver = false});
    OpenBank();
    // Lets the open panel run a couple of frames before its countdown text and the hammer's
    // material are read.
    Run("frames 2");
    EXPECT_FALSE(Shown("UIPiggyBank", "Ready"));
    EXPECT_EQ(Widget("UIPiggyBank", "Hammer")->GetComponent<eng::Graphic>()->material, "gray_mat");
    const std::string cd = TextOf("UIPiggyBank", "txtCd");
    EXPECT_EQ(cd.substr(0, 3), "23:") << cd;
    const double money = DataManager::Instance().Money();
    // Tips are compared with this count, so any shown earlier do not matter and the tap must add
    // exactly one.
    const size_t tips = TipsManager::Instance().shownTips().size();
    Tap("UIPiggyBank/btnOpen");
    // As long as the break test gives the hammer to fall, so a payment started by this tap would
    // be visible in the checks below.
    Run("advance 1");
    ASSERT_EQ(TipsManager::Instance().shownTips().size(), tips + 1);
    EXPECT_EQ(DataManager::Instance().Money(), money);
    // A refused tap leaves the contents in the bank and, as the next check shows, keeps the three
    // offers already taken.
    EXPECT_EQ(DataManager::Instance().PiggyBankMoney(), 300);
    EXPECT_EQ(GameDataManager::Instance().GetInt(PiggyBank::kAdsTimesKey, -1), 3);
}

}  // namespace
