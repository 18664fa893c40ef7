// The offers and analytics facade: what reaches the analytics proxy, what is logged, and that offers never
// go out to the proxy at all.
#include "offers/sdk_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "game_fixture.h"
#include "offers/kelvo_sdk.h"
#include "offers/test_sdk.h"

namespace {

using game_test::LoggedExactly;

// A proxy that only counts what the facade asks of it.
struct CountingProxy : ISDKProxy {
    int inits = 0, clears = 0, rewardAds = 0, fullAds = 0, events = 0;
    void Init(const Result& result) override {
        ++inits;
        // The callback may be empty, and calling an empty std::function throws.
        if (result) result(true);
    }
    void ClearUserData() override { ++clears; }
    void ShowRewardAds(AdsType, const Result&) override { ++rewardAds; }
    void ShowFullAds() override { ++fullAds; }
    void SendEvent(const std::string&) override { ++events; }
    // Both overloads add to one counter, so an event shows up whichever form is used.
    void SendEvent(const std::string&, const SDKEventParams&) override { ++events; }
};

class SDKManagerTest : public testing::Test {
  protected:
    SDKManagerTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
        // A fixed time keeps the tests independent of the day they run on.
        engine.clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        // Cleared last, so lines logged during the set-up are not in the ring when a test looks
        // for its own.
        eng::Log::ClearRing();
    }
    // Puts a KelvoSDK that records its track calls in place of the facade's own.
    void RecordTracks() {
        auto kelvo = std::make_unique<KelvoSDK>();
        // The tracker writes into the fixture's own list, so a test can clear it between events
        // and compare it afterwards.
        kelvo->SetTracker([this](const std::string& name, const std::vector<std::string>& values) {
            tracks.emplace_back(name, values);
        });
        // The facade takes ownership here; the test sees the proxy's work only through the
        // recorded calls.
        GameEntry::SDK().SetProxy(std::move(kelvo));
    }
    eng::Engine engine;
    std::vector<std::pair<std::string, std::vector<std::string>>> tracks;
};

}  // namespace

TEST_F(SDKManagerTest, EachPairIsOneTrackCallAndEachEventOneLogLine) {
    RecordTracks();
    SDKManager& sdk = GameEntry::SDK();
    // `calls` holds the value list of each expected track call, in order; the event name is the
    // same for all of them and is checked separately.
    struct Case {
        const char* name;
        SDKEventParams params;
        std::vector<std::vector<std::string>> calls;
        const char* log;
    };
    // The row "two" shows the difference between the outputs: its pairs become two track calls,
    // {"a", "1"} and {"b", ""}, but a single log message with one line per pair. An empty value is
    // still sent and logged. With no pairs there is no track call, and the log holds the name
    // alone.
    const Case cases[] = {
        {"completetask",
         {{"taskid", "task_3"}},
         {{"taskid", "task_3"}},
         "上报埋点:completetask\ntaskid****task_3"},
        {"two", {{"a", "1"}, {"b", ""}}, {{"a", "1"}, {"b", ""}}, "上报埋点:two\na****1\nb****"},
        {"empty", {}, {}, "上报埋点:empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracks.clear();
        sdk.SendEvent(c.name, c.params);
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(tracks.size(), c.calls.size()) << "one call per pair, none for no pairs";
        for (size_t i = 0; i < tracks.size(); ++i) {
            EXPECT_EQ(tracks[i].first, c.name);
            EXPECT_EQ(tracks[i].second, c.calls[i]);
        }
        EXPECT_TRUE(LoggedExactly(c.log, eng::LogLevel::Info));
    }
    tracks.clear();
    // Not the same as passing an empty parameter list: that gives no track call, while this
    // overload gives one call without values.
    sdk.SendEvent("bare");
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_TRUE(tracks[0].second.empty()) << "an event without parameters is tracked without a list";
    EXPECT_TRUE(LoggedExactly("上报埋点:bare", eng::LogLevel::Info));
}

TEST_F(SDKManagerTest, OfferPageAndGuideEventsCarryTheirOnePair) {
    RecordTracks();
    SDKManager& sdk = GameEntry::SDK();
    sdk.OnAdsPageShow(AdsType::JL_FreeCash);
    sdk.OnAdsPageShow(AdsType::JL_RefreshVariety);
    sdk.SendGuideEvent(12);
    // Listed in the order the calls were made. The offer is sent by its enumerator name and the
    // guide step as decimal text.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"adspanelshow", {"adname", "JL_FreeCash"}},
        {"adspanelshow", {"adname", "JL_RefreshVariety"}},
        {"guide", {"id", "12"}},
    };
    EXPECT_EQ(tracks, expected);
    EXPECT_TRUE(LoggedExactly("上报埋点:adspanelshow\nadname****JL_FreeCash", eng::LogLevel::Info));
}

