#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "tutorial/complete_guide.h"
#include "tutorial/guide_manager.h"
#include "tutorial/just_complete_guide.h"

namespace {
// Any built pop-up panel in the player's way.
class Page_Blocking : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Blocking";
};

class GuideManagerTest : public testing::Test {
protected:
    GuideManagerTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
    }
    GameDataManager& store() { return GameEntry::GameData(); }
    eng::Engine engine;
};
}  // namespace

TEST_F(GuideManagerTest, IsGuideClearOnlyForExactlyOne) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool clear;
    };
    const Case cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", false}};
    GuideManager& guide = GuideManager::Instance();
    for (const Case& c : cases) {
        if (c.stored) store().SetInt("GuideID订单引导", std::stoi(c.stored));
        else if (store().HasKey("GuideID订单引导")) store().DeleteKey("GuideID订单引导");
        EXPECT_EQ(guide.IsGuideClear(GuideID::订单引导), c.clear) << (c.stored ? c.stored : "missing");
    }
}

TEST_F(GuideManagerTest, CheckGuideQueuesInTriggerTableOrder) {
    GuideManager& guide = GuideManager::Instance();
    store().SetInt("GuideID新手引导", 1);
    store().SetBool("WareHouseUnlockGuide", true);
    guide.GameTime = GuideManager::kGameTimeLimit;
    guide.CheckGuide();
    const std::vector<GuideID> expected = {GuideID::仓库弱引导, GuideID::仓库引导};
    EXPECT_EQ(guide.Queue(), expected);
    // A second check does not queue them twice.
    guide.CheckGuide();
    EXPECT_EQ(guide.Queue(), expected);
}

TEST_F(GuideManagerTest, HeadWaitsForPopUpsThenNextGuideStartsOnCompletion) {
    GuideManager& guide = GuideManager::Instance();
    std::vector<std::string> loaded;
    guide.LoadTree = [&](const std::string& name) { loaded.push_back(name); };
    GameEntry::UI().OpenUI<Page_Blocking>(UILevel::PopUp);
    store().SetBool("OrderGuide", true);
    guide.CheckGuide();  // guide 0 (always) and guide 2
    engine.Advance(0.1);
    EXPECT_TRUE(loaded.empty()) << "a pop-up panel is open";
    GameEntry::UI().CloseUI<Page_Blocking>();
    engine.Advance(0.1);
    ASSERT_EQ(loaded, std::vector<std::string>{"新手引导"});

    guide.CompleteGuide(GuideID::新手引导);
    engine.Advance(0.1);
    EXPECT_EQ(store().GetInt("GuideID新手引导", 0), 1);
    EXPECT_EQ(loaded.back(), "订单引导");
    EXPECT_EQ(guide.Queue().front(), GuideID::订单引导);
}

TEST_F(GuideManagerTest, CompletingAGuideNotQueuedOnlyStoresIt) {
    GuideManager& guide = GuideManager::Instance();
    guide.CompleteGuide(GuideID::仓库引导);
    EXPECT_TRUE(guide.IsGuideClear(GuideID::仓库引导));
    EXPECT_TRUE(guide.Queue().empty());
    EXPECT_FALSE(guide.IsInGuide());
}

TEST_F(GuideManagerTest, ClosingStepsAndTheirEffects) {
    // CompleteGuide (the step) marks guide 0 done whatever it names; JustCompleteGuide only its own guide.
    struct Case {
        bool fullClose;
        GuideID id;
        bool firstGuideDone;
        int finishGuideEvents;
    };
    const Case cases[] = {{true, GuideID::订单引导, true, 1}, {false, GuideID::订单引导, false, 0}};
    for (const Case& c : cases) {
        eng::Engine fresh;
        fresh.Module<eng::Platform>();
        GameManager::Instance();
        int finished = 0;
        GameEntry::Event().Register(EventID::FinishGuide,
                                    EventHandler(&finished, 1, [&](int, const EventParams&) { ++finished; }));
        fresh.time().SetTimeScale(0);
        if (c.fullClose) CompleteGuide{c.id}.Run();
        else JustCompleteGuide{c.id}.Run();
        EXPECT_TRUE(GuideManager::Instance().IsGuideClear(c.id));
        EXPECT_EQ(GuideManager::Instance().IsGuideClear(GuideID::新手引导), c.firstGuideDone);
        EXPECT_EQ(finished, c.finishGuideEvents);
        EXPECT_EQ(fresh.time().timeScale(), c.fullClose ? 1.0f : 0.0f);
    }
}

TEST_F(GuideManagerTest, PlayTimeCounterSavesAndTriggersTheSoftGuideAtItsLimit) {
    store().SetInt("Guide_GameTime", GuideManager::kGameTimeLimit - 2);
    store().SetInt("GuideID新手引导", 1);
    GuideManager& guide = GuideManager::Instance();
    engine.Advance(1.0);
    EXPECT_EQ(store().GetInt("Guide_GameTime", 0), GuideManager::kGameTimeLimit - 1);
    engine.Advance(1.5);
    EXPECT_EQ(guide.GameTime, GuideManager::kGameTimeLimit);
    ASSERT_FALSE(guide.Queue().empty());
    EXPECT_EQ(guide.Queue().front(), GuideID::仓库弱引导);
}
