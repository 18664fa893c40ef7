#include "offers/ads_manager.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {{0, false, 0}, {3, true, 2}, {-1, true, 39}};
    for (const Case& c : cases) {
        AdsManager& ads = AdsManager::Instance();
        const DailyAdsCounter& counter = AdsManager::MoneyAds;
        if (c.left >= 0)
            counter.Set(c.left);
        else if (store().HasKey(counter.Key()))
            store().DeleteKey(counter.Key());
        const int offersBefore = GameEntry::Data().RewardAdsTimes();
        const size_t tipsBefore = TipsManager::Instance().shownTips().size();
        int grants = 0;

        EXPECT_EQ(ads.ShowLimitedRewardAds(AdsType::JL_FreeCash, counter, [&] { ++grants; }), c.granted);
        EXPECT_EQ(grants, c.granted ? 1 : 0);
        EXPECT_EQ(ads.MoneyAdsTimes(), c.leftAfter);
        EXPECT_EQ(GameEntry::Data().RewardAdsTimes(), offersBefore + (c.granted ? 1 : 0));
        const auto& tips = TipsManager::Instance().shownTips();
        if (c.granted) {
            EXPECT_EQ(tips.size(), tipsBefore);
        } else {
            ASSERT_EQ(tips.size(), tipsBefore + 1);
            EXPECT_EQ(tips.back(), "剩余广告次数不足");
        }
    }
}

TEST_F(AdsManagerTest, CountersAreFullAgainOnANewLocalDate) {
    AdsManager& ads = AdsManager::Instance();
    ads.SetDiamondAdsTimes(0);
    EXPECT_EQ(store().GetInt("DiamondAdsTimes2026/12/27", -1), 0);
    engine.clock().Set(eng::DateTime::FromParts(2026, 12, 28, 0, 0, 1));
    EXPECT_EQ(ads.DiamondAdsTimes(), ads.MaxDiamondAdsTimes);
}

TEST_F(AdsManagerTest, RewardOfferAnswersInsideTheCallThenCounts) {
    eng::Log::ClearRing();
    int countSeenInCallback = -1;
    GameEntry::SDK().ShowRewardAds(AdsType::JL_OffLine, [&](bool ok) {
        countSeenInCallback = ok ? GameEntry::Data().RewardAdsTimes() : -2;
    });
    EXPECT_EQ(countSeenInCallback, 0);
    GameEntry::SDK().ShowRewardAds(AdsType::JL_Chest);
    EXPECT_EQ(GameEntry::Data().RewardAdsTimes(), 2);
    EXPECT_TRUE(eng::Log::Contains("请求播放激励广告<color=yellow>JL_OffLine</color>", eng::LogLevel::Info));
}

TEST_F(AdsManagerTest, OfflineCheckpointSeconds) {
    struct Case {
        double checkpointAgo;  // NaN: never saved
        int seconds;
    };
    const Case cases[] = {{NAN, 0}, {0, 0}, {700.6, 700}, {-120, 120}};
    AdsManager& ads = AdsManager::Instance();
    for (const Case& c : cases) {
        if (std::isnan(c.checkpointAgo)) {
            if (store().HasKey("OfflineIcomeLastTime")) store().DeleteKey("OfflineIcomeLastTime");
        } else {
            ads.SetOfflineIcomeLastTime(engine.clock().Now().AddSeconds(-c.checkpointAgo).ToOADate());
        }
        EXPECT_EQ(ads.GetSubSeconds(), c.seconds) << c.checkpointAgo;
    }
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
    engine.Advance(61);
    EXPECT_EQ(shown, 0);
    store().SetInt("GuideID新手引导", 1);
    ads.InitAds();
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
                                    speedUps.push_back(args ? args->times : -1);
                                }));
    ads.InitAds();
    EXPECT_FALSE(ads.BoolInBoostTruck());
    EXPECT_EQ(ads.BegainTruckSpeedDate(), 0);
    EXPECT_TRUE(speedUps.empty());

    ads.AdsSetTruckSpeedBegain();
    ads.InitAds();
    ASSERT_EQ(speedUps, std::vector<int>{2});
    engine.clock().Advance(301);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(speedUps.back(), 0) << "the running boost ends in the frame after it runs out";
}

TEST_F(AdsManagerTest, OnceEventsAreSentOncePerLevel) {
    eng::Log::ClearRing();
    SDKManager& sdk = GameEntry::SDK();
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
