/*
 * Checks how the reward manager moves a seven-day cycle of daily rewards on at midnight, and how
 * it picks an online reward by a stored loop count. State passes through the key-value store: a
 * test writes keys such as CurDay and DateNowHasGet, lets the manager start or the clock run, then
 * reads both the manager and the store. Where a test prepares a saved day, the keys must be
 * written before the first RewardManager::Instance(), because the manager starts from them.
 */
#include "economy/reward_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"

namespace {
class RewardManagerTest : public testing::Test {
  protected:
    RewardManagerTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
        // Two seconds before midnight, so a short Advance crosses into the next day. RewardManager
        // is left for each test to start, after it has prepared the store.
        engine.clock().Set(eng::DateTime::FromParts(2026, 12, 27, 23, 59, 58));
        GameEntry::Event().Register(
            EventID::RefreshDailyItem,
            EventHandler(this, 1, [this](int, const EventParams&) { ++dailyRefreshes; }));
    }
    GameDataManager& store() { return GameEntry::GameData(); }
    eng::Engine engine;
    int dailyRefreshes = 0;
};
}  // namespace

TEST_F(RewardManagerTest, FirstStartWritesTheDayWithoutRollingOver) {
    RewardManager& reward = RewardManager::Instance();
    EXPECT_TRUE(store().HasKey("DateNow"));
    EXPECT_EQ(reward.CurDayID(), 1);
    EXPECT_EQ(store().GetInt("DayLoop", 0), 0);
    EXPECT_EQ(dailyRefreshes, 0);
}

TEST_F(RewardManagerTest, RollsOverInTheFirstFrameAfterLocalMidnight) {
    struct Case {
        bool claimed;
        int day;
        int dayAfter;
        int loopAfter;
    };
    // A claimed day moves the cycle on (day 7 starts the next cycle); an unclaimed one pauses it.
    const Case cases[] = {{true, 3, 4, 0}, {false, 4, 4, 0}, {true, 7, 1, 1}};
    for (const Case& c : cases) {
        // Each case gets its own engine and store, so the manager starts from that case's keys and
        // not from the state the last one left.
        eng::Engine fresh;
        fresh.Module<eng::Platform>();
        GameManager::Instance();
        fresh.clock().Set(eng::DateTime::FromParts(2026, 12, 27, 23, 59, 58));
        GameDataManager& s = GameEntry::GameData();
        // The stored day is today, so starting the manager does not roll over yet.
        s.SetDateTime("DateNow", fresh.clock().Now());
        s.SetInt("CurDay", c.day);
        s.SetBool("DateNowHasGet", c.claimed);
        s.SetBool("daily_" + std::to_string(c.day), c.claimed);
        s.SetInt("OnlineTimes", 500);
        s.SetBool("online_1", true);
        RewardManager& reward = RewardManager::Instance();

        fresh.Advance(1.5);  // 23:59:59.5: the countdown is over but the date has not changed
        EXPECT_EQ(reward.CurDayID(), c.day);
        EXPECT_EQ(reward.HasGetDailyReward, c.claimed);

        fresh.Advance(1.0);  // past midnight
        EXPECT_EQ(reward.CurDayID(), c.dayAfter) << "day " << c.day;
        EXPECT_EQ(s.GetInt("DayLoop", 0), c.loopAfter);
        EXPECT_FALSE(reward.HasGetDailyReward);
        EXPECT_FALSE(s.GetBool("DateNowHasGet"));
        EXPECT_FALSE(s.HasKey("online_1"));
        // The online rewards restart whether or not the daily one was claimed: all three cases
        // expect the same values here.
        EXPECT_EQ(s.GetInt("CurOnline", 0), 1);
        EXPECT_EQ(s.GetInt("OnlineLoop", 0), 1);
        EXPECT_EQ(reward.OnlineSecond, 0);
        EXPECT_EQ(reward.Today.ShortDateKey(), "2026/12/28");
        if (c.day == 7) {
            EXPECT_FALSE(s.HasKey("daily_7"));
        }
    }
}

TEST_F(RewardManagerTest, ReturningDaysLaterMovesOneDayOnly) {
    store().SetDateTime("DateNow", engine.clock().Now());
    store().SetInt("CurDay", 3);
    store().SetBool("DateNowHasGet", true);
    // Moves only the clock and runs no frame, so the roll-over below happens as the manager
    // starts: day 3 becomes 4, not 5, with a single refresh event.
    engine.clock().Advance(2 * 86400.0);
    RewardManager& reward = RewardManager::Instance();
    EXPECT_EQ(reward.CurDayID(), 4);
    EXPECT_EQ(dailyRefreshes, 1);
}

TEST_F(RewardManagerTest, LoopCountPastTheEntriesWrapsToEntryOne) {
    OnlineRewardData data;
    data.RewardDatas = {{"a", 2, 10}, {"b", 2, 20}, {"c", 2, 30}};
    const RewardManager& reward = RewardManager::Instance();
    struct Case {
        int loop;
        int num;
        int storedLoop;
    };
    // Loops 0 to 2 index the three entries directly. Loop 3 is past the end, so it yields entry 1
    // (20) and 1 is written back to the store; -1 yields entry 0 and stays stored as it is.
    const Case cases[] = {{0, 10, 0}, {2, 30, 2}, {3, 20, 1}, {-1, 10, -1}};
    for (const Case& c : cases) {
        store().SetInt("OnlineLoop", c.loop);
        EXPECT_EQ(reward.GetOnlineRewardData(data).RewardNum, c.num) << "loop " << c.loop;
        // The fallback 99 matches no expected value, so a missing key would show up.
        EXPECT_EQ(store().GetInt("OnlineLoop", 99), c.storedLoop);
    }
}
