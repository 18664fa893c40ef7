// The head-up display's credit and fly-in: the wallet changes before the send returns, the counter text only
// when the last icon of that reward has gone back to its pool; unknown kinds change nothing.
#include "interface/page_data_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_boot.h"
#include "framework/pool_manager.h"
#include "framework/pool_obj.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "game_fixture.h"

namespace {

// Sends rewards through DataManager and compares three things that change at different times: the
// wallet, the icons out of their pools and the counter text. The wallet is read straight after the
// send, before a frame has run, while the text is expected to wait until flyingRewards falls to
// zero. The fixture counts RefreshDataUI events in refreshes, so the tests can tell one refresh
// per reward from one per icon.
class PageDataUiTest : public testing::Test {
  protected:
    PageDataUiTest() {
        // Set before the boot, so that whatever the boot reads from the clock is the same on each
        // run.
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        const GameBootResult boot = BootGame(*engine, options);
        EXPECT_TRUE(boot.ok) << boot.error;
        engine->Advance(0.1);
        hud = UIManager::Instance().GetUI<Page_DataUi>();
        // A fixed seed makes the display's random choices repeat from run to run. The display may
        // be null here; the tests assert it before they use it.
        if (hud) hud->SeedRandom(7);
        EventManager::Instance().Register(
            EventID::RefreshDataUI, EventHandler(this, 1, [this](int, const EventParams&) { ++refreshes; }));
    }
    // The handler captures this fixture, so it has to leave the event manager before the fixture
    // is gone. The destructor body runs before the members are destroyed, so the engine still
    // exists at this point.
    ~PageDataUiTest() override { EventManager::Instance().UnRegisterOwner(this); }

