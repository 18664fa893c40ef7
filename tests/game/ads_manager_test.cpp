/*
 * Drives the rewarded-offer logic on a clock set by hand: daily counters, timed boosts, double
 * income, the offline checkpoint and once-only events. The fixture starts an engine at a fixed
 * morning; a test then writes state through AdsManager's setters or straight into the key-value
 * store, moves time, and reads the outcome from getters, the store, events or the log ring. Moving
 * only the clock lets a deadline pass unnoticed until a frame or a call to InitAds looks at it,
 * while advancing the engine also gives per-frame checks their chance to run. Writing to the store
 * directly bypasses the setters' clamping, which is how damaged saves are imitated.
 */
#include "offers/ads_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/tips_manager.h"
#include "offers/sdk_manager.h"

namespace {
class AdsManagerTest : public testing::Test {
  protected:
    AdsManagerTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
        // The literal store keys ending in 2026/12/27 depend on this date, and starting at 10:00
        // lets tests advance by minutes without crossing midnight into another day's key.
        engine.clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
    }
    GameDataManager& store() { return GameEntry::GameData(); }
    eng::Engine engine;
};
}  // namespace

TEST_F(AdsManagerTest, DailyLimitedOfferRefusesWhenTodaysCounterIsEmpty) {
    struct Case {
        int left;  // -1: nothing stored today (reads as the cap)
        bool granted;
        int leftAfter;
    };
    // With the cap at 40, a day with nothing stored reads 40, so one granted offer leaves 39. The
    // refused case must stay at 0 and not fall to -1.
    const Case cases[] = {{0, false, 0}, {3, true, 2}, {-1, true, 39}};
    for (const Case& c : cases) {
        AdsManager& ads = AdsManager::Instance();
        const DailyAdsCounter& counter = AdsManager::MoneyAds;
        // The case before has left a number under today's key, so the "nothing stored" case has to
        // delete it; otherwise it would read 2 instead of the cap.
        if (c.left >= 0)
            counter.Set(c.left);
        else if (store().HasKey(counter.Key()))
            store().DeleteKey(counter.Key());
        const int offersBefore = GameEntry::Data().RewardAdsTimes();
        const size_t tipsBefore = TipsManager::Instance().shownTips().size();
        int grants = 0;

        // The grant callback runs inside this call, so its count can be checked right after
        // without running a frame.
        EXPECT_EQ(ads.ShowLimitedRewardAds(AdsType::JL_FreeCash, counter, [&] { ++grants; }), c.granted);
        EXPECT_EQ(grants, c.granted ? 1 : 0);
        EXPECT_EQ(ads.MoneyAdsTimes(), c.leftAfter);
        EXPECT_EQ(GameEntry::Data().RewardAdsTimes(), offersBefore + (c.granted ? 1 : 0));
        const auto& tips = TipsManager::Instance().shownTips();
        if (c.granted) {
            EXPECT_EQ(tips.size(), tipsBefore);
        } else {
            // Fatal on purpose: back() on an empty list would be undefined if no tip had been
            // shown.
            ASSERT_EQ(tips.size(), tipsBefore + 1);
            EXPECT_EQ(tips.back(), "剩余广告次数不足");
        }
    }
}

TEST_F(AdsManagerTest, CountersAreFullAgainOnANewLocalDate) {
    AdsManager& ads = AdsManager::Instance();
    // The key is the prefix followed by the local date, so using up the 27th says nothing about
    // the 28th. One second past midnight the new key holds nothing and the getter falls back to
    // the cap; no reset step runs.
    ads.SetDiamondAdsTimes(0);
    EXPECT_EQ(store().GetInt("DiamondAdsTimes2026/12/27", -1), 0);
    engine.clock().Set(eng::DateTime::FromParts(2026, 12, 28, 0, 0, 1));
    EXPECT_EQ(ads.DiamondAdsTimes(), ads.MaxDiamondAdsTimes);
}

