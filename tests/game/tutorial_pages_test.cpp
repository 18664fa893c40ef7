// The tutorial's pages as a player meets them: the dialogue types, a first tap shows the whole line and only
// a second tap (or skip) reports 999; the finger overlay runs its handler on every tap and closes at the
// last; a finger step naming a handler outside the allow-list logs and shows nothing.
#include <gtest/gtest.h>

#include "engine/bt/behavior_tree.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/event_manager.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "tutorial/guide_handlers.h"
#include "tutorial/page_guide.h"
#include "tutorial/ui_finger.h"

namespace {

// The pages are opened from the real assets, and every FinishOneGuide event leaves its step number
// in codes. The tests thus see what a page reports and how often.
class TutorialPagesTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform().SetAssetsFolder(eng::FileRoot(game_test::RealAssetsDir()));
        GameManager::Instance();
        GameEntry::Event().Register(EventID::FinishOneGuide,
                                    EventHandler(this, 1, [this](int, const EventParams& p) {
                                        // The arguments are used only if the event really carries
                                        // those of FinishOneGuide.
                                        if (const auto* args = EventArgs<EventID::FinishOneGuide>(p))
                                            codes.push_back(args->step);
                                    }));
    }
    std::vector<int> codes;
};

TEST_F(TutorialPagesTest, DialogueTypesThenFirstTapShowsAllAndSecondReportsDismissed) {
    auto* page = GameEntry::UI().OpenUI<Page_Guide>(UILevel::PopUp);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Text_NpcDialoge);
    const std::string line = "欢迎<color=#ff0000>来到</color>工厂，这是一句很长很长的话。";
    page->ShowDialoge(line);
    // Stopping the scaled clock proves that the typing does not depend on it.
    engine->time().SetTimeScale(0);  // the typewriter runs on unscaled time
    engine->Frame(0.1);              // 3 characters at 30 a second
    // Only visible characters count towards the three. The cut falls inside the coloured part, so
    // the closing tag has to be added for the markup to stay balanced.
    EXPECT_EQ(page->Text_NpcDialoge->text(), "欢迎<color=#ff0000>来</color>");
    // Index tells the two taps apart: 0 while the line is typing, 1 once it is shown in full.
    EXPECT_EQ(page->Index, 0);

    page->ShowAllText();
    EXPECT_EQ(page->Text_NpcDialoge->text(), line);
    EXPECT_EQ(page->Index, 1);
    EXPECT_TRUE(codes.empty()) << "the first tap only shows the whole line";
    page->ShowAllText();
    EXPECT_EQ(codes, std::vector<int>{999});
}

TEST_F(TutorialPagesTest, SkipReportsDismissedEvenWhileTyping) {
    auto* page = GameEntry::UI().OpenUI<Page_Guide>(UILevel::PopUp);
    page->ShowDialoge("一句话");
    // No tap comes first: Skip has to report at once, where a tap at this moment would only
    // complete the line.
    page->Skip();
    EXPECT_EQ(codes, std::vector<int>{999});
}

TEST_F(TutorialPagesTest, FingerRunsItsHandlerOnEveryTapAndClosesAtTheLast) {
    struct Case {
        int clickTimes;
        int taps;
        int calls;
        bool open;
    };
    // With ClickTimes 2 the first tap leaves the finger open and the second closes it. A value of
    // 0 sets no limit, so after three taps it is still open.
    const Case cases[] = {{1, 1, 1, false}, {2, 1, 1, true}, {2, 2, 2, false}, {0, 3, 3, true}};
    for (const Case& c : cases) {
        int calls = 0;
        auto data = std::make_shared<UIFingerData>();
        data->ClickTimes = c.clickTimes;
        data->OnClick = [&calls] { ++calls; };
        auto* finger = GameEntry::UI().OpenUI<UIFinger>(UILevel::Top, data);
        ASSERT_TRUE(finger && finger->btnFinger);
        for (int i = 0; i < c.taps; ++i) finger->OnClickFinger();
        EXPECT_EQ(calls, c.calls) << c.clickTimes;
        EXPECT_EQ(GameEntry::UI().GetUI<UIFinger>() != nullptr, c.open) << c.clickTimes;
        // Also closes a finger that a case left open, and the frame after it finishes the removal,
        // so the next case starts with none.
        GameEntry::UI().CloseUI<UIFinger>();
        engine->Frame(0.02);
    }
}

TEST_F(TutorialPagesTest, FingerStepsReachOnlyListedHandlers) {
    // The target exists, so the refusals below come from the handler's names and not from a
    // missing object to point at.
    eng::GameObject* target = engine->CreateObject("Target");
    struct Case {
        const char* className;
        const char* apiName;
        const char* logged;
    };
    // The cases fail at three successive checks: a class that is not listed, a method not listed
    // for a listed class, and a listed pair for which the scene has no object.
    const Case cases[] = {
        {"GameEntry", "DeleteAll", "不存在名为:GameEntry的类"},
        {"TranspotCar", "DoSleep", "TranspotCar中不存在名为:DoSleep的接口"},
        {"TranspotCar", "OnClickMouseDown", "不存在包含TranspotCar的对象"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a message from an earlier one cannot satisfy the check.
        eng::Log::ClearRing();
        eng::GameObject* runner = engine->CreateObject("Runner");
        auto* tree = runner->AddComponent<eng::BehaviorTree>();
        eng::Json doc = {{"root",
                          {{"type", "ShowUIFinger"},
                           {"targetName", "Target"},
                           {"className", c.className},
                           {"apiName", c.apiName}}}};
        tree->SetTree(doc, "t");
        engine->Frame(0.02);
        EXPECT_TRUE(game_test::LoggedExactly(c.logged, eng::LogLevel::Error))
            << c.className << "." << c.apiName;
        EXPECT_EQ(GameEntry::UI().GetUI<UIFinger>(), nullptr) << c.className << "." << c.apiName;
        // A refused step neither succeeds nor fails; the tree stays on it and the guide goes no
        // further.
        EXPECT_TRUE(tree->isRunning()) << "the step holds its guide there";
        // A tree left alive would still be holding its step during the next case.
        engine->Destroy(runner);
        engine->Frame(0.02);
    }
    (void)target;
}

}  // namespace
