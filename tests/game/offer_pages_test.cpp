// The seven offer pages in the booted game: accepting lowers the page's own daily counter and grants its
// reward; with none left today the toast shows and nothing is granted; the close that follows does what the
// page's opener relies on (button hidden, wait restarted) and pays nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "offers/ads_manager.h"
#include "offers/page_ad_diamond.h"
#include "offers/page_ad_double_icome.h"
#include "offers/page_ad_forklift.h"
#include "offers/page_ad_money.h"
#include "offers/page_ad_no_diamond.h"
#include "offers/page_ad_no_money.h"
#include "offers/page_ad_truck.h"

namespace {

// Boots the game through the driver and finishes the first guide before a test starts, so the
// tests meet the offer pages as a player past the tutorial would.
class OfferPagesTest : public game_test::DriverScenario {
  protected:
    void SetUp() override {
        DriverScenario::SetUp();
        PastTheFirstGuide();
    }
    // Opens the page by class name as its openers do and lets it pop in.
    UIBase* Open(const std::string& page, std::shared_ptr<UIDataBase> data = nullptr) {
        // The check here does not stop the test, so the returned pointer can still be null. A
        // caller that dereferences it has to test it first, as the double income test does.
        UIBase* panel = UIManager::Instance().OpenUI(page, UILevel::PopUp, std::move(data));
        EXPECT_NE(panel, nullptr) << page;
        Run("advance 1");
        return panel;
    }
    // Tests compare this count with one taken earlier, so toasts left by previous loop passes do
    // not matter.
    static size_t Toasts() { return TipsManager::Instance().shownTips().size(); }
};

struct PageCase {
    const char* page;
    // Points at a static counter of AdsManager. Two pages can name the same one: Page_Ad_Money and
    // Page_Ad_NoMoney both draw on MoneyAds, so what one case leaves in the counter is what the
    // next one finds.
    const DailyAdsCounter* counter;
    // What the page grants, read before and after.
    std::function<double()> measure;
    double grant;  // expected rise of `measure`; <0: the free-cash amount
    // False for the double income page, which stays up so that further offers can be taken. The
    // test then has to close it through its button.
    bool closesAfterGrant;
};

std::vector<PageCase> Pages() {
    // The lambdas below capture these references, which name the singletons and not locals of this
    // function, so they can still be called after it returns. The boost lambdas turn a flag into
    // 1.0 or 0.0, so a grant of 1 means the boost went from off to on.
    DataManager& data = DataManager::Instance();
    AdsManager& ads = AdsManager::Instance();
    const auto money = [&data] { return data.Money(); };
    const auto diamonds = [&data] { return data.Diamond(); };
    return {
        {"Page_Ad_Money", &AdsManager::MoneyAds, money, -1, true},
        {"Page_Ad_NoMoney", &AdsManager::MoneyAds, money, -1, true},
        {"Page_Ad_Diamond", &AdsManager::DiamondAds, diamonds, 20, true},
        {"Page_Ad_NoDiamond", &AdsManager::DiamondAds, diamonds, 20, true},
        // One offer banks one offer's time: 600 s with the research at level 0.
        {"Page_Ad_DoubleIcome", &AdsManager::DoubleIncomeAds,
         [&ads] { return double(ads.AdsDoubleCurTime()); }, 600, false},
        {"Page_Ad_Truck", &AdsManager::YunshucheAds, [&ads] { return ads.BoolInBoostTruck() ? 1.0 : 0.0; }, 1,
         true},
        {"Page_Ad_Forklift", &AdsManager::ChacheAds, [&ads] { return ads.BoolInBoostForklift() ? 1.0 : 0.0; },
         1, true},
    };
}

// Each page goes through two rounds: one accept with a full counter, then one with the counter
// forced to zero. The measured value is compared with a reading taken just before the tap, so
// earlier cases do not disturb it.
TEST_F(OfferPagesTest, AcceptingLowersTheOwnCounterAndGrantsOnceAtZeroNothing) {
    for (const PageCase& c : Pages()) {
        SCOPED_TRACE(c.page);
        const std::string accept = std::string("tap-ui ") + c.page + "/Button_AdGet";
        const int cap = c.counter->cap();
        ASSERT_EQ(c.counter->Get(), cap) << "a fresh day starts full";
        // A negative grant is replaced by the free-cash amount at this point in the run, before
        // the page pays. The check that follows keeps a zero amount from making the comparison
        // pass without proving anything.
        const double grant = c.grant >= 0 ? c.grant : FreeCashOfferAmount();
        ASSERT_GT(grant, 0);

        Open(c.page);
        const double before = c.measure();
        Run(accept);
        // The double income page gets no second tap, because it stays open and a second tap there
        // would be a real second offer.
        if (c.closesAfterGrant) {
            // An impatient second tap while the page shrinks away pays nothing more.
            driver->Execute(accept);
        }
        // For a diamond page the difference has to be exactly 20. If the second tap had paid as
        // well it would be 40, and the counter would stand at cap - 2.
        EXPECT_DOUBLE_EQ(c.measure() - before, grant);
        EXPECT_EQ(c.counter->Get(), cap - 1);
        Run("advance 1");
        // The second that has just passed gives the page time to shrink away, so by now it is open
        // exactly when closesAfterGrant is false.
        EXPECT_EQ(UIManager::Instance().IsOpen(c.page), !c.closesAfterGrant);
        if (!c.closesAfterGrant) Run(std::string("tap-ui ") + c.page + "/Button_Close");
        Run("advance 1");
        ASSERT_FALSE(UIManager::Instance().IsOpen(c.page));

        // None left today: the toast, no offer asked for, nothing granted.
        c.counter->Set(0);
        // The accepted round switched a boost on. Left on, the truck or forklift measure would
        // read 1 before and after the refused tap, and a wrong grant would go unnoticed.
        AdsManager::Instance().SetBoolInBoostTruck(false);
        AdsManager::Instance().SetBoolInBoostForklift(false);
        Open(c.page);
        const size_t toasts = Toasts();
        const double atZero = c.measure();
        // This total rises when a reward offer is taken, so an unchanged value after the tap shows
        // that the refusal came before the offer was requested.
        const int offersTaken = DataManager::Instance().RewardAdsTimes();
        Run(accept);
        EXPECT_DOUBLE_EQ(c.measure(), atZero);
        EXPECT_EQ(c.counter->Get(), 0);
        EXPECT_EQ(DataManager::Instance().RewardAdsTimes(), offersTaken) << "the facade was not asked";
        // This one has to stop the test on failure, because the next check reads the last toast
        // and needs the list not to be empty.
        ASSERT_EQ(Toasts(), toasts + 1);
        EXPECT_EQ(TipsManager::Instance().shownTips().back(),
                  UtilExtension::AsLocalization("剩余广告次数不足"));
        EXPECT_TRUE(UIManager::Instance().IsOpen(c.page)) << "a refused offer leaves the page up";
        Run(std::string("tap-ui ") + c.page + "/Button_Close");
        Run("advance 1");
        // Refills the shared counter. Without this Page_Ad_NoMoney would start at zero after
        // Page_Ad_Money and fail the full-day check at the top of the loop.
        c.counter->Set(cap);
    }
}

// Each case opens a page with a data record whose routine is replaced by a recording one, leaves
// by one of the two buttons, and compares what ran and what was sent. The truck page shows the
// contrast: closed, it runs the routine; accepted, it does not.
TEST_F(OfferPagesTest, ClosingDoesWhatTheOpenerReliesOn) {
    // The head-up display's button pages hide their button (the display's routine, then the event that also
    // hides the map prop); the boost pages only when refused; the not-enough pages have no button.
    struct Case {
        const char* page;
        std::shared_ptr<Page_AdButtonData> data;
        bool accept;
        bool actionRuns;
        int hideEvent;  // -1: none
    };
    const std::vector<Case> cases = {
        {"Page_Ad_Money", std::make_shared<Page_Ad_MoneyData>(), false, true,
         int(EventID::AdsShowFreeCashButton)},
        {"Page_Ad_Money", std::make_shared<Page_Ad_MoneyData>(), true, true,
         int(EventID::AdsShowFreeCashButton)},
        {"Page_Ad_Diamond", std::make_shared<Page_Ad_DiamondData>(), true, true,
         int(EventID::AdsShowDiamondButton)},
        {"Page_Ad_NoMoney", std::make_shared<Page_Ad_NoMoneyData>(), true, true, -1},
        {"Page_Ad_NoDiamond", std::make_shared<Page_Ad_NoDiamondData>(), false, false, -1},
        {"Page_Ad_Truck", std::make_shared<Page_Ad_TruckData>(), false, true, -1},
        {"Page_Ad_Truck", std::make_shared<Page_Ad_TruckData>(), true, false, -1},
        {"Page_Ad_Forklift", std::make_shared<Page_Ad_ForkliftData>(), false, true, -1},
        {"Page_Ad_Forklift", std::make_shared<Page_Ad_ForkliftData>(), true, false, -1},
        // A record of another page's type is ignored: no routine runs.
        {"Page_Ad_Money", std::make_shared<Page_Ad_NoMoneyData>(), false, false,
         int(EventID::AdsShowFreeCashButton)},
    };
    std::vector<int> hidden;
    // Records only events whose payload says hide. A payload of another type gives null from As
    // and is skipped, as is an event that shows the button.
    auto hideHandler = EventHandler(this, 1, [&hidden](int id, const EventParams& p) {
        if (const auto* shown = p.As<ShowButtonPayload>(); shown && !shown->show) hidden.push_back(id);
    });
    for (EventID id : {EventID::AdsShowFreeCashButton, EventID::AdsShowDiamondButton}) {
        EventManager::Instance().Register(id, hideHandler);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.accept ? " accepted" : " closed"));
        int actionRuns = 0;
        float slideTo = -1;
        // The routine writes to locals of this loop pass, so the page has to run it before the
        // pass ends. The later check that the page is closed comes after that moment.
        c.data->action = [&](eng::GameObject*, float x) {
            ++actionRuns;
            slideTo = x;
        };
        // The page must hand this position to the routine unchanged. Since slideTo starts at -1, a
        // routine that never ran cannot look like one that got 300.
        c.data->PosX = 300;
        hidden.clear();
        Open(c.page, c.data);
        Run(std::string("tap-ui ") + c.page + (c.accept ? "/Button_AdGet" : "/Button_Close"));
        Run("advance 1");
        ASSERT_FALSE(UIManager::Instance().IsOpen(c.page));
        EXPECT_EQ(actionRuns, c.actionRuns ? 1 : 0);
        if (c.actionRuns) EXPECT_EQ(slideTo, 300);
        // Comparing whole lists also catches a hide event sent twice. The last case expects the
        // event although its routine is ignored, so the two do not depend on each other.
        EXPECT_EQ(hidden, c.hideEvent < 0 ? std::vector<int>{} : std::vector<int>{c.hideEvent});
    }
    // The handler refers to the local list, so it has to leave the event manager before the test
    // returns.
    for (EventID id : {EventID::AdsShowFreeCashButton, EventID::AdsShowDiamondButton})
        EventManager::Instance().UnRegister(id, hideHandler);
}