    // A reward through its door, which credits and sends AddDiaOrMonVfx to the head-up display.
    void Send(int kind, double amount) { DataManager::Instance().CreditReward(CurrencyType(kind), amount); }
    // Icons of that pool out of their pool now.
    int IconsOut(const std::string& pool) {
        // An icon back in its pool is inactive and drops out of the count; the pool name keeps the
        // icons of other rewards out of it.
        int n = 0;
        for (const PoolObj* o : engine->FindObjectsOfType<PoolObj>(false))
            if (o->PoolName == pool && o->gameObject()->activeInHierarchy()) ++n;
        return n;
    }

    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    Page_DataUi* hud = nullptr;
    int refreshes = 0;
};

TEST_F(PageDataUiTest, MoneyIsCreditedAtOnceAndItsTextChangesWhenTheLastIconArrives) {
    ASSERT_NE(hud, nullptr);
    DataManager& data = DataManager::Instance();
    const double before = data.Money();
    const std::string oldText = hud->moneyText()->text();
    Send(int(CurrencyType::Money), 100);
    EXPECT_EQ(data.Money(), before + 100) << "credited inside the send";
    EXPECT_EQ(IconsOut("TX_Pr_cpD"), Page_DataUi::kIconCount);
    EXPECT_EQ(AudioManager::Instance().playedSounds().back(), "YX_TaskCompleted");

    int frames = 0;
    // The text is checked before each frame, so the frame that lands the last icon ends the loop
    // without a check. The limit of 600 frames, 10 seconds of game time, turns a fly-in that hangs
    // into a failed assertion instead of an endless test.
    while (hud->flyingRewards() > 0 && frames < 600) {
        EXPECT_EQ(hud->moneyText()->text(), oldText) << "the text moved before the last icon arrived";
        engine->Frame(1.0 / 60);
        ++frames;
    }
    ASSERT_EQ(hud->flyingRewards(), 0) << "the fly-in never ended";
    EXPECT_EQ(IconsOut("TX_Pr_cpD"), 0) << "every icon went back to its pool";
    EXPECT_EQ(refreshes, 1);
    EXPECT_NE(hud->moneyText()->text(), oldText);
    EXPECT_EQ(hud->moneyText()->text(), UtilExtension::double2String(before + 100));
}

// The money, diamond and rpoint fields are expected changes, not balances. They stand apart from
// amount because the two can differ: 7.99 research points must add 7.
struct CreditCase {
    int kind;
    double amount;
    double money, diamond;
    int rpoint;
    const char* pool;  // nullptr: no icons
};

TEST_F(PageDataUiTest, EachKindCreditsItsOwnCounterAndFliesItsOwnIcons) {
    ASSERT_NE(hud, nullptr);
    const CreditCase cases[] = {
        {int(CurrencyType::Diamond), 5, 0, 5, 0, "TX_Pr_diamond"},
        {int(CurrencyType::ResearchPoint), 7.99, 0, 0, 7, "TX_Pr_dp01"},  // the fraction is cut off
        {4, 100, 0, 0, 0, nullptr},                                       // unknown kind: nothing at all
    };
    DataManager& data = DataManager::Instance();
    for (const CreditCase& c : cases) {
        // Taken anew for each case, since the cases share one game and earlier credits stay in the
        // wallet.
        const double money = data.Money(), diamond = data.Diamond();
        const int rpoint = data.RPoint();
        const size_t sounds = AudioManager::Instance().playedSounds().size();
        Send(c.kind, c.amount);
        EXPECT_EQ(data.Money() - money, c.money) << "kind " << c.kind;
        EXPECT_EQ(data.Diamond() - diamond, c.diamond) << "kind " << c.kind;
        EXPECT_EQ(data.RPoint() - rpoint, c.rpoint) << "kind " << c.kind;
        if (!c.pool) {
            EXPECT_EQ(hud->flyingRewards(), 0);
            EXPECT_EQ(AudioManager::Instance().playedSounds().size(), sounds)
                << "no sound for an unknown kind";
            continue;
        }
        EXPECT_EQ(IconsOut(c.pool), Page_DataUi::kIconCount) << c.pool;
        // Long enough for the icons to land, so the next case starts with no reward in flight.
        engine->Advance(3);
        EXPECT_EQ(IconsOut(c.pool), 0) << c.pool;
        EXPECT_EQ(AudioManager::Instance().playedSounds().back(), "YX_Diamond") << c.pool;
    }
}

TEST_F(PageDataUiTest, TwoRewardsInOneFrameFlySideBySideAndRefreshTwice) {
    ASSERT_NE(hud, nullptr);
    const double diamonds = DataManager::Instance().Diamond();
    Send(int(CurrencyType::Diamond), 3);
    Send(int(CurrencyType::Diamond), 4);
    EXPECT_EQ(DataManager::Instance().Diamond(), diamonds + 7);
    // No frame runs between the two sends, so both sets of icons are out together. The next check
    // counts rewards, not icons, and expects 2.
    EXPECT_EQ(IconsOut("TX_Pr_diamond"), 2 * Page_DataUi::kIconCount);
    EXPECT_EQ(hud->flyingRewards(), 2);
    engine->Advance(3);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(hud->diamondText()->text(), UtilExtension::double2String(diamonds + 7));
}

TEST_F(PageDataUiTest, DiamondFlyInIgnoresTheTimeScale) {
    ASSERT_NE(hud, nullptr);
    engine->time().SetTimeScale(0);
    // The loop below gives the fly-in 100 frames of 1/60 s, about 1.67 s. If it followed the
    // scaled time, it would stand still and the count would stay at 1.
    Send(int(CurrencyType::Diamond), 1);
    // 8 launches 0.03 s apart, then 0.5 s burst and 0.8 s flight: done in under 1.6 s of real time.
    for (int i = 0; i < 100 && hud->flyingRewards() > 0; ++i) engine->Frame(1.0 / 60);
    EXPECT_EQ(hud->flyingRewards(), 0) << "a paused game still finishes the diamond fly-in";
    engine->time().SetTimeScale(1);
}

TEST_F(PageDataUiTest, ASpendDuringAFlyInRedrawsEveryCounterWithTheCreditedValues) {
    ASSERT_NE(hud, nullptr);
    DataManager& data = DataManager::Instance();
    Send(int(CurrencyType::Diamond), 9);
    // Read after the send, so the 9 diamonds are already included although their icons are still
    // flying.
    const double diamonds = data.Diamond();
    // Spending redraws all counters at once, so the diamond text shows its new value early,
    // without waiting for the icons.
    data.UseMoney(1);
    EXPECT_EQ(hud->diamondText()->text(), UtilExtension::double2String(diamonds));
    EXPECT_EQ(hud->moneyText()->text(), UtilExtension::double2String(data.Money()));
}

}  // namespace
