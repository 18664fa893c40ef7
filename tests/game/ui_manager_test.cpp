// The panel manager and panel base: camera-touch lock across panels, the pop-up list, events only while a
// panel is shown, once-only close calls and panel data.
#include "framework/ui_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"
#include "framework/camera_touch.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/ui_base.h"
#include "framework/ui_kit.h"
#include "game_fixture.h"

namespace {

// The default 7 differs from the 42 that a test passes in, so the value read shows whether a panel
// got the opener's record or a fresh one.
struct Page_TestData : UIDataBase {
    int value = 7;
};

class Page_Test : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Test";
    void OnInit(const std::shared_ptr<UIDataBase>& data) override {
        UIBase::OnInit(data);
        // Yields null when the opener's record is of another type; mData then fills the gap with a
        // default record on first use.
        mPrivateData = TakeData<Page_TestData>(data);
    }
    // Counts only RefreshDataUI, so refreshes equals the number of those events that reached this
    // panel.
    void DoEvent(int eventID, const EventParams&) override {
        if (eventID == int(EventID::RefreshDataUI)) ++refreshes;
    }
    Page_TestData& mData() { return EnsureData(mPrivateData); }
    std::shared_ptr<Page_TestData> mPrivateData;
    int refreshes = 0;
};

class Page_Other : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Other";
};

class Page_Third : public UIBase {
  public:
    static constexpr const char* kClassName = "Page_Third";
};

// Known to the component registry only, as panels opened by class name are.
class Page_ByName : public UIBase {
  public:
    void OnOpen(const std::shared_ptr<UIDataBase>&) override { ++opens; }
    int opens = 0;
};

}  // namespace

// Registers the class under a string, which is how OpenUI finds it when given a name instead of a
// type. The names of the unnamed namespace remain visible here, outside its braces.
ENG_REGISTER_COMPONENT_AS(Page_ByName, "Page_ByName")