// Takes four offers in a row on one open page and follows the marks, the diamonds, the banked time
// and the daily counter together.
TEST_F(OfferPagesTest, EveryThirdDoubleIncomeOfferPaysTwentyDiamondsAndTheMarksCountTowardIt) {
    AdsManager& ads = AdsManager::Instance();
    auto* page = dynamic_cast<Page_Ad_DoubleIcome*>(Open("Page_Ad_DoubleIcome"));
    ASSERT_NE(page, nullptr);
    eng::GameObject* stars =
        UIManager::Instance().FindPanelObject("Page_Ad_DoubleIcome")->FindDeep("Starlist");
    ASSERT_NE(stars, nullptr);
    const auto shownMarks = [stars] {
        int n = 0;
        for (const auto& star : stars->children()) n += star->activeSelf() ? 1 : 0;
        return n;
    };
    // Read once before the loop, so the gains in the table are running totals. The third offer
    // clears the marks and pays 20, and the fourth begins a new round of marks with the total
    // still at 20.
    const double diamonds = DataManager::Instance().Diamond();
    const struct {
        int marks;
        double diamondsGained;
    } after[] = {{1, 0}, {2, 0}, {0, 20}, {1, 20}};
    for (const auto& step : after) {
        Run("tap-ui Page_Ad_DoubleIcome/Button_AdGet");
        EXPECT_EQ(shownMarks(), step.marks);
        EXPECT_EQ(DataManager::Instance().Diamond() - diamonds, step.diamondsGained);
    }
    EXPECT_TRUE(ads.IsDouble());
    EXPECT_EQ(ads.AdsDoubleCurTime(), 1800) << "four offers of 600 s bank at most 30 minutes";
    EXPECT_EQ(ads.DoubleIncomeAdsTimes(), ads.MaxDoubleIncomeAdsTimes - 4);
    // One second off the banked 1800 leaves 1799, which is 29 minutes and 59 seconds.
    Run("advance 1");
    const auto* time = UIManager::Instance().FindPanelObject("Page_Ad_DoubleIcome")->FindDeep("Text_TimeNum");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetComponent<eng::Text>()->text(), "00:29:59") << "the time left, counting down";
}

// No time is advanced between the call and the check, so the callback has to run inside
// ShowNotEnoughMoneyAds, after the page has been registered as open.
TEST_F(OfferPagesTest, TheNotEnoughMoneyPromptOpensItsPageAndCallsBackAtOnce) {
    bool calledWithPageOpen = false;
    GameManager::Instance().ShowNotEnoughMoneyAds(
        [&] { calledWithPageOpen = UIManager::Instance().IsOpen("Page_Ad_NoMoney"); });
    EXPECT_TRUE(calledWithPageOpen);
    EXPECT_EQ(AdsManager::Instance().MoneyAdsTimes(), AdsManager::Instance().MaxMoneyAdsTimes)
        << "opening is not accepting";
}

}  // namespace
