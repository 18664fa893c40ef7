/*
 * Checks how guides are queued, started and marked done. Flags in the saved store trigger guides,
 * CheckGuide queues the triggered ones that are not done, and as the engine advances the tree of
 * the head is asked for by name. Where starts matter, LoadTree is swapped for a recorder, so no
 * tree runs and a guide ends only when the test completes it. Each engine is given its platform
 * module and GameManager before guides are used, and flags are stored before the check that reads
 * them.
 */
#include "tutorial/guide_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "tutorial/complete_guide.h"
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
    // The key is missing in the first case and overwritten in the later ones. Only 1 counts as
    // done, so a 2 leaves the guide open, unlike at start-up, where a 2 is enough to keep the
    // store.
    const Case cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", false}};
    GuideManager& guide = GuideManager::Instance();
    for (const Case& c : cases) {
        if (c.stored)
            store().SetInt("GuideID订单引导", std::stoi(c.stored));
        else if (store().HasKey("GuideID订单引导"))
            store().DeleteKey("GuideID订单引导");
        EXPECT_EQ(guide.IsGuideClear(GuideID::订单引导), c.clear) << (c.stored ? c.stored : "missing");
    }
}

TEST(GuideManagerQueue, TriggersQueueInTableOrderAndOnlyTheHeadRuns) {
    // Saved flags that trigger a guide, by guide.
    const std::vector<std::pair<GuideID, const char*>> flagged = {
        {GuideID::员工引导, "StaffGuide"},          {GuideID::订单引导, "OrderGuide"},
        {GuideID::磁铁道具引导, "MagnetGuide"},     {GuideID::槽位道具引导, "AddOneGuide"},
        {GuideID::灯泡道具引导, "TipsGuide"},       {GuideID::撤回道具引导, "UndoGuide"},
        {GuideID::刷新道具引导, "ShuffleGuide"},    {GuideID::玉米地解锁引导, "YumiUnlockGuide"},
        {GuideID::仓库引导, "WareHouseUnlockGuide"}};
    struct Case {
        const char* what;
        bool allTriggers;
        int flagValue;  // what the trigger flags hold
        std::vector<GuideID> done;
        std::vector<int> queue;
    };
    // With all triggers set, nine guides come from the saved flags, 14 from the play time and 15
    // from the finished first level. The third case loses 8 and 14 because they are marked done.
    // The last one puts a 2 in the nine flags, which leaves 14 and 15.
    const Case cases[] = {
        {"fresh store", false, 1, {}, {0}},
        {"every trigger, guide 0 done: table order, not id order",
         true,
         1,
         {GuideID::新手引导},
         {1, 2, 8, 9, 10, 11, 12, 7, 14, 13, 15}},
        {"done guides are skipped",
         true,
         1,
         {GuideID::新手引导, GuideID::磁铁道具引导, GuideID::仓库弱引导},
         {1, 2, 9, 10, 11, 12, 7, 13, 15}},
        {"a flag holding 2 is no trigger", true, 2, {GuideID::新手引导}, {14, 15}},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        engine.Module<eng::Platform>();
        GameManager::Instance();
        GuideManager& guide = GuideManager::Instance();
        std::vector<std::string> loaded;
        // Returning true reports a loaded tree, so the guide stays at the head until the test
        // completes it.
        guide.LoadTree = [&](const std::string& name) {
            loaded.push_back(name);
            return true;
        };
        GameDataManager& store = GameEntry::GameData();
        for (GuideID id : c.done) store.SetInt("GuideID" + std::string(EnumName(id)), 1);
        if (c.allTriggers) {
            for (const auto& [id, key] : flagged) store.SetInt(key, c.flagValue);
            guide.GameTime = GuideManager::kGameTimeLimit;
            guide.SetIsCompleteFirstLv(true);
        }
        guide.CheckGuide();
        guide.CheckGuide();  // a second check queues nothing twice
        std::vector<int> queue;
        for (GuideID id : guide.Queue()) queue.push_back(int(id));
        EXPECT_EQ(queue, c.queue) << c.what;
        engine.Advance(0.1);
        // One guide at a time: only the head's tree is started, however often the triggers are checked.
        guide.CheckGuide();
        engine.Advance(0.1);
        ASSERT_EQ(loaded.size(), 1u) << c.what;
        EXPECT_EQ(loaded[0], EnumName(GuideID(c.queue[0]))) << c.what;
        if (c.queue.size() > 1) {
            guide.CompleteGuide(GuideID(c.queue[0]));
            engine.Advance(0.1);
            ASSERT_EQ(loaded.size(), 2u) << c.what;
            EXPECT_EQ(loaded[1], EnumName(GuideID(c.queue[1]))) << c.what;
        }
    }
}