namespace {

class UIManagerTest : public game_test::EngineTest {
  protected:
    // GoogleTest runs the constructor before SetUp, so the platform and the game manager are
    // requested before the base fixture's SetUp.
    UIManagerTest() {
        platform();
        GameManager::Instance();
    }
    UIManager& ui() { return UIManager::Instance(); }
    CameraTouch& touch() { return engine->Module<CameraTouch>(); }
};

// Whether a panel holds the lock is decided when it opens: the first finds touch enabled and
// switches it off, while the second finds it off already and so has nothing to restore.
TEST_F(UIManagerTest, FirstPanelLocksCameraTouchAndOnlyItUnlocksIt) {
    ASSERT_TRUE(touch().IsEnabled());
    Page_Test* first = ui().OpenUI<Page_Test>(UILevel::PopUp);
    EXPECT_FALSE(touch().IsEnabled());
    Page_Other* second = ui().OpenUI<Page_Other>(UILevel::PopUp);
    EXPECT_TRUE(first->needLockCameraTouch());
    EXPECT_FALSE(second->needLockCameraTouch());

    ui().CloseUI(first);
    EXPECT_TRUE(touch().IsEnabled()) << "closing the locker unlocks even while another panel is open";
    // Switched off by hand, so that a wrong unlock by the second panel would become visible.
    touch().SetEnabled(false);
    ui().CloseUI(second);
    EXPECT_FALSE(touch().IsEnabled()) << "the second panel never locked, so it does not unlock";
}

// The panel did not switch touch off, so closing it must leave the setting to whoever did.
TEST_F(UIManagerTest, PanelOpenedWhileTouchIsOffNeverSwitchesItOn) {
    touch().SetEnabled(false);  // a camera glide holds it
    Page_Test* page = ui().OpenUI<Page_Test>(UILevel::PopUp);
    ui().CloseUI(page);
    EXPECT_FALSE(touch().IsEnabled());
}

TEST_F(UIManagerTest, PopUpListCountsOpenPanelsUntilTheyAreGone) {
    EXPECT_EQ(ui().GetAllTopUICount(), 0);
    ui().OpenUI<Page_Test>(UILevel::Common);
    EXPECT_EQ(ui().GetAllTopUICount(), 0) << "only the pop-up level is listed";
    Page_Other* other = ui().OpenUI<Page_Other>(UILevel::PopUp);
    ui().OpenUI<Page_Third>(UILevel::PopUp);
    EXPECT_EQ(ui().GetAllTopUICount(), 2);
    EXPECT_TRUE(ui().IsOpen("Page_Third"));

    ui().CloseUI("Page_Third");
    EXPECT_EQ(ui().GetAllTopUICount(), 1);
    EXPECT_FALSE(ui().IsOpen("Page_Third"));

    // Closed by the kit alone: still listed, and counted until the object is really gone at frame end.
    UIKit::Current().Close(other);
    EXPECT_EQ(ui().GetAllTopUICount(), 1);
    EXPECT_EQ(ui().GetUI<Page_Other>(), nullptr);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(ui().GetAllTopUICount(), 0);
    // The dead entry is still in the list although the count is 0: the count skips entries whose
    // object is gone, so the size of AllPopUI is no measure of open panels.
    EXPECT_EQ(ui().AllPopUI.size(), 1u);
}

TEST_F(UIManagerTest, HiddenPanelHearsNoEventsAndItsCloseCallsDoNothing) {
    Page_Test* page = ui().OpenUI<Page_Test>(UILevel::PopUp);
    EventManager& bus = EventManager::Instance();
    bus.Send<EventID::RefreshDataUI>();
    EXPECT_EQ(page->refreshes, 1);

    ui().HideUI<Page_Test>();
    bus.Send<EventID::RefreshDataUI>();
    int closes = 0;
    // The callback stands for the work done on closing; on a hidden panel it must not run.
    page->CloseUI([&] { ++closes; });
    EXPECT_EQ(page->refreshes, 1) << "a hidden panel stays subscribed but hears nothing";
    EXPECT_EQ(closes, 0);

    ui().ShowUI<Page_Test>();
    bus.Send<EventID::RefreshDataUI>();
    EXPECT_EQ(page->refreshes, 2) << "nothing sent while hidden is replayed";
    page->CloseUI([&] { ++closes; });
    // The first call sets a latch, so the repeated call is ignored even though the panel has not
    // been closed through the manager yet.
    page->CloseUI([&] { ++closes; });
    EXPECT_EQ(closes, 1) << "a double tap closes once";

    ui().CloseUI(page);
    // Taken before the next send, so it shows the state left by closing alone.
    const size_t handlers = bus.HandlerCount(EventID::RefreshDataUI);
    bus.Send<EventID::RefreshDataUI>();
    EXPECT_EQ(page->refreshes, 2);
    EXPECT_EQ(handlers, 0u) << "closing unsubscribes";
}

// The shrink ends between 0.2 and 0.3 s, and the panel can be found until then. The second call
// comes while the first is still shrinking and must not add another action.
TEST_F(UIManagerTest, CloseByScaleHidesThenClosesOnceOnRealTime) {
    Page_Test* page = ui().OpenUI<Page_Test>(UILevel::PopUp);
    eng::GameObject* bg = engine->CreateObject("Bg", page->gameObject());
    auto* mask = engine->CreateObject("Mask", page->gameObject())->AddComponent<eng::Image>();
    int actions = 0;
    engine->time().SetTimeScale(0);
    page->CloseUIByScale(mask, bg, [&] { ++actions; });
    page->CloseUIByScale(mask, bg, [&] { ++actions; });
    engine->Advance(0.2);
    EXPECT_EQ(ui().GetUI<Page_Test>(), page) << "still shrinking";
    engine->Advance(0.1);
    EXPECT_EQ(ui().GetUI<Page_Test>(), nullptr)
        << "the shrink runs on real time, so a paused game still closes";
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ui().GetAllTopUICount(), 0);
}

