// The head-up display's buttons in the booted game: which show after the first guide (a button whose panel
// is not built stays hidden), the offer buttons sliding in with their countdown rings and out again, the
// boost ring, the free chest's countdown and daily count, and the reveals the tutorial calls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "economy/album_manager.h"
#include "economy/order_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util.h"
#include "game_fixture.h"
#include "interface/page_data_ui.h"
#include "offers/ads_manager.h"
#include "scenario_fixture.h"
#include "tutorial/guide_links.h"
#include "world/agents/camera_manager.h"
#include "world/agents/car_base.h"

namespace {

// Boots the game in a temporary directory and drives it with text commands, then checks which
// widgets of the head-up display are active, where they slid and what was saved. Each test starts
// with a boot, moves time on with advance, frames or clock commands, and finds widgets by name
// below the Page_DataUi object. Events and manager singletons stand in for the schedule, the ads
// and the orders where a test cannot wait for them. A test that needs buttons whatever panels are
// built replaces the static panel check before it boots.
class HudButtonsScenario : public testing::Test {
  protected:
    // The panel check is static and would outlast the test that set it. TearDown also runs after a
    // failed ASSERT, so the next test starts without the override.
    void TearDown() override { Page_DataUi::SetPanelCheck(nullptr); }

    // May run several times in one test. The directory stays the same, so saved values survive the
    // relaunch. Look up the display again through Hud() afterwards instead of keeping a reference
    // from before.
    void Boot() {
        game_test::BootRealGame(dir, driver);
        Run("advance 4");  // the loading page closes
    }
    // The first guide done, then a relaunch: the state a returning player sees.
    void BootPastGuide() {
        Boot();
        // A failed ASSERT returns from this helper only, so the second boot is skipped while the
        // calling test goes on.
        ASSERT_EQ(Run("guide complete 0"), "ok");
        Boot();
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    // Needs a booted game with the display open: the check records a null pointer but does not
    // return before the dereference.
    Page_DataUi& Hud() {
        Page_DataUi* hud = UIManager::Instance().GetUI<Page_DataUi>();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    eng::GameObject* Widget(const char* name) { return Hud().gameObject()->FindDeep(name); }
    void SetShownForTest(const char* name, bool shown) {
        if (eng::GameObject* o = Widget(name)) o->SetActive(shown);
    }
    // Looks at the whole parent chain, so a button under an inactive HideInGuide counts as hidden.
    // A name that is not found also reads as hidden, so EXPECT_FALSE alone does not prove that the
    // widget exists.
    bool Shown(const char* name) {
        eng::GameObject* o = Widget(name);
        return o && o->activeInHierarchy();
    }
    // Gives null for an unknown widget name. The tests use the result unchecked, so the name must
    // exist in the display.
    template <class T>
    T* Get(const char* name) {
        eng::GameObject* o = Widget(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Measures the button's first child, the part that slides. A missing widget gives -1, which
    // also fails a check for 0 because the tolerance is 0.5.
    float ContentX(const char* button) {
        eng::GameObject* o = Widget(button);
        return o ? o->GetChild(0)->GetComponent<eng::RectTransform>()->anchoredPosition.x : -1;
    }
    // Built from the engine clock at the moment of the call, so the same call gives another key
    // once the date changes. Keep the string to ask about an earlier day.
    static std::string ChestKey() {
        return std::string(Page_DataUi::kFreeChestKey) + eng::Engine::Current()->clock().Now().ShortDateKey();
    }

    // Declared before the driver, so it is destroyed after it and the directory outlives the
    // running game.
    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

// A single boot on a fresh directory leaves the first guide unfinished. HideInGuide is the parent
// of several buttons, so its being off hides those as well.
TEST_F(HudButtonsScenario, DuringTheFirstGuideOnlyTheCountersAndSettingsShow) {
    Boot();
    for (const char* hidden :
         {"HideInGuide", "btnAlbum", "btnStaff", "btnTaskActivity", "btnSleep", "Button_Truck",
          "Button_Forklift", "Button_FreeCash", "Button_Diamond", "Warning"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_FALSE(Hud().chestHandleSet()) << "no free-chest countdown before the guide ends";
}

TEST_F(HudButtonsScenario, AfterTheGuideEachButtonShowsExactlyWhenItsPanelIsBuilt) {
    BootPastGuide();
    EXPECT_TRUE(Shown("HideInGuide"));
    EXPECT_TRUE(Shown("btnPiggyBank")) << "the piggy bank's panel ships";
    // The expected value comes from the real panel check, not from a fixed list, so this loop
    // holds whether or not a given panel is built.
    for (const char* button : {"btnPiggyBank", "btnResearch", "btnDaily", "btnOnline", "btnShop",
                               "Button_SetUp", "Button_DoubleIcome", "btnAlbum", "btnOrder"})
        EXPECT_EQ(Shown(button), UIManager::Instance().IsPanelBuilt(Page_DataUi::PanelOf(button))) << button;
    // An offer page not built yet: its button never shows, whatever the schedule says.
    if (!UIManager::Instance().IsPanelBuilt("Page_Ad_Truck")) {
        // 95 s is past the truck's first show at 90 s, so a hidden button here is due to its panel
        // and not to the time.
        Run("advance 95");
        EXPECT_FALSE(Shown("Button_Truck"));
    }
}

TEST_F(HudButtonsScenario, OfferButtonsSlideInRunTheirRingAndSlideOutWhenItEnds) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    struct Case {
        const char* button;
        const char* ring;
        EventID show;
        double ringSeconds;
    };
    // Shown well before the schedule's first show (40 s for free cash, 90 s for the truck after launch).
    for (const Case& c :
         {Case{"Button_FreeCash", "Image_FreeCashBtnProgressFn", EventID::AdsShowFreeCashButton, 30},
          Case{"Button_Truck", "Image_TruckBtnProgressFn", EventID::AdsShowTruckButton, 20}}) {
        // Each case boots anew, so the schedule starts again from launch and cannot show the
        // button before the event does.
        SCOPED_TRACE(c.button);
        BootPastGuide();
        EXPECT_FALSE(Shown(c.button));
        // The event ID is a template argument and must be known at compile time, so c.show can
        // only choose between two written-out calls.
        if (c.show == EventID::AdsShowFreeCashButton)
            EventManager::Instance().Send<EventID::AdsShowFreeCashButton>({true});
        else
            EventManager::Instance().Send<EventID::AdsShowTruckButton>({true});
        ASSERT_TRUE(Shown(c.button));
        Run("advance 1.1");
        EXPECT_NEAR(ContentX(c.button), Page_DataUi::kOfferShownX, 0.5f) << "slid in";
        // After 1.1 s a 30 s ring should be near 0.96 and a 20 s ring near 0.95, so both lie
        // between the two limits.
        const float fill = Get<eng::Image>(c.ring)->fillAmount;
        EXPECT_GT(fill, 0.8f);
        EXPECT_LT(fill, 1.0f) << "the ring runs down";
        // For the 30 s ring this reaches 1.1 + 28 = 29.1 s, just before the end. The next 2.5 s
        // reach 31.6 s, which leaves time for the slide out.
        Run("advance " + std::to_string(c.ringSeconds - 2));
        EXPECT_TRUE(Shown(c.button)) << "the ring has not run out yet";
        Run("advance 2.5");
        EXPECT_FALSE(Shown(c.button)) << "slid away once the ring ran out";
        EXPECT_NEAR(ContentX(c.button), 0, 0.5f);
    }
    // The truck is the last case, so this looks at the game booted for it, after its ring ran out.
    EXPECT_TRUE(AdsManager::Instance().WaitTruckCortine.IsRunning()) << "the truck's wait starts again";
    // The schedule shows the free-cash button on its own 40 s after launch.
    Run("advance 20");
    // The truck case used 1.1 + 18 + 2.5 = 21.6 s after its boot, so 20 s more pass the 40 s mark
    // while the 30 s ring is still running.
    EXPECT_TRUE(Shown("Button_FreeCash"));
}

TEST_F(HudButtonsScenario, ARunningTruckBoostShowsItsRingAndTheButtonIgnoresTaps) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    BootPastGuide();
    // Just past the schedule's 90 s, so the button comes up without an event.
    Run("advance 91");
    ASSERT_TRUE(Shown("Button_Truck"));
    AdsManager& ads = AdsManager::Instance();
    // Starts the boost directly, without the offer page; the event after it makes the button show
    // the new state.
    ads.AdsSetTruckSpeedBegain();
    EventManager::Instance().Send<EventID::UpdateAdsTruckButton>();
    EXPECT_TRUE(Shown("Image_TruckRemainTimeProgressbg"));
    EXPECT_EQ(Get<eng::Image>("Image_TruckBtnProgressFn")->fillAmount, 0);
    // Longer than the offer's 20 s ring, so the button would have slid away by now if that
    // countdown were still running.
    Run("advance 30");
    EXPECT_TRUE(Shown("Button_Truck")) << "no countdown runs while the boost does";
    const float remaining = Get<eng::Image>("Image_TruckRemainTimeProgressFn")->fillAmount;
    EXPECT_NEAR(remaining, float(ads.TruckUseRemainTimer() / ads.AdsTruckSpeedAllTime()), 0.01f);
    EXPECT_LT(remaining, 1.0f);
    const size_t panelsBefore = UIManager::Instance().openPanels().size();
    // rfind with position 0 tests whether the reply starts with "ok". The tap itself must succeed,
    // so the unchanged panel count shows that the button ignored it.
    ASSERT_EQ(Run("tap-ui Page_DataUi/Button_Truck/Content/Button").rfind("ok", 0), 0u);
    EXPECT_EQ(UIManager::Instance().openPanels().size(), panelsBefore) << "a boost start is stored";
}

TEST_F(HudButtonsScenario, OrderMarkersFollowTheAcceptedOrderOnceItsGuideIsDone) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    BootPastGuide();
    // Marks the order guide as done in the saved data, so the test need not play it.
    GameDataManager::Instance().SetInt("GuideID订单引导", 1);
    OrderManager& orders = OrderManager::Instance();
    struct Case {
        int delivered;  // of 1000 chips asked
        bool tips, progress, guide;
    };
    // 999 of 1000 is not ready; exactly all lights the tip and, the first time only, the order guide.
    for (const Case& c :
         {Case{999, false, true, false}, Case{1000, true, true, true}, Case{1000, true, true, false}}) {
        SCOPED_TRACE(c.delivered);
        // Hidden by hand before each case. Otherwise the guide lit by the second case would still
        // show in the third, which expects it to stay off.
        SetShownForTest("OrderGuide", false);
        Order order;
        order.OrderType = OrderType::Money;
        order.OrderDatas.emplace_back(ChipsType(1), 1000, 0.0);
        order.OrderDatas.back().CompleteNum = c.delivered;
        orders.CurOrder = order;
        // No event is sent: the display picks up the changed order within these two frames.
        Run("frames 2");
        EXPECT_EQ(Shown("OrderTips"), c.tips);
        EXPECT_EQ(Shown("OrderProgress"), c.progress);
        EXPECT_EQ(Shown("OrderGuide"), c.guide);
    }
    // This saved flag separates the two cases with 1000 chips: the first completed order sets it,
    // and the guide does not appear again.
    EXPECT_TRUE(GameDataManager::Instance().GetBool(Page_DataUi::kFirstOrderCompleteKey));
    // No order accepted: the tip shows while new offers wait.
    orders.CurOrder = Order();
    orders.NextOrderCd = 0;
    Run("frames 2");
    EXPECT_TRUE(Shown("OrderTips"));
    EXPECT_FALSE(Shown("OrderProgress"));
    // With a wait of 60 left there are no new offers, so the tip goes out although no order is
    // accepted.
    orders.NextOrderCd = 60;
    Run("frames 2");
    EXPECT_FALSE(Shown("OrderTips"));
}

TEST_F(HudButtonsScenario, StoredAlbumIncomeWobblesItsMarkerUntilCollected) {
    BootPastGuide();
    AlbumManager* album = GameEntry::Album();
    ASSERT_NE(album, nullptr);
    eng::GameObject* marker = Widget("AlbumFullTips");
    album->SetCurAlbumGain(100);
    Run("frames 1");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(Hud().inAlbumAnim);
    Run("advance 0.7");
    EXPECT_GT(marker->localScale().x, 1.05f) << "swelling";
    // 0.7 + 2.6 = 3.3 s since the start, so the first 2.5 s round is over and a second must be
    // running.
    Run("advance 2.6");
    EXPECT_TRUE(Hud().inAlbumAnim) << "the wobble starts again every 2.5 s";
    // Stops while the marker is away from its normal size, so the scale of 1 checked below must
    // come from a reset.
    Run("advance 0.3");  // mid-swing
    album->SetCurAlbumGain(0);
    Run("frames 1");
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(Hud().inAlbumAnim);
    EXPECT_FLOAT_EQ(marker->localScale().x, 1);
    // A wobble that was still running would change the scale again within this second.
    Run("advance 1");
    EXPECT_FLOAT_EQ(marker->localScale().x, 1) << "stopped in its rest pose";
}

TEST_F(HudButtonsScenario, TheDoubleIncomeTimerShowsTheTimeLeftWhileItRuns) {
    Page_DataUi::SetPanelCheck(
        [](const std::string&) { return true; });  // the timer sits on the offer's button
    BootPastGuide();
    AdsManager& ads = AdsManager::Instance();
    ads.SetIsDouble(true);
    ads.SetAdsDoubleCurTime(1800);
    ads.SetDoubleBegain();
    EventManager::Instance().Send<EventID::AdsShowDoubleIcomeButton>({true});
    EXPECT_TRUE(Shown("Text_RemainTime"));
    // Moves the clock by 65 s and then runs one frame. The time left follows the clock, so the
    // text must show 1800 - 65 = 1735 s.
    Run("clock advance 65");
    Run("frames 1");
    EXPECT_EQ(Get<eng::Text>("Text_RemainTime")->text(), Util::Second4Times(1800 - 65));
    EventManager::Instance().Send<EventID::AdsShowDoubleIcomeButton>({false});
    EXPECT_FALSE(Shown("Text_RemainTime"));
}

TEST_F(HudButtonsScenario, TheFreeChestCountsFiveMinutesAndKeepsTheDailyCount) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    BootPastGuide();
    Page_DataUi& hud = Hud();
    DataManager& data = DataManager::Instance();
    EXPECT_TRUE(hud.chestHandleSet()) << "counting since the display opened";
    // The countdown already runs since the boot. Starting it again here gives the waits below a
    // known zero point.
    hud.ShowDoubleButton();  // starts it again, now
    EXPECT_EQ(Get<eng::Text>("txtFreeChestCd")->text(), "04:59") << "right after the start";
    EXPECT_TRUE(Shown("btnFreeChest"));
    const int chests = data.ChestCount();
    // A common chest opened in the shop during the countdown changes nothing.
    hud.ResetFreeChest();
    // The day's key is written only when a ready chest is used, so a missing key means that
    // nothing was taken yet.
    EXPECT_FALSE(GameDataManager::Instance().HasKey(ChestKey()));
    // Counted from the restart, the three waits reach 298.5, 299.5 and 300.5 s: not ready, then
    // 00:00 but still counting, then ready.
    Run("advance 298.5");
    EXPECT_FALSE(Shown("btnRewardBoxOpen"));
    Run("advance 1");
    EXPECT_EQ(Get<eng::Text>("txtFreeChestCd")->text(), "00:00");
    Run("advance 1");
    EXPECT_TRUE(Shown("btnRewardBoxOpen")) << "ready after 300 s";
    EXPECT_FALSE(Shown("btnFreeChest"));
    // The chest is added to the player's count when it becomes ready, and the countdown handle is
    // cleared at the same moment.
    EXPECT_EQ(data.ChestCount(), chests + 1);
    EXPECT_FALSE(hud.chestHandleSet());
    EXPECT_EQ(GameDataManager::Instance().GetInt("StaffGuide", 0), 1) << "the staff guide's trigger";

    // Each opening of a shop chest while the ready chest shows uses one of today's three.
    for (int left : {2, 1, 0}) {
        hud.ResetFreeChest();
        // The default of -1 tells a missing key from a stored 0. The count goes 3 to 2, 1 and 0,
        // and each call that leaves some starts a new 300 s countdown.
        EXPECT_EQ(GameDataManager::Instance().GetInt(ChestKey(), -1), left);
        // At 0 no further countdown starts, so there is nothing to wait for.
        if (left == 0) break;
        EXPECT_TRUE(Shown("btnFreeChest"));
        Run("advance 301");
        EXPECT_TRUE(Shown("btnRewardBoxOpen"));
    }
    EXPECT_FALSE(Shown("btnFreeChest"));
    EXPECT_FALSE(Shown("btnRewardBoxOpen")) << "today's chests are used up";
    hud.ResetFreeChest();
    EXPECT_EQ(GameDataManager::Instance().GetInt(ChestKey(), -1), 0) << "nothing more today";

    // A relaunch on the same day shows neither chest; a hostile count reads within the day's three.
    Boot();
    // The directory and the date are unchanged, so the new launch finds the stored 0 under the
    // same key.
    EXPECT_FALSE(Shown("btnFreeChest"));
    EXPECT_FALSE(Shown("btnRewardBoxOpen"));
    GameDataManager::Instance().SetInt(ChestKey(), 1000000);
    // The stored count is read when the display opens, so the game must boot again before the
    // limit to the daily number shows.
    Boot();
    EXPECT_EQ(Hud().freeChestTimes, Page_DataUi::kFreeChestsPerDay);
}

TEST_F(HudButtonsScenario, AChestOpenedPastMidnightLowersTheCountUnderTheNewDate) {
    BootPastGuide();
    // Kept before the clock moves, because ChestKey() answers with the new date afterwards.
    const std::string yesterday = ChestKey();
    // Passes the 300 s countdown, so the chest becomes ready on the old date and is opened on the
    // new one.
    Run("advance 301");
    ASSERT_FALSE(Hud().chestHandleSet()) << "the chest is ready";
    Run("clock set 2026-12-28T00:00:05");
    Hud().ResetFreeChest();
    EXPECT_NE(ChestKey(), yesterday);
    // The new day starts from the full number and loses one for this opening, while nothing is
    // written under the old date.
    EXPECT_EQ(GameDataManager::Instance().GetInt(ChestKey(), -1), Page_DataUi::kFreeChestsPerDay - 1);
    EXPECT_FALSE(GameDataManager::Instance().HasKey(yesterday));
}

TEST_F(HudButtonsScenario, TheGuidesRevealStepsRunTheDisplaysAnimations) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    Boot();
    bool orderDone = false;
    // The callback sets a local variable by reference, so that variable must live until the
    // animation has ended.
    guide_links::RevealHudFeature("ShowOrderSystem", [&] { orderDone = true; });
    EXPECT_FALSE(orderDone);
    Run("advance 0.6");
    EXPECT_TRUE(orderDone);
    // The sprite is changed by the reveal, so this checks the button's look and not just that it
    // is active.
    EXPECT_EQ(Get<eng::Image>("btnOrder")->sprite, "Bt_zy_blue");
    EXPECT_TRUE(Shown("OrderTips"));

    bool staffDone = false;
    guide_links::RevealHudFeature("ShowStaffSystem", [&] { staffDone = true; });
    // The button is active from the start of its animation; only its scale still has to settle at
    // 1.
    EXPECT_TRUE(Shown("btnStaff"));
    Run("advance 2");
    EXPECT_TRUE(staffDone);
    EXPECT_NEAR(Widget("btnStaff")->localScale().x, 1, 0.01f);

    guide_links::ShowHudDoubleButton();
    EXPECT_TRUE(Shown("HideInGuide"));
    EXPECT_TRUE(Hud().chestHandleSet()) << "the free chest counts down";
    guide_links::EnableHudWarning(true);
    EXPECT_TRUE(Shown("Warning"));
    guide_links::EnableHudWarning(false);
    EXPECT_FALSE(Shown("Warning"));
}

TEST_F(HudButtonsScenario, RevealsOfUnbuiltPanelsEndAtOnceAndShowNothing) {
    // Refuses just the two panels behind the staff and album buttons, so the other buttons stay
    // available.
    Page_DataUi::SetPanelCheck(
        [](const std::string& panel) { return panel != "UIStaff" && panel != "UINewChips"; });
    Boot();
    for (const char* routine : {"ShowStaffSystem", "ShowAlbumSystem"}) {
        bool done = false;
        guide_links::RevealHudFeature(routine, [&] { done = true; });
        // No time is advanced: the callback has to run before the reveal returns, or a guide step
        // waiting for it would hang.
        EXPECT_TRUE(done) << routine;
    }
    EXPECT_FALSE(Shown("btnStaff"));
    EXPECT_FALSE(Shown("btnAlbum"));
}

TEST_F(HudButtonsScenario, TheOrderButtonBeforeItsGuideOnlyShowsATip) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    BootPastGuide();
    ASSERT_TRUE(Shown("btnOrder"));
    // Compared as a difference, because tips may already have been shown during the boot.
    const size_t tips = TipsManager::Instance().shownTips().size();
    ASSERT_EQ(Run("tap-ui Page_DataUi/btnOrder").rfind("ok", 0), 0u);
    ASSERT_EQ(TipsManager::Instance().shownTips().size(), tips + 1);
    EXPECT_EQ(Run("panels").find("UIOrder"), std::string::npos);
}

TEST_F(HudButtonsScenario, AnOfferPageGetsTheButtonAndItsCloseActionSlidesTheButtonAway) {
    Page_DataUi::SetPanelCheck([](const std::string&) { return true; });
    // An offer page's record as the pages declare it; the page itself is not part of this test.
    struct OfferRecord : UIDataBase {
        // OfferPageData fills these members by name, so a record type passed to it must declare
        // all three.
        std::function<void(eng::GameObject*, float)> action;
        eng::Handle<eng::GameObject> Obj;
        float PosX = 0;
    };
    std::shared_ptr<OfferRecord> record;
    int made = 0;
    // Replaces the maker for this page name, so the tap hands the record to the test. It holds
    // references to made and record.
    Page_DataUi::SetPanelDataMaker("Page_Ad_Money", [&](const HudPanelArgs& args) {
        ++made;
        // The cast is unchecked. It is valid because OfferPageData was given the same record type.
        record = std::static_pointer_cast<OfferRecord>(Page_DataUi::OfferPageData<OfferRecord>()(args));
        return record;
    });
    BootPastGuide();
    EventManager::Instance().Send<EventID::AdsShowFreeCashButton>({true});
    Run("advance 1.1");
    ASSERT_EQ(Run("tap-ui Page_DataUi/Button_FreeCash/Content/Button").rfind("ok", 0), 0u);
    // Removed right after the tap, because the static maker would otherwise keep references to
    // this test's local variables.
    Page_DataUi::SetPanelDataMaker("Page_Ad_Money", nullptr);
    ASSERT_EQ(made, 1);
    EXPECT_EQ(record->Obj.Get(), Widget("Button_FreeCash"));
    EXPECT_EQ(record->PosX, 300);
    ASSERT_TRUE(record->action);
    // Calls the close action by hand with the values the page would hold. The slide takes between
    // 0.5 and 1.2 s and hides the button at its end.
    record->action(record->Obj.Get(), record->PosX);  // the page closes without the offer taken
    Run("advance 0.5");
    EXPECT_TRUE(Shown("Button_FreeCash")) << "still sliding";
    Run("advance 0.7");
    EXPECT_FALSE(Shown("Button_FreeCash"));
    // The close action leaves the content at the PosX it was given, 300, whereas a ring that runs
    // out leaves it at 0.
    EXPECT_NEAR(ContentX("Button_FreeCash"), 300, 0.5f);
}

// With every panel of this game built, the buttons a returning player sees open their real panels, and an
// offer taken through its button starts what it offers.
TEST_F(HudButtonsScenario, TheButtonsOpenTheirRealPanelsAndTheTruckOfferStartsItsBoost) {
    // The panel check is not replaced here, so each tap has to open a panel that is really built.
    BootPastGuide();
    // Closes the panel again and waits a second, so the next tap starts from the bare display. A
    // failed ASSERT leaves only this lambda.
    auto tapOpens = [&](const std::string& button, const std::string& panel) {
        SCOPED_TRACE(button);
        ASSERT_EQ(Run("tap-ui Page_DataUi/" + button).rfind("ok", 0), 0u);
        Run("advance 0.5");
        EXPECT_TRUE(UIManager::Instance().IsOpen(panel)) << Run("panels");
        UIManager::Instance().CloseUI(panel);
        Run("advance 1");
    };
    tapOpens("HideInGuide/btnResearch", "UIResearch");
    tapOpens("HideInGuide/btnPiggyBank", "UIPiggyBank");
    tapOpens("HideInGuide/Button_DoubleIcome", "Page_Ad_DoubleIcome");

    // The schedule shows the truck offer 90 s after launch; its page starts the boost through the offer.
    for (int i = 0; i < 100 && !Shown("Button_Truck"); ++i) Run("advance 1");
    // The loop above stops within a second of the button's appearing, well inside its 20 s ring.
    // Its limit of 100 steps turns a missing offer into a failure here instead of an endless wait.
    ASSERT_TRUE(Shown("Button_Truck"));
    Run("advance 1.1");
    // Read before the offer is taken, to check below that exactly one use was spent.
    const int left = AdsManager::Instance().YunshucheAdsTimes();
    ASSERT_EQ(Run("tap-ui Page_DataUi/Button_Truck/Content/Button").rfind("ok", 0), 0u);
    Run("advance 0.5");
    ASSERT_TRUE(UIManager::Instance().IsOpen("Page_Ad_Truck")) << Run("panels");
    ASSERT_EQ(Run("tap-ui Page_Ad_Truck/Main/Button_AdGet").rfind("ok", 0), 0u);
    Run("advance 1.5");
    EXPECT_EQ(Run("store BoolInBoostTruck"), "1");
    EXPECT_EQ(AdsManager::Instance().YunshucheAdsTimes(), left - 1);
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_Truck"));
    EXPECT_TRUE(Shown("Image_TruckRemainTimeProgressbg")) << "the button shows the running boost";
}

TEST_F(HudButtonsScenario, TheSleepButtonShowsWhileAVehicleSleepsAndGlidesTheCameraToIt) {
    BootPastGuide();
    EXPECT_FALSE(Shown("btnSleep"));
    std::vector<CarBase*> cars = driver->engine().FindObjectsOfType<CarBase>();
    ASSERT_FALSE(cars.empty());
    // Setting the flag alone does not refresh the button; the event sent after it does.
    cars.front()->IsSleep = true;
    EventManager::Instance().Send<EventID::RefreshDataUISleepSystem>();
    ASSERT_TRUE(Shown("btnSleep"));
    std::vector<int> steps;
    // Kept in a variable so that the same handler can be unregistered. It writes to the local
    // steps, so it must not stay registered after the test.
    const EventHandler record(&steps, 1, [&steps](int, const EventParams& p) {
        if (const auto* a = EventArgs<EventID::FinishOneGuide>(p)) steps.push_back(a->step);
    });
    EventManager::Instance().Register(EventID::FinishOneGuide, record);
    const eng::Vec3 before = CameraManager::Instance().gameObject()->position();
    ASSERT_EQ(Run("tap-ui Page_DataUi/btnSleep").rfind("ok", 0), 0u);
    EventManager::Instance().UnRegister(EventID::FinishOneGuide, record);
    // The handler was registered only around the tap, so the tap itself must have sent step 102,
    // exactly once.
    EXPECT_EQ(steps, std::vector<int>{102});
    Run("advance 3");
    const eng::Vec3 after = CameraManager::Instance().gameObject()->position();
    // Adds the movement along x and z and leaves out the height, so a mere change in height would
    // not pass as a glide.
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.z - before.z), 1.0f) << "the camera glided";
    cars.front()->IsSleep = false;
    EventManager::Instance().Send<EventID::RefreshDataUISleepSystem>();
    EXPECT_FALSE(Shown("btnSleep"));
}

}  // namespace