TEST_F(GuideManagerTest, HeadWaitsForPopUpsThenNextGuideStartsOnCompletion) {
    GuideManager& guide = GuideManager::Instance();
    std::vector<std::string> loaded;
    guide.LoadTree = [&](const std::string& name) {
        loaded.push_back(name);
        return true;
    };
    // The panel is open before the first check, so the queue fills while its head may not start.
    // Closing it is enough: the next advance starts the head without another check.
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
        // A new engine per case brings a store of its own. Otherwise guide 0, marked done by the
        // first case, would still be done in the second.
        eng::Engine fresh;
        fresh.Module<eng::Platform>();
        GameManager::Instance();
        int finished = 0;
        GameEntry::Event().Register(EventID::FinishGuide,
                                    EventHandler(&finished, 1, [&](int, const EventParams&) { ++finished; }));
        // Time is stopped first, so a step that sets the scale back to 1 can be told from one that
        // leaves it alone.
        fresh.time().SetTimeScale(0);
        if (c.fullClose)
            CompleteGuide{c.id}.Run();
        else
            JustCompleteGuide{c.id}.Run();
        EXPECT_TRUE(GuideManager::Instance().IsGuideClear(c.id));
        EXPECT_EQ(GuideManager::Instance().IsGuideClear(GuideID::新手引导), c.firstGuideDone);
        EXPECT_EQ(finished, c.finishGuideEvents);
        EXPECT_EQ(fresh.time().timeScale(), c.fullClose ? 1.0f : 0.0f);
    }
}

TEST_F(GuideManagerTest, PlayTimeCounterSavesAndTriggersTheSoftGuideAtItsLimit) {
    // The counter is saved before this test first asks for the GuideManager, so the manager starts
    // from the saved time. Guide 0 is marked done, or it would stand at the head instead.
    store().SetInt("Guide_GameTime", GuideManager::kGameTimeLimit - 2);
    store().SetInt("GuideID新手引导", 1);
    GuideManager& guide = GuideManager::Instance();
    std::string loaded;
    guide.LoadTree = [&](const std::string& name) {
        loaded = name;
        return true;
    };
    // The three advances add up to 0.5, 1.1 and 2.6 seconds, so 0, 1 and 2 whole seconds have
    // passed and the counter stands two below the limit, one below it and at it.
    engine.Advance(0.5);
    // Not a whole second yet: nothing is written.
    EXPECT_EQ(store().GetInt("Guide_GameTime", 0), GuideManager::kGameTimeLimit - 2);
    engine.Advance(0.6);
    EXPECT_EQ(store().GetInt("Guide_GameTime", 0), GuideManager::kGameTimeLimit - 1);
    engine.Advance(1.5);
    EXPECT_EQ(guide.GameTime, GuideManager::kGameTimeLimit);
    // The test never calls CheckGuide itself: reaching the limit has to queue the guide and start
    // its tree.
    ASSERT_FALSE(guide.Queue().empty());
    EXPECT_EQ(guide.Queue().front(), GuideID::仓库弱引导);
    EXPECT_EQ(loaded, "仓库弱引导");
}