TEST_F(AdsManagerTest, RewardOfferAnswersInsideTheCallThenCounts) {
    eng::Log::ClearRing();
    // The start value tells the failures apart: -1 means the callback never ran inside the call,
    // -2 that it ran with a refusal.
    int countSeenInCallback = -1;
    GameEntry::SDK().ShowRewardAds(AdsType::JL_OffLine, [&](bool ok) {
        countSeenInCallback = ok ? GameEntry::Data().RewardAdsTimes() : -2;
    });
    // The total still reads 0 in the callback because the offer is counted after the callback
    // returns. Reward code that reads the total therefore sees the number of earlier offers.
    EXPECT_EQ(countSeenInCallback, 0);
    // An offer without a callback counts as well, which brings the total to 2.
    GameEntry::SDK().ShowRewardAds(AdsType::JL_Chest);
    EXPECT_EQ(GameEntry::Data().RewardAdsTimes(), 2);
    EXPECT_TRUE(eng::Log::Contains("请求播放激励广告<color=yellow>JL_OffLine</color>", eng::LogLevel::Info));
}

TEST_F(AdsManagerTest, OfflineCheckpointSeconds) {
    struct Case {
        double checkpointAgo;  // NaN: never saved; infinity: day number 0 (a damaged save)
        int seconds;
    };
    // Fractions are cut off, not rounded: 700.6 s gives 700. A checkpoint 120 s in the future
    // gives 0, not a negative span, and day number 0 gives 0, not the more than a century since
    // that date.
    const Case cases[] = {{NAN, 0}, {0, 0}, {700.6, 700}, {-120, 0}, {INFINITY, 0}};
    AdsManager& ads = AdsManager::Instance();
    for (const Case& c : cases) {
        // NaN compares unequal even to itself, so this case can only be picked out with isnan. The
        // key is deleted because "never saved" means no key at all.
        if (std::isnan(c.checkpointAgo)) {
            if (store().HasKey("OfflineIcomeLastTime")) store().DeleteKey("OfflineIcomeLastTime");
        } else if (std::isinf(c.checkpointAgo)) {
            ads.SetOfflineIcomeLastTime(0);
        } else {
            ads.SetOfflineIcomeLastTime(engine.clock().Now().AddSeconds(-c.checkpointAgo).ToOADate());
        }
        EXPECT_EQ(ads.GetSubSeconds(), c.seconds) << c.checkpointAgo;
    }
    // Stores the present moment as the checkpoint, so a clock advance of 600 s reads back as
    // exactly 600.
    ads.SetBegainLeftTime();
    engine.clock().Advance(600);
    EXPECT_EQ(ads.GetSubSeconds(), 600);
}

TEST_F(AdsManagerTest, InitAdsDoesNothingBeforeTheFirstGuide) {
    AdsManager& ads = AdsManager::Instance();
    int shown = 0;
    GameEntry::Event().Register(EventID::AdsShowFreeCashButton,
                                EventHandler(&shown, 1, [&](int, const EventParams&) { ++shown; }));
    ads.InitAds();
    // 61 s is longer than both waits checked below, the button's and the checkpoint's, so silence
    // here means InitAds started no timer at all.
    engine.Advance(61);
    EXPECT_EQ(shown, 0);
    store().SetInt("GuideID新手引导", 1);
    ads.InitAds();
    // After 41 s the button has been announced but the 60 s checkpoint is not yet due; 20 s more
    // bring the total to 61 and the key appears. The key's absence at 41 s also shows that the
    // first, refused InitAds wrote nothing.
    engine.Advance(41);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(store().HasKey("OfflineIcomeLastTime"));
    engine.Advance(20);
    EXPECT_TRUE(store().HasKey("OfflineIcomeLastTime")) << "the 60 s checkpoint is written";
}