TEST_F(UIManagerTest, PanelDataIsTheOpenersOrADefaultRecord) {
    auto data = std::make_shared<Page_TestData>();
    data->value = 42;
    Page_Test* given = ui().OpenUI<Page_Test>(UILevel::PopUp, data);
    EXPECT_EQ(given->mData().value, 42);
    // The panel keeps the opener's own record, not a copy: both pointers are the same.
    EXPECT_EQ(given->panelData(), data);

    // A plain UIDataBase is not a Page_TestData, so TakeData finds nothing and the default 7
    // appears.
    Page_Test* bare = ui().OpenUI<Page_Test>(UILevel::PopUp, std::make_shared<UIDataBase>());
    EXPECT_EQ(bare->mData().value, 7) << "a record of another type gives a default one";
    EXPECT_NE(given, bare) << "every opening builds a new panel";
    // With two panels of one class open, the lookup by type returns the one opened first.
    EXPECT_EQ(ui().GetUI<Page_Test>(), given);
}

// This panel was added directly to an object, without the manager and without OnInit. Showing and
// closing it has to work with nothing set up and must leave the camera touch as it was.
TEST_F(UIManagerTest, ClosingAPanelWhoseSetUpNeverRanOnlyClearsTheLatch) {
    UIBase* bare = engine->CreateObject("Loose")->AddComponent<UIBase>();
    bare->OnShow();
    bare->OnClose();
    EXPECT_FALSE(bare->handleAble());
    EXPECT_TRUE(touch().IsEnabled());
}

TEST_F(UIManagerTest, OpeningByClassNameBuildsTheTemplateAndTheRegisteredPanel) {
    game_test::TempDir assets;
    // The folder holds this single template; its child button lets the test see that the panel's
    // object was built from it.
    assets.Write("UI/Page_ByName.json", R"({"name": "Page_ByName", "children": [{"name": "Button_Close"}]})");
    platform().SetAssetsFolder(eng::FileRoot(assets.path()));
    // Opening by name returns the base type, so the cast checks that the registered class was
    // really attached.
    auto* page = dynamic_cast<Page_ByName*>(ui().OpenUI("Page_ByName", UILevel::PopUp));
    ASSERT_NE(page, nullptr) << "the component registered under the class name carries the panel";
    EXPECT_EQ(page->opens, 1);
    EXPECT_NE(page->gameObject()->Find("Button_Close"), nullptr) << "built from its template";
    // The canvas follows from the level passed to OpenUI.
    EXPECT_EQ(page->gameObject()->parent()->name(), "Canvas_PopUp");
    EXPECT_EQ(ui().openPanels().back().panelClass, "Page_ByName");
}

// Until a panel's class and template are built, opening it by name opens nothing: no invisible page holds the
// pop-up list or the camera touch. The refusal is logged once per class.
TEST_F(UIManagerTest, APanelNotBuiltYetOpensNothingAndIsLoggedOnce) {
    game_test::TempDir assets;
    // Only this template is written, so Page_ByName, although registered, has none in this folder.
    assets.Write("UI/Page_NoClass.json", R"({"name": "Page_NoClass"})");
    platform().SetAssetsFolder(eng::FileRoot(assets.path()));
    struct Case {
        const char* panel;
        const char* why;
    } cases[] = {{"UIRewardPanel", "neither class nor template"},
                 {"Page_ByName", "a class without its template"},
                 {"Page_NoClass", "a template without its class"}};
    for (const Case& c : cases) {
        // Marks the current position in the log, so only messages from this case are counted.
        const uint64_t before = eng::Log::NextSequence();
        // Both attempts must return null, but only the first may write the message, which is why
        // exactly one is expected below.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(ui().OpenUI(c.panel, UILevel::PopUp), nullptr) << c.why;
        size_t logged = 0;
        for (const auto& e : eng::Log::Since(before))
            logged += e.message == std::string("界面尚未制作,不打开:") + c.panel;
        EXPECT_EQ(logged, 1u) << c.why;
        EXPECT_FALSE(ui().IsOpen(c.panel)) << c.why;
    }
    EXPECT_EQ(ui().GetAllTopUICount(), 0);
    EXPECT_TRUE(touch().IsEnabled()) << "nothing opened, so nothing locked the camera";
    EXPECT_TRUE(ui().openPanels().empty());
}

}  // namespace
