// Every tutorial tree loads, uses only registered steps and ends with a closing step naming its own guide;
// the runtime lets go of a guide whose tree is missing or ends without closing; event ids as text are strict.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/bt/behavior_tree.h"
#include "engine/bt/task_registry.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "game_fixture.h"
#include "tutorial/guide_id.h"
#include "tutorial/guide_manager.h"
#include "tutorial/guide_step_base.h"

namespace {

// Walks the tree depth first, a node before its children, and follows both the list under
// "children" and the single node under "child". A node without a type adds an empty string, so it
// is not passed over but put to the registry check like the rest.
void CollectTypes(const nlohmann::json& node, std::vector<std::string>& out) {
    out.push_back(node.value("type", ""));
    if (auto c = node.find("children"); c != node.end())
        for (const auto& child : *c) CollectTypes(child, out);
    if (auto c = node.find("child"); c != node.end()) CollectTypes(*c, out);
}

// The steps of these trees are checked too, but they are excused from bearing a guide's name and
// from having a closing step.
const std::set<std::string> kVehicleTrees = {"DiggyCar", "Forklift", "TransportCar"};

TEST(GuideTrees, EveryTreeLoadsUsesRegisteredStepsAndGuideTreesCloseThemselves) {
    int guideTrees = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game_test::RealAssetsDir() / "Trees")) {
        const std::string name = entry.path().stem().string();
        std::ifstream in(entry.path());
        // The false argument turns parse exceptions off. Bad JSON then gives a discarded value,
        // which the next line reports with the tree's name.
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << name;
        ASSERT_TRUE(doc.contains("root")) << name;
        std::vector<std::string> types;
        CollectTypes(doc["root"], types);
        for (const std::string& t : types)
            EXPECT_TRUE(eng::TaskRegistry::Instance().Has(t)) << name << ": " << t;
        if (kVehicleTrees.count(name)) continue;
        ASSERT_TRUE(EnumFromName<GuideID>(name).has_value())
            << name << " is neither a vehicle nor a guide tree";
        ++guideTrees;
        const auto& steps = doc["root"]["children"];
        ASSERT_FALSE(steps.empty()) << name;
        // A guide counts as done from its closing step on; steps after it (pointing into a panel the guide
        // has just unlocked) run until the next guide's tree replaces this one.
        int closings = 0;
        // Only the steps directly under the root are searched, so a closing step nested deeper
        // would not be counted.
        for (const auto& step : steps) {
            const std::string type = step.value("type", "");
            if (type != "CompleteGuide" && type != "JustCompleteGuide") continue;
            ++closings;
            EXPECT_EQ(step.value("GuideID", ""), name) << name << " closes another guide";
        }
        EXPECT_GE(closings, 1) << name << " never closes";
    }
    // Keeps the test from passing with no guide checked if the folder held vehicle trees alone.
    EXPECT_GE(guideTrees, 1);
}

TEST(GuideTrees, EventIdTextIsParsedStrictly) {
    struct Case {
        const char* text;
        std::optional<int> id;
    };
    // Valid ids run from 0 to 65, so 66 is the first one refused. std::stoi would take "+3", " 3"
    // and "3x" and throw on the empty and the overlong text; here all five come back as no value.
    const Case cases[] = {{"0", 0},
                          {"17", 17},
                          {"65", 65},
                          {"66", std::nullopt},
                          {"-1", std::nullopt},
                          {"+3", std::nullopt},
                          {" 3", std::nullopt},
                          {"3x", std::nullopt},
                          {"", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseEventId(c.text), c.id) << "\"" << c.text << "\"";
}

// Runs guides through the real tree loading, on an assets folder that holds a single tree. That
// tree stores "ran" and ends without a closing step. Guide 0 is marked done so that it does not
// queue ahead of the others.
class GuideRunnerTest : public testing::Test {
  protected:
    void SetUp() override {
        assets.Write("Trees/员工引导.json",
                     R"({"root": {"type": "Sequence", "children": [{"type": "SetTrue", "Key": "ran"}]}})");
        engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(assets.path()));
        GameManager::Instance();
        GameEntry::GameData().SetInt("GuideID新手引导", 1);
    }
    game_test::TempDir assets;
    eng::Engine engine;
};