TEST_F(AdsManagerTest, ExpiredBoostFoundAtLaunchIsClearedSilently) {
    AdsManager& ads = AdsManager::Instance();
    store().SetInt("GuideID新手引导", 1);
    ads.AdsSetTruckSpeedBegain();
    engine.clock().Advance(600);  // longer than the 300 s boost
    std::vector<int> speedUps;
    GameEntry::Event().Register(EventID::AdsTruckSpeedUp,
                                EventHandler(&speedUps, 1, [&](int, const EventParams& p) {
                                    const auto* args = EventArgs<EventID::AdsTruckSpeedUp>(p);
                                    // A payload that is not of the expected type is recorded as
                                    // -1, so it fails the comparisons instead of crashing on a
                                    // null pointer.
                                    speedUps.push_back(args ? args->times : -1);
                                }));
    ads.InitAds();
    EXPECT_FALSE(ads.BoolInBoostTruck());
    EXPECT_EQ(ads.BegainTruckSpeedDate(), 0);
    EXPECT_TRUE(speedUps.empty());

    // Starting a boost sends no event by itself. The single 2 comes from InitAds, which finds the
    // boost still running and announces it again; an expired one is only cleared.
    ads.AdsSetTruckSpeedBegain();
    ads.InitAds();
    ASSERT_EQ(speedUps, std::vector<int>{2});
    // Only the clock moves here, so the boost is past its 300 s but still flagged until the next
    // frame checks it and sends 0.
    engine.clock().Advance(301);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(speedUps.back(), 0) << "the running boost ends in the frame after it runs out";
}

TEST_F(AdsManagerTest, OnceEventsAreSentOncePerLevel) {
    eng::Log::ClearRing();
    SDKManager& sdk = GameEntry::SDK();
    // The sent mark is kept per event name and value: "Level_start" with "3" is stored as
    // eventID_Level_start3. The repeated 3 is dropped and the 4 goes out, which gives two log
    // lines.
    sdk.SendOnceEvent("Level_start", {{"Lv", "3"}});
    sdk.SendOnceEvent("Level_start", {{"Lv", "3"}});
    sdk.SendOnceEvent("Level_start", {{"Lv", "4"}});
    size_t lines = 0;
    for (const auto& e : eng::Log::Ring())
        if (e.message.rfind("上报埋点:Level_start", 0) == 0) ++lines;
    EXPECT_EQ(lines, 2u);
    EXPECT_TRUE(store().GetBool("eventID_Level_start3"));
    EXPECT_TRUE(eng::Log::Contains("上报埋点:Level_start\nLv****3", eng::LogLevel::Info));
}

namespace {
// Records the payloads of one boost event.
struct BoostEvents {
    // Registers with itself as owner and captures this in the handler, so the recorder must stay
    // at one address and unregister before it dies. Both boost events carry the same payload type,
    // which lets one handler serve either.
    explicit BoostEvents(EventID id) {
        GameEntry::Event().Register(id, EventHandler(this, int(id), [this, id](int, const EventParams& p) {
                                        const AdsBoostPayload* args =
                                            id == EventID::AdsTruckSpeedUp
                                                ? EventArgs<EventID::AdsTruckSpeedUp>(p)
                                                : EventArgs<EventID::AdsForForkliftSpeedUp>(p);
                                        sent.push_back(args ? args->times : -1);
                                    }));
    }
    // Without this the event manager would keep a handler that writes into a destroyed vector;
    // recorders made inside a loop depend on it.
    ~BoostEvents() { GameEntry::Event().UnRegisterOwner(this); }
    std::vector<int> sent;
};
}  // namespace