TEST_F(SDKManagerTest, OffersAreAnsweredByTheFacadeAndNeverReachTheProxy) {
    auto counting = std::make_unique<CountingProxy>();
    // Taken before the move, since afterwards the facade owns the proxy and the local unique_ptr
    // is empty.
    CountingProxy* proxy = counting.get();
    SDKManager& sdk = GameEntry::SDK();
    sdk.SetProxy(std::move(counting));
    bool answered = false;
    // No frame runs before `answered` is checked, so the facade has to call back before it
    // returns.
    sdk.ShowRewardAds(AdsType::JL_Diamonds, [&](bool ok) { answered = ok; });
    sdk.ShowRewardAds(AdsType::JL_OffLine);
    sdk.ShowFullAds();
    EXPECT_TRUE(answered);
    // The two reward requests make 2; the full-screen one in between is not part of this count.
    EXPECT_EQ(GameEntry::Data().RewardAdsTimes(), 2) << "counted with and without a callback";
    // The counters only go up from 0, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(proxy->rewardAds + proxy->fullAds + proxy->events, 0);
    EXPECT_TRUE(LoggedExactly("请求播放插页广告", eng::LogLevel::Info));
    EXPECT_TRUE(LoggedExactly("请求播放激励广告<color=yellow>JL_Diamonds</color>", eng::LogLevel::Info));
    // A value outside the enumeration still logs (by number) and still answers.
    answered = false;
    sdk.ShowRewardAds(AdsType(77), [&](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(LoggedExactly("请求播放激励广告<color=yellow>77</color>", eng::LogLevel::Info));

    // These two calls do get through, which also proves that the counting proxy was installed and
    // that the zeros above mean something.
    sdk.Init();
    sdk.ClearUserData();
    EXPECT_EQ(proxy->inits, 1);
    EXPECT_EQ(proxy->clears, 1);
}

TEST_F(SDKManagerTest, TheRealProxyKeepsTheStoreAndTheTestProxyErasesIt) {
    GameDataManager& store = GameEntry::GameData();
    // The stored key is the witness: it must outlast the first proxy's clearing and be gone after
    // the second's. Both proxies are called directly here, without the facade.
    store.SetInt("Money", 5);
    bool ready = false;
    KelvoSDK kelvo;
    kelvo.Init([&](bool ok) { ready = ok; });
    kelvo.ClearUserData();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(LoggedExactly("初始化KelvoSDK", eng::LogLevel::Info));
    EXPECT_TRUE(store.HasKey("Money"));

    TestSDK test;
    // Reset, so that the second Init has to report success itself and cannot pass on the first
    // one's answer.
    ready = false;
    test.Init([&](bool ok) { ready = ok; });
    EXPECT_TRUE(ready);
    EXPECT_TRUE(
        LoggedExactly("测试SDK初始化成功,<color=red>必须在接入正式SDK时在SDKManager中切换为KelvoSDK</color>",
                      eng::LogLevel::Info));
    test.ClearUserData();
    EXPECT_FALSE(store.HasKey("Money"));
}