TEST_F(GuideRunnerTest, AMissingTreeOrOneEndingWithoutItsClosingStepReleasesTheQueue) {
    GuideManager& guide = GuideManager::Instance();
    GameEntry::GameData().SetBool("OrderGuide", true);  // no tree for guide 2
    GameEntry::GameData().SetBool("StaffGuide", true);  // guide 1's tree ends without closing
    guide.CheckGuide();
    // Guide 1 has to run and end, and guide 2 has to find no tree, so both must be let go within
    // these ten frames.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(GameEntry::GameData().GetInt("ran", 0), 1) << "guide 1's tree never ran";
    EXPECT_TRUE(guide.Queue().empty());
    EXPECT_FALSE(guide.IsInGuide());
    EXPECT_FALSE(guide.IsGuideClear(GuideID::员工引导));
    EXPECT_FALSE(guide.IsGuideClear(GuideID::订单引导));
    // Their triggers still hold, but a guide let go does not come straight back at the next check.
    eng::Log::ClearRing();
    guide.CheckGuide();
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(guide.Queue().empty());
    // The ring was cleared after the first round, so this line turning up now would mean that
    // guide 2's tree was looked for again.
    EXPECT_FALSE(game_test::LoggedExactly("没有找到引导树: 订单引导", eng::LogLevel::Error));
}

}  // namespace

namespace {

TEST_F(GuideRunnerTest, TestGuideReplaysADoneGuideWithoutTouchingTheQueue) {
    GuideManager& guide = GuideManager::Instance();
    GameDataManager& store = GameEntry::GameData();
    // Both keys are planted so that their absence afterwards shows that TestGuide removed them.
    // The done flag stays away because this tree has no closing step to write it back.
    store.SetInt("GuideID员工引导", 1);
    store.SetInt("SBGuideOver", 1);
    guide.TestGuide(GuideID::员工引导);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(store.HasKey("GuideID员工引导"));
    EXPECT_FALSE(store.HasKey("SBGuideOver"));
    EXPECT_EQ(store.GetInt("ran", 0), 1);
    EXPECT_TRUE(guide.Queue().empty());
    EXPECT_FALSE(guide.IsInGuide());
}

}  // namespace

namespace {

class GuideStepsTest : public testing::Test {
  protected:
    GuideStepsTest() {
        engine.Module<eng::Platform>();
        GameManager::Instance();
    }
    // Wraps the node as a tree's root and runs two frames before returning, so the first step has
    // begun when a test sends its events. The returned pointer belongs to an engine object and
    // must not be deleted.
    eng::BehaviorTree* Run(const nlohmann::json& root) {
        auto* tree = engine.CreateObject("Runner")->AddComponent<eng::BehaviorTree>();
        tree->SetTree({{"root", root}}, "t");
        Frames(2);
        return tree;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    static void SendCode(int code) { GameEntry::Event().Send<EventID::FinishOneGuide>({code}); }
    eng::Engine engine;
};

TEST_F(GuideStepsTest, WaitsFinishOnlyOnWhatTheyWaitFor) {
    // A code heard before the wait begins does not count; one after it does.
    auto* tree = Run({{"type", "Sequence"},
                      {"children",
                       {{{"type", "GuideWait"}, {"EventIndex", 5}},
                        {{"type", "GuideWait"}, {"EventIndex", 7}},
                        {{"type", "SetTrue"}, {"Key", "passed"}}}}});
    // The 7 arrives while the first wait is still on 5, and the 4 matches neither, so the tree
    // stands still. Only a 7 sent after the 5 finishes the second wait.
    SendCode(7);
    SendCode(4);
    Frames(2);
    EXPECT_TRUE(tree->isRunning());
    SendCode(5);
    Frames(2);
    EXPECT_TRUE(tree->isRunning()) << "the early 7 finished the second wait";
    SendCode(7);
    Frames(2);
    EXPECT_EQ(GameEntry::GameData().GetInt("passed", 0), 1);

    // A saved flag holding 2 is not "true".
    GameEntry::GameData().SetInt("gate", 2);
    auto* gated = Run({{"type", "WaitTrue"}, {"Key", "gate"}});
    Frames(5);
    EXPECT_TRUE(gated->isRunning());
    GameEntry::GameData().SetInt("gate", 1);
    Frames(2);
    EXPECT_FALSE(gated->isRunning());
}

TEST_F(GuideStepsTest, OneShotsAndTheFirstCarPathCondition) {
    GuideManager& guide = GuideManager::Instance();
    Run({{"type", "Sequence"},
         {"children",
          {{{"type", "SetTimescale"}, {"scale", 0.5}},
           {{"type", "Guide_DontNeedDong"}, {"NeedDong", false}}}}});
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    EXPECT_FALSE(guide.NeedDong);
    engine.time().SetTimeScale(1);
    // Fails once per launch while guide 0 is open, then succeeds.
    for (const char* key : {"first", "second"}) {
        // A Selector tries its children in order until one succeeds, so the key is written just
        // when the condition fails. Both trees share one launch: the first run stores "first", the
        // second finds the condition true and never reaches SetTrue.
        Run({{"type", "Selector"},
             {"children", {{{"type", "Guide_BoolIsFinishGuide"}}, {{"type", "SetTrue"}, {"Key", key}}}}});
    }
    EXPECT_EQ(GameEntry::GameData().GetInt("first", 0), 1);
    EXPECT_EQ(GameEntry::GameData().GetInt("second", 0), 0);
}

}  // namespace
