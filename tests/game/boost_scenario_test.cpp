// The offer schedule in the booted game: the offer buttons' waits start only once the first guide is done; a
// transport-car boost kept in the save speeds the cars already built after a restart and ends on the wall
// clock even while game time stands; double income doubles what the forklifts really sell.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "engine/nav/nav_agent.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "offers/ads_manager.h"
#include "offers/sdk_manager.h"
#include "world/agents/car_base.h"
#include "world/agents/forklift.h"
#include "world/factory/head_tips.h"

namespace {

class BoostScenario : public game_test::DriverScenario {
  protected:
    // The offer multiplier a vehicle drives with now (0 normal, 2 boosted).
    int Boost(const char* name) {
        CarBase* car = Get<CarBase>(name);
        EXPECT_NE(car, nullptr) << name;
        return car ? car->AdsTimesSpeed : -1;
    }
    // Whether the vehicle shows its boost effect.
    bool ShowsBoost(const char* name) {
        CarBase* car = Get<CarBase>(name);
        return car && car->objAdsVFX && car->objAdsVFX->activeSelf();
    }
    // The speed a path-driving vehicle drives at now.
    float Speed(const char* name) {
        CarBase* car = Get<CarBase>(name);
        EXPECT_NE(car, nullptr) << name;
        eng::NavAgent* agent = car ? car->navAgent() : nullptr;
        EXPECT_NE(agent, nullptr) << name;
        return agent ? agent->maxSpeed : 0.0f;
    }
    eng::DateTime Now() { return driver->engine().clock().Now(); }
    // Runs whole seconds of frames until `done` holds, at most `limit` seconds; answers the seconds run.
    template <class Done>
    int RunUntil(Done done, int limit) {
        for (int s = 0; s < limit; ++s) {
            if (done()) return s;
            Run("advance 1");
        }
        return limit;
    }
    // Counts how often each offer-button event was sent with true (the head-up display shows the button).
    void CountButtonEvents() {
        for (EventID id : {EventID::AdsShowTruckButton, EventID::AdsShowForkliftButton,
                           EventID::AdsShowFreeCashButton, EventID::AdsShowDiamondButton}) {
            GameEntry::Event().Register(id,
                                        EventHandler(this, int(id), [this, id](int, const EventParams& p) {
                                            if (!BoolArg(id, p)) return;
                                            ++shown[id];
                                            if (!firstShown.count(id))
                                                firstShown[id] = driver->engine().time().time();
                                        }));
        }
    }
    static bool BoolArg(EventID id, const EventParams& p) {
        const ShowButtonPayload* args = nullptr;
        switch (id) {
            case EventID::AdsShowTruckButton:
                args = EventArgs<EventID::AdsShowTruckButton>(p);
                break;
            case EventID::AdsShowForkliftButton:
                args = EventArgs<EventID::AdsShowForkliftButton>(p);
                break;
            case EventID::AdsShowFreeCashButton:
                args = EventArgs<EventID::AdsShowFreeCashButton>(p);
                break;
            default:
                args = EventArgs<EventID::AdsShowDiamondButton>(p);
                break;
        }
        return args && args->show;
    }
    std::map<EventID, int> shown;
    std::map<EventID, double> firstShown;  // game time of the first showing
};

TEST_F(BoostScenario, OfferButtonsWaitForTheFirstGuideAndThenComeAfterTheirWaits) {
    CountButtonEvents();
    Run("advance 150");  // longer than every wait
    EXPECT_TRUE(firstShown.empty()) << "nothing of the offers shows during the first guide";

    Run("guide complete 0");
    const double guideDone = driver->engine().time().time();
    Run("advance 125");
    struct Wait {
        EventID id;
        double seconds;
    };
    const Wait waits[] = {{EventID::AdsShowFreeCashButton, 40},
                          {EventID::AdsShowTruckButton, 90},
                          {EventID::AdsShowForkliftButton, 90},
                          {EventID::AdsShowDiamondButton, 120}};
    for (const Wait& w : waits) {
        SCOPED_TRACE(EnumName(w.id));
        ASSERT_TRUE(firstShown.count(w.id));
        EXPECT_NEAR(firstShown[w.id] - guideDone, w.seconds, 0.05);
    }
    GameEntry::Event().UnRegisterOwner(this);
}

TEST_F(BoostScenario, ATransportBoostInTheSaveSpeedsTheBuiltCarsAfterARestartAndEndsOnTimeWhileTimeStands) {
    PastTheFirstGuide();
    const char* kCar = "土豆运输车_0";
    const char* kForklift = "叉车_0";
    const char* kShip = "货轮";
    const char* kDigger = "DiggyCar_土豆田";
    std::map<std::string, float> normal;
    for (const char* name : {kCar, kForklift, kDigger}) normal[name] = Speed(name);

    // Boosts as a boost page saves them, the transport boost 100 s before the next launch: it has 200 s left
    // at the restart, the forklift boost (taken 400 s before) is over.
    const eng::DateTime relaunch = eng::DateTime::Parse("2026-12-27T10:01:00").value();
    const eng::DateTime truckStart = relaunch.AddSeconds(-100);
    GameDataManager& store = GameEntry::GameData();
    store.SetInt("BoolInBoostTruck", 1);
    store.SetDouble("AdsStarTruckSpeedTime", truckStart.ToOADate());
    store.SetInt("BoolInBoostForklift", 1);
    store.SetDouble("AdsStarForkSpeedTime", relaunch.AddSeconds(-400).ToOADate());
    Relaunch(60);
    ASSERT_EQ(Now().ToIsoString(), relaunch.ToIsoString());
    Run("advance 4");  // the loading page closes and the offers start again

    AdsManager& ads = AdsManager::Instance();
    ASSERT_TRUE(ads.BoolInBoostTruck());
    EXPECT_FALSE(ads.BoolInBoostForklift()) << "an expired boost is cleared at launch";
    // The cars already built run at base x (upgrade + 2): with no upgrade bought, three times as fast.
    EXPECT_FLOAT_EQ(Speed(kCar), normal[kCar] * 3);
    EXPECT_TRUE(ShowsBoost(kCar));
    EXPECT_FLOAT_EQ(Speed(kForklift), normal[kForklift]);
    EXPECT_FALSE(ShowsBoost(kForklift));
    EXPECT_EQ(Boost(kShip), 0) << "the ship is no transport car";
    EXPECT_FLOAT_EQ(Speed(kDigger), normal[kDigger]) << "the digger is no transport car";
    EXPECT_EQ(Boost(kDigger), 0);

    // A tutorial step may stop game time; the boost runs on the wall clock and still ends on time.
    Run("timescale 0");
    const eng::DateTime end = truckStart.AddSeconds(ads.AdsTruckSpeedAllTime());
    Run("advance " + std::to_string(end.SecondsSince(Now()) - 1));
    EXPECT_TRUE(ads.BoolInBoostTruck()) << "a second before the end";
    EXPECT_FLOAT_EQ(Speed(kCar), normal[kCar] * 3);
    Run("advance 2");
    EXPECT_FALSE(ads.BoolInBoostTruck());
    EXPECT_EQ(ads.BegainTruckSpeedDate(), 0);
    EXPECT_FLOAT_EQ(Speed(kCar), normal[kCar]) << "back to normal the frame the boost ends";
    EXPECT_FALSE(ShowsBoost(kCar));
    Run("timescale 1");

    // The button comes back 90 s of game time later; then a boost taken now starts on the cars at once.
    CountButtonEvents();
    Run("advance 91");
    EXPECT_GE(shown[EventID::AdsShowTruckButton], 1);
    ads.AdsSetForkSpeedBegain();
    GameEntry::Event().Send<EventID::AdsForForkliftSpeedUp>({2});  // as the forklift page grants it
    EXPECT_FLOAT_EQ(Speed(kForklift), normal[kForklift] * 3);
    GameEntry::Event().UnRegisterOwner(this);
}

TEST_F(BoostScenario, DoubleIncomeDoublesWhatTheForkliftsSellUntilItEnds) {
    PastTheFirstGuide();
    AdsManager& ads = AdsManager::Instance();
    // Three double-income offers taken in a row, as the page banks them: half an hour.
    ads.SetDoubleBegain();
    ads.SetIsDouble(true);
    for (int i = 0; i < 3; ++i) ads.AddCurDoubleTime();
    ASSERT_EQ(ads.DoubleRemainingTime(), AdsManager::kMaxDoubleSeconds);
    const eng::DateTime end = Now().AddSeconds(AdsManager::kMaxDoubleSeconds);

    auto sold = [&] {
        double credited = 0;
        for (TransportCar_Chips* f : driver->engine().FindObjectsOfType<TransportCar_Chips>(true))
            credited += f->CreditedSales();
        return credited;
    };
    DataManager& data = DataManager::Instance();
    double money = data.Money();
    const int waited = RunUntil([&] { return sold() > 0; }, 1200);
    ASSERT_GT(sold(), 0) << "no load sold in " << waited << " s";
    ASSERT_TRUE(ads.IsDouble());
    EXPECT_DOUBLE_EQ(data.Money() - money, sold() * 4) << "twice the standing doubling";

    // Up to a second before its end double income still runs; the frame after, it is over.
    Run("clock advance " + std::to_string(end.SecondsSince(Now()) - 1));
    Run("frames 1");
    EXPECT_TRUE(ads.IsDouble());
    Run("clock advance 1");
    Run("frames 1");
    EXPECT_FALSE(ads.IsDouble());

    const double before = sold();
    money = data.Money();
    RunUntil([&] { return sold() > before; }, 600);
    ASSERT_GT(sold(), before) << "no second sale";
    EXPECT_DOUBLE_EQ(data.Money() - money, (sold() - before) * 2) << "the standing doubling only";
}

TEST_F(BoostScenario, TimeAwayNeverCountsBackwardsAndOnceEventsStayOnceAcrossARestart) {
    PastTheFirstGuide();
    GameEntry::SDK().SendOnceEvent("Level_start", {{"Lv", "3"}});
    EXPECT_TRUE(eng::Log::Contains("上报埋点:Level_start\nLv****3", eng::LogLevel::Info));

    Relaunch(-2 * 3600);  // the device clock was set back two hours
    EXPECT_EQ(AdsManager::Instance().GetSubSeconds(), 0) << "no offline time for hours that never passed";
    eng::Log::ClearRing();
    GameEntry::SDK().SendOnceEvent("Level_start", {{"Lv", "3"}});
    EXPECT_FALSE(eng::Log::Contains("上报埋点:Level_start", eng::LogLevel::Info))
        << "sent once per level, ever";

    Relaunch(2 * 3600 + 700);
    EXPECT_GE(AdsManager::Instance().GetSubSeconds(), 600) << "real time away still counts";
}

}  // namespace