TEST_F(AdsManagerTest, CountersRollOverAtLocalMidnightAndNeverLeaveZeroToCap) {
    AdsManager& ads = AdsManager::Instance();
    struct Case {
        const char* what;
        int write;                      // through the setter
        int stored;                     // written straight into the store after it (INT_MIN: nothing)
        int hour, minute, second, day;  // when it is read
        int reads;
    };
    const Case cases[] = {
        {"the last second of the day still reads today's key", 0, INT_MIN, 23, 59, 59, 27, 0},
        {"midnight starts the day full", 0, INT_MIN, 0, 0, 0, 28, 40},
        {"a write below 0 stores 0", -5, INT_MIN, 10, 0, 0, 27, 0},
        {"a write above the cap stores the cap", 99, INT_MIN, 10, 0, 0, 27, 40},
        {"a damaged negative count reads 0", 3, -7, 10, 0, 0, 27, 0},
        {"a damaged huge count reads the cap", 3, 1 << 30, 10, 0, 0, 27, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to noon on the 27th before each write, since the setter stores under whatever date
        // the clock shows and the case before may have left it on the 28th.
        engine.clock().Set(eng::DateTime::FromParts(2026, 12, 27, 12, 0, 0));
        ads.SetMoneyAdsTimes(c.write);
        // Goes round the setter, which would clamp the number. -7 must then read 0 and 1 << 30
        // must read 40, so the getter has to clamp too.
        if (c.stored != INT_MIN) store().SetInt("MoneyAdsTimes2026/12/27", c.stored);
        engine.clock().Set(eng::DateTime::FromParts(2026, 12, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(ads.MoneyAdsTimes(), c.reads);
    }
    // A full day away and back: yesterday's key is still there and still read on its own date.
    engine.clock().Set(eng::DateTime::FromParts(2026, 12, 27, 12, 0, 0));
    ads.SetMoneyAdsTimes(1);
    engine.clock().Set(eng::DateTime::FromParts(2026, 12, 28, 12, 0, 0));
    ads.SetMoneyAdsTimes(0);
    EXPECT_EQ(store().GetInt("MoneyAdsTimes2026/12/27", -1), 1);
    EXPECT_EQ(store().GetInt("MoneyAdsTimes2026/12/28", -1), 0);
}

TEST_F(AdsManagerTest, EveryDailyOfferHasItsKeyAndCap) {
    AdsManager& ads = AdsManager::Instance();
    struct Case {
        const char* prefix;
        int cap;
        // Member pointers let one loop check each offer's getter and setter against its own key
        // prefix. A pair wired to another offer's counter would leave the expected key missing,
        // and it would read -1.
        int (AdsManager::*get)() const;
        void (AdsManager::*set)(int) const;
        int max;
    };
    const Case cases[] = {
        {"ChacheAdsTimes", 10, &AdsManager::ChacheAdsTimes, &AdsManager::SetChacheAdsTimes,
         ads.MaxChacheAdsTimes},
        {"YunshucheAdsTimes", 10, &AdsManager::YunshucheAdsTimes, &AdsManager::SetYunshucheAdsTimes,
         ads.MaxYunshucheAdsTimes},
        {"ResearchAdsTimes", 10, &AdsManager::ResearchAdsTimes, &AdsManager::SetResearchAdsTimes,
         ads.MaxResearchAdsTimes},
        {"MoneyAdsTimes", 40, &AdsManager::MoneyAdsTimes, &AdsManager::SetMoneyAdsTimes,
         ads.MaxMoneyAdsTimes},
        {"DoubleIncomeAdsTimes", 6, &AdsManager::DoubleIncomeAdsTimes, &AdsManager::SetDoubleIncomeAdsTimes,
         ads.MaxDoubleIncomeAdsTimes},
        {"DiamondAdsTimes", 10, &AdsManager::DiamondAdsTimes, &AdsManager::SetDiamondAdsTimes,
         ads.MaxDiamondAdsTimes},
        {"NewOrderAdsTimes", 10, &AdsManager::NewOrderAdsTimes, &AdsManager::SetNewOrderAdsTimes,
         ads.MaxNewOrderAdsTimes},
        {"DoubleOrderAdsTimes", 10, &AdsManager::DoubleOrderAdsTimes, &AdsManager::SetDoubleOrderAdsTimes,
         ads.MaxDoubleOrderAdsTimes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(c.max, c.cap);
        EXPECT_EQ((ads.*c.get)(), c.cap) << "nothing stored reads the cap";
        (ads.*c.set)(c.cap - 1);
        // One below the cap differs from the unset value, so the write is visible: double income,
        // with cap 6, must hold 5 under DoubleIncomeAdsTimes2026/12/27.
        EXPECT_EQ(store().GetInt(std::string(c.prefix) + "2026/12/27", -1), c.cap - 1);
    }
}

// A boost's stored start, as a damaged or foreign save may hold it. Lengths are 300 s without research.
TEST_F(AdsManagerTest, ABoostStartFromADamagedSaveEndsItInsteadOfRunningForever) {
    AdsManager& ads = AdsManager::Instance();
    store().SetInt("GuideID新手引导", 1);
    struct Case {
        const char* what;
        const char* stored;  // the text under "AdsStarTruckSpeedTime"
        bool running;
        double left;  // when running
    };
    auto dayNumber = [&](double secondsAhead) {
        char text[40];
        // Seventeen significant digits bring a double back unchanged. Day numbers count in days,
        // so a shorter text could shift the start by more than the 0.01 s tolerated below.
        std::snprintf(text, sizeof text, "%.17g", engine.clock().Now().AddSeconds(secondsAhead).ToOADate());
        return std::string(text);
    };
    // The cases keep only c_str() pointers, so these strings must be named variables that outlive
    // the loop.
    const std::string now = dayNumber(0), hourAhead = dayNumber(3600), twoDaysAhead = dayNumber(2 * 86400);
    const Case cases[] = {
        {"a start of 0", "0", false, 0},
        {"text that is no number", "soon", false, 0},
        {"a number past the calendar", "1e300", false, 0},
        {"a start in the year 9000", "2600000", false, 0},
        {"a start two days ahead", twoDaysAhead.c_str(), false, 0},
        {"a clock set back an hour lengthens the boost by that hour", hourAhead.c_str(), true, 3900},
        {"a boost started now", now.c_str(), true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so its list starts empty and its handler is gone before the
        // next InitAds.
        BoostEvents speedUps(EventID::AdsTruckSpeedUp);
        store().SetInt("BoolInBoostTruck", 1);
        GameEntry::GameData().SetString("AdsStarTruckSpeedTime", c.stored);
        ads.InitAds();
        EXPECT_EQ(ads.BoolInBoostTruck(), c.running);
        if (c.running) {
            EXPECT_NEAR(ads.TruckUseRemainTimer(), c.left, 0.01);
            EXPECT_EQ(speedUps.sent, std::vector<int>{2});
        } else {
            EXPECT_EQ(ads.BegainTruckSpeedDate(), 0);
            EXPECT_TRUE(speedUps.sent.empty()) << "cleared silently";
            EXPECT_LE(ads.TruckUseRemainTimer(), 0);
        }
        // The fill stays within 0 and 1 even when the time left exceeds the boost's length: 3900 s
        // left of 300 s would otherwise give 13.
        EXPECT_GE(ads.TruckRemainFill(), 0.0);
        EXPECT_LE(ads.TruckRemainFill(), 1.0);
    }
}

TEST_F(AdsManagerTest, DoubleIncomeBanksEachOfferOnWhatIsLeftUpToHalfAnHour) {
    AdsManager& ads = AdsManager::Instance();
    EXPECT_EQ(ads.DoubleIncomeFill(), 0) << "nothing banked: no division by zero";
    // The page's first offer: start now, flag set, then bank.
    ads.SetDoubleBegain();
    ads.SetIsDouble(true);
    EXPECT_EQ(ads.DoubleIncomeFill(), 0) << "running with an empty bank";
    // Each offer adds 600 s to what is left, and 50 s pass between offers: 550 + 600 = 1150, 1100
    // + 600 = 1700, then 1650 + 600 = 2250, which is cut to 1800. The fill is full after each one
    // because it is measured against the newly banked total.
    const int expected[] = {600, 1150, 1700, 1800};
    for (int banked : expected) {
        ads.AddCurDoubleTime();
        EXPECT_EQ(ads.DoubleRemainingTime(), banked);
        EXPECT_DOUBLE_EQ(ads.DoubleIncomeFill(), 1.0);
        engine.clock().Advance(50);
    }
    // A start date lost from the save must not swallow the next offer.
    ads.SetBegainDoubleDate(0);
    ads.AddCurDoubleTime();
    EXPECT_EQ(ads.DoubleRemainingTime(), 600);
    // A damaged bank reads within the cap plus a day of clock set-back.
    store().SetInt("AdsCurDoubleTime", 1 << 30);
    EXPECT_LE(ads.AdsDoubleCurTime(), AdsManager::kMaxDoubleSeconds + int(AdsManager::kClockSetBackLimit));
    store().SetInt("AdsCurDoubleTime", -50);
    EXPECT_EQ(ads.AdsDoubleCurTime(), 0);
}

TEST_F(AdsManagerTest, DoubleIncomeLeftAtLaunchKeepsItsTimeThroughBothInitRuns) {
    AdsManager& ads = AdsManager::Instance();
    store().SetInt("GuideID新手引导", 1);
    ads.SetIsDouble(true);
    ads.SetAdsDoubleCurTime(600);
    // 600 s banked and 100 s used leave 500; three seconds later 497. A run that banked the
    // remainder without also moving the start would subtract the 100 s twice.
    ads.SetBegainDoubleDate(engine.clock().Now().AddSeconds(-100).ToOADate());
    ads.InitAds();
    engine.clock().Advance(3);
    ads.InitAds();
    EXPECT_TRUE(ads.IsDouble());
    EXPECT_EQ(ads.DoubleRemainingTime(), 497);
    EXPECT_EQ(ads.AdsDoubleCurTime(), 497) << "re-banked at the second run";
}

// Boosts run on the wall clock: with game time standing still (a tutorial pointing step) a boost still ends
// on time, in the first frame after it runs out.
TEST_F(AdsManagerTest, BoostsAndDoubleIncomeEndOnTheWallClockWhileGameTimeStands) {
    AdsManager& ads = AdsManager::Instance();
    store().SetInt("GuideID新手引导", 1);
    BoostEvents trucks(EventID::AdsTruckSpeedUp);
    BoostEvents forklifts(EventID::AdsForForkliftSpeedUp);
    // Counted from here, the truck boost ends at 300 s, the forklift boost, started at 100 s, at
    // 400 s, and double income at 700 s. The advances below stop at 299, 300.5, 400.5, 699.5 and
    // 701 s, just before or after those ends.
    ads.AdsSetTruckSpeedBegain();
    engine.clock().Advance(100);
    ads.AdsSetForkSpeedBegain();
    ads.SetDoubleBegain();
    ads.SetIsDouble(true);
    ads.AddCurDoubleTime();  // 600 s
    engine.time().SetTimeScale(0);

    engine.Advance(199, 0.5);  // the truck boost has 1 s left
    EXPECT_TRUE(ads.BoolInBoostTruck());
    EXPECT_TRUE(trucks.sent.empty());
    engine.Advance(1.5, 0.5);
    EXPECT_FALSE(ads.BoolInBoostTruck());
    EXPECT_EQ(trucks.sent, std::vector<int>{0});
    EXPECT_TRUE(ads.BoolInBoostForklift());

    engine.Advance(100, 0.5);
    EXPECT_EQ(forklifts.sent, std::vector<int>{0});
    EXPECT_TRUE(ads.IsDouble());
    engine.Advance(299, 0.5);
    EXPECT_TRUE(ads.IsDouble());
    engine.Advance(1.5, 0.5);
    EXPECT_FALSE(ads.IsDouble());
    EXPECT_EQ(ads.AdsDoubleCurTime(), 0);
    EXPECT_EQ(ads.BegainDoubleDate(), 0);
}

TEST_F(AdsManagerTest, TheOfflinePageIsDueOnFocusOnlyAfterLoadingTheGuideAndTenMinutesAway) {
    AdsManager& ads = AdsManager::Instance();
    struct Case {
        bool overLoading, guideDone;
        double away;  // seconds since the checkpoint; negative: the clock was set back
        bool due;
    };
    // 599 and 600 fix the threshold as inclusive. The rows with 3600 s are long enough away, so
    // only the missing loading or guide flag can hold the page back.
    const Case cases[] = {
        {true, true, 599, false},   {true, true, 600, true},    {false, true, 3600, false},
        {true, false, 3600, false}, {true, true, -3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        ads.IsOverLoading = c.overLoading;
        store().SetInt("GuideID新手引导", c.guideDone ? 1 : 0);
        ads.SetOfflineIcomeLastTime(engine.clock().Now().AddSeconds(-c.away).ToOADate());
        EXPECT_EQ(ads.ShouldShowOfflineIncome(), c.due);
    }
}
