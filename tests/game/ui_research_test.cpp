// The research panel in the booted game, opened through the panel manager by name: which rows each tab
// lists, which buttons a row shows for the wallet, what buying, the research offer and the research-point
// packs do to the wallet and the saved levels, and how untrusted saved levels are read.
#include "economy/ui_research.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_fixture.h"
#include "economy/point_ui_item.h"
#include "economy/research_data.h"
#include "economy/ui_research_item.h"
#include "engine/ui/image.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/localization_manager.h"
#include "framework/record_ids.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "offers/ads_manager.h"
#include "offers/page_ad_diamond.h"

namespace {

// Drives the research panel in a running game: the tests put the wallet and the research levels
// into a known state, open the panel, press its buttons and read back balances, levels and visible
// buttons. Open closes an earlier panel first, so the rows are built from the state of that
// moment. Row and ListedIds then find rows through the data each one carries, and Buttons
// condenses what a row shows into letters. The wallet and the research records are reached through
// shared singletons, so a test sets them before Open unless it is about a live redraw.
class UIResearchTest : public game_test::DriverScenario {
  protected:
    void SetUp() override {
        DriverScenario::SetUp();
        PastTheFirstGuide();
    }
    // A failed open or a panel of another type is recorded by EXPECT, which does not stop the
    // test, so the null still goes back to the caller.
    UIResearch* Open() {
        UIManager::Instance().CloseUI("UIResearch");
        auto* panel = dynamic_cast<UIResearch*>(UIManager::Instance().OpenUI("UIResearch", UILevel::PopUp));
        EXPECT_NE(panel, nullptr);
        Run("advance 1");  // popped in
        return panel;
    }
    // Keeps the panel's own order, because the tests compare whole lists; empty handles and rows
    // without data are skipped.
    static std::vector<std::string> ListedIds(const UIResearch& panel) {
        std::vector<std::string> ids;
        for (const auto& row : panel._items)
            if (row && row->Data) ids.push_back(row->Data->ID);
        return ids;
    }
    // Searches only the rows the panel holds at the moment, so an epic record is found only after
    // switching to the epic tab. A missing row marks the test as failed and returns null.
    static UIResearchItem* Row(const UIResearch& panel, const std::string& id) {
        for (const auto& row : panel._items)
            if (row && row->Data && row->Data->ID == id) return row.Get();
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    // Gives the live record, not a copy: what a test changes here is what the panel reads. The
    // result is dereferenced unchecked, so the ID must exist in the loaded data.
    static ResearchData& Record(const std::string& id) {
        return *DataManager::Instance().GetResearchData(id);
    }
    // Which of the five buttons show, as "buy ads money diamond max" letters.
    static std::string Buttons(const UIResearchItem& row) {
        // Letters are appended in the fixed order B, A, M, D, X, so expected strings must follow
        // it: "AM" is the ads button together with the not-enough-money one, and "BD" the buy
        // button together with the not-enough-diamond one.
        std::string shown;
        const auto mark = [&](const eng::Handle<eng::GameObject>& b, char c) {
            // Reads the button's own active flag, so a hidden parent does not change the letters.
            if (b && b->activeSelf()) shown += c;
        };
        mark(row.btnBuy, 'B');
        mark(row.btnAds, 'A');
        mark(row.btnNotEnoughMoney, 'M');
        mark(row.btnNotEnoughDiamond, 'D');
        mark(row.btnLevelMax, 'X');
        return shown;
    }
    static bool IsOpen(const char* panel) { return UIManager::Instance().IsOpen(panel); }
};

TEST_F(UIResearchTest, TheCommonTabListsOnlyRowsWhoseLineIsBuiltAndTheEpicTabTheEpicRows) {
    UIResearch* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> common{"流水线1收益",  "运输车速度", "叉车速度",
                                          "叉车装货速度", "研究花费",   "图鉴收益"};
    EXPECT_EQ(ListedIds(*panel), common) << "lines 2 to 7 are not built yet";

    Run("tap-ui UIResearch/TlgEpic");
    EXPECT_EQ(ListedIds(*panel),
              (std::vector<std::string>{"freecash奖励", "卡车加速时间", "叉车加速时间", "双倍收益时间"}));
    for (const auto& row : panel->_items) {
        // Without this check an empty icon list would let the loop below pass without testing
        // anything.
        EXPECT_FALSE(row->objMoneyIcon.empty());
        for (const auto& icon : row->objMoneyIcon) EXPECT_FALSE(icon->activeSelf()) << "diamond prices";
        EXPECT_TRUE(row->objDiamondIcon->activeSelf());
    }
    Run("tap-ui UIResearch/TlgCommon");
    EXPECT_EQ(ListedIds(*panel), common);

    DataManager::Instance().SetMoney(1e9);
    Run("buy line");
    EXPECT_EQ(ListedIds(*panel), common) << "an open panel keeps its rows";
    panel = Open();
    EXPECT_EQ(ListedIds(*panel),
              (std::vector<std::string>{"流水线1收益", "流水线2收益", "运输车速度", "叉车速度",
                                        "叉车装货速度", "研究花费", "图鉴收益"}));
}

// Common rows are priced in money and epic rows in diamonds, and the other currency never helps: a
// common row with 10 money and a million diamonds shows "AM", an epic row with a billion money and
// one diamond shows "BD". At the maximum level the empty wallet no longer matters and only "X" is
// left.
TEST_F(UIResearchTest, EachRowShowsTheButtonsItsWalletAllows) {
    struct Case {
        const char* id;
        int level;  // -1: the maximum
        double money, diamonds;
        const char* buttons;
    } cases[] = {
        {"运输车速度", 0, 1e6, 0, "B"},    {"运输车速度", 0, 10, 1e6, "AM"},
        {"卡车加速时间", 0, 0, 1000, "B"}, {"卡车加速时间", 0, 1e9, 1, "BD"},
        {"运输车速度", -1, 0, 0, "X"},     {"卡车加速时间", -1, 0, 0, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
        ResearchData& record = Record(c.id);
        // Level and wallet are set before Open, so the row is drawn from them the first time.
        record.SetCurLevel(c.level < 0 ? record.MaxLevel() : c.level);
        DataManager::Instance().SetMoney(c.money);
        DataManager::Instance().SetDiamond(c.diamonds);
        UIResearch* panel = Open();
        if (record.IsEpic) Run("tap-ui UIResearch/TlgEpic");
        UIResearchItem* row = Row(*panel, c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Buttons(*row), c.buttons);
        EXPECT_EQ(row->txtLv->text(), "Lv." + std::to_string(record.CurLevel()));
        // Both sides are converted to float first; an integer division would give 0 for every
        // level below the maximum.
        EXPECT_FLOAT_EQ(row->imgProgress->fillAmount, float(record.CurLevel()) / float(record.MaxLevel()));
        // Puts the record back to level 0, so a raised level does not linger while a later case
        // works on the other record.
        record.SetCurLevel(0);
    }
}

TEST_F(UIResearchTest, TheRowsFollowTheWalletWhileThePanelIsOpen) {
    ResearchData& truck = Record("运输车速度");
    DataManager::Instance().SetMoney(0);
    UIResearch* panel = Open();
    UIResearchItem* row = Row(*panel, "运输车速度");
    EXPECT_EQ(Buttons(*row), "AM");
    // The wallet was empty, so it now holds exactly the price, which is enough for the buy button.
    // CreditMoney is used because it sends the refresh event the row listens to; the same row
    // pointer is read again without reopening.
    DataManager::Instance().CreditMoney(truck.CurPrice());
    EXPECT_EQ(Buttons(*row), "B") << "redrawn on RefreshDataUI";
}

TEST_F(UIResearchTest, BuyingTheLastLevelWithExactlyItsPriceLeavesNothingAndShowsTheMaximum) {
    ResearchData& record = Record("叉车装货速度");
    record.SetCurLevel(record.MaxLevel() - 1);
    // Read after the level is set, so it is the price of the last step.
    DataManager::Instance().SetMoney(record.CurPrice());
    UIResearch* panel = Open();
    UIResearchItem* row = Row(*panel, record.ID);
    row->OnBuyClick();
    EXPECT_EQ(DataManager::Instance().Money(), 0);
    EXPECT_EQ(record.CurLevel(), record.MaxLevel());
    // Reads the saved value under the "R_" key, to show that the purchase reached the store and
    // not just the record in memory.
    EXPECT_EQ(Run("store R_叉车装货速度"), std::to_string(record.MaxLevel()));
    EXPECT_EQ(Buttons(*row), "X");
    EXPECT_FLOAT_EQ(row->imgProgress->fillAmount, 1);
    row->OnBuyClick();
    EXPECT_EQ(record.CurLevel(), record.MaxLevel()) << "nothing beyond the maximum";
    EXPECT_EQ(DataManager::Instance().Money(), 0);
}

TEST_F(UIResearchTest, AShortWalletSpendsNothingAndOpensItsPrompt) {
    struct Case {
        const char* id;
        const char* prompt;
    } cases[] = {{"运输车速度", "Page_Ad_NoMoney"}, {"双倍收益时间", "Page_Ad_Diamond"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ResearchData& record = Record(c.id);
        // The currency the row needs is one short of its price while the other is plentiful, so a
        // purchase paid from the wrong balance would show up below.
        DataManager::Instance().SetMoney(record.IsEpic ? 1e9 : record.CurPrice() - 1);
        DataManager::Instance().SetDiamond(record.IsEpic ? record.CurPrice() - 1 : 1e9);
        // The balances are read back through the wallet, so the later comparison is with what it
        // really held before the click.
        const double money = DataManager::Instance().Money(), diamonds = DataManager::Instance().Diamond();
        UIResearch* panel = Open();
        if (record.IsEpic) Run("tap-ui UIResearch/TlgEpic");
        // The buy button itself, as a tap that got past the covering button would press it.
        Row(*panel, c.id)->OnBuyClick();
        EXPECT_EQ(DataManager::Instance().Money(), money);
        EXPECT_EQ(DataManager::Instance().Diamond(), diamonds);
        EXPECT_EQ(record.CurLevel(), 0);
        EXPECT_TRUE(IsOpen(c.prompt));
        // Applies only to the case whose prompt is the diamond page; for the money prompt there is
        // nothing to check here.
        if (auto* page = UIManager::Instance().GetUI<Page_Ad_Diamond>()) {
            EXPECT_TRUE(page->mData().NeedCd);
        }
        // Closed before the next case, so that one opens the panel without a leftover prompt.
        UIManager::Instance().CloseUI(c.prompt);
    }
}

TEST_F(UIResearchTest, TwoClicksInOneFrameBuyOneLevel) {
    ResearchData& record = Record("运输车速度");
    DataManager::Instance().SetMoney(1e9);
    UIResearch* panel = Open();
    UIResearchItem* row = Row(*panel, record.ID);
    // Taken before the first click, while the record is still at level 0, because the clicks raise
    // the level.
    const double price = record.CurPrice();
    row->OnBuyClick();
    // No frame passes between the two calls, so the second has to be ignored: one level is gained
    // and one price is paid, though the wallet could afford more.
    row->OnBuyClick();
    EXPECT_EQ(record.CurLevel(), 1);
    EXPECT_EQ(DataManager::Instance().Money(), 1e9 - price);
    Run("frames 1");
    row->OnBuyClick();
    EXPECT_EQ(record.CurLevel(), 2) << "a later tap buys the next level";
}

TEST_F(UIResearchTest, TheResearchOfferGrantsALevelForFreeUntilTodaysOffersAreUsed) {
    ResearchData& record = Record("叉车速度");
    // With no money, a level gained below can only have come from the offer.
    DataManager::Instance().SetMoney(0);
    UIResearch* panel = Open();
    UIResearchItem* row = Row(*panel, record.ID);
    ASSERT_EQ(Buttons(*row), "AM");
    const int left = AdsManager::Instance().ResearchAdsTimes();
    ASSERT_EQ(left, AdsManager::Instance().MaxResearchAdsTimes);
    EXPECT_EQ(panel->txtAdsTimes->text(), "10/10");
    Run("tap-ui UIResearch/Bg/View/Viewport/Content/UIResearchItem/btnAds");  // the first row: line 1 income
    EXPECT_EQ(Record("流水线1收益").CurLevel(), 1);
    EXPECT_EQ(DataManager::Instance().Money(), 0);
    EXPECT_EQ(AdsManager::Instance().ResearchAdsTimes(), left - 1);
    EXPECT_EQ(panel->txtAdsTimes->text(), "9/10");

    // The offers are used up directly instead of by nine more taps; the click must then leave the
    // level alone and show a tip.
    AdsManager::Instance().SetResearchAdsTimes(0);
    row->OnAdsClick();
    EXPECT_EQ(record.CurLevel(), 0);
    const std::string tip =
        LocalizationManager::Instance().GetValue("剩余广告次数不足", SystemLanguage::Unknown);
    // Stops the test here if no tip was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(TipsManager::Instance().shownTips().empty());
    EXPECT_EQ(TipsManager::Instance().shownTips().back(), tip);
}

TEST_F(UIResearchTest, TheDescriptionShowsTheCurrentBonusInGreen) {
    ResearchData& record = Record("运输车速度");
    // The record is shared with the rest of the game data, so its value is remembered here and put
    // back at the end of the test.
    const float value = record.Value;
    record.Value = 2.5f;
    // Level 3 times 2.5 gives the 7.5 looked for in the text.
    record.SetCurLevel(3);
    UIResearch* panel = Open();
    const std::string des = Row(*panel, record.ID)->txtDes->text();
    EXPECT_NE(des.find("<color=green>7.5</color>"), std::string::npos) << des;
    EXPECT_FLOAT_EQ(record.CurBuffValue(), 7.5f);
    record.DoLevelUp();  // as the developer panel raises it
    // One more level makes 4 times 2.5, shown as "10" without decimals. The panel was not
    // reopened, so the row has redrawn itself.
    EXPECT_NE(Row(*panel, record.ID)->txtDes->text().find("<color=green>10</color>"), std::string::npos);
    record.Value = value;
}

// The limits apply when the level is read: 999 and the largest int come back as the maximum, -4 as
// 0, and 3, which is in range, unchanged. The bonus is computed from the limited level, so a huge
// saved number cannot inflate it.
TEST_F(UIResearchTest, AnUntrustedSavedLevelIsReadWithinZeroAndTheMaximum) {
    ResearchData& record = Record("图鉴收益");
    struct Case {
        int stored;
        int level;
    } cases[] = {{999, record.MaxLevel()}, {-4, 0}, {2147483647, record.MaxLevel()}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, past SetCurLevel, and read back at once without reloading
        // the record.
        GameDataManager::Store().SetInt("R_" + record.ID, c.stored);
        EXPECT_EQ(record.CurLevel(), c.level);
        EXPECT_FLOAT_EQ(record.CurBuffValue(), record.Value * float(c.level));
    }
    GameDataManager::Store().SetString("R_" + record.ID, "x7");
    EXPECT_EQ(record.CurLevel(), 0) << "not a number";
    GameDataManager::Store().SetInt("R_" + record.ID, 999);
    // Plenty of money, so it is the level and not the wallet that hides the buy button.
    DataManager::Instance().SetMoney(1e12);
    UIResearch* panel = Open();
    UIResearchItem* row = Row(*panel, record.ID);
    EXPECT_EQ(Buttons(*row), "X");
    row->OnBuyClick();
    EXPECT_EQ(DataManager::Instance().Money(), 1e12) << "a clamped maximum sells nothing";
}

TEST_F(UIResearchTest, AResearchPointPackNeedsItsDiamonds) {
    UIResearch* panel = Open();
    // The false leaves out packs under inactive objects, so the first one found is a pack that is
    // showing.
    std::vector<PointUIItem*> packs = panel->gameObject()->GetComponentsInChildren<PointUIItem>(false);
    ASSERT_FALSE(packs.empty());
    PointUIItem* pack = packs.front();
    // A positive price keeps the "one short" balance below from going negative, and a positive
    // reward makes the gain visible.
    ASSERT_GT(pack->Diamond, 0);
    ASSERT_GT(pack->Point, 0);
    EXPECT_EQ(pack->txtReward->text(), std::to_string(pack->Point));
    EXPECT_EQ(pack->txtPrice->text(), std::to_string(pack->Diamond));
    const auto gray = [pack] {
        return pack->btnBuy->gameObject()->GetComponent<eng::Image>()->material == "gray_mat";
    };
    DataManager& data = DataManager::Instance();

    data.SetDiamond(pack->Diamond - 1);
    // Spends nothing; it is called for its refresh, which makes the pack choose its material again
    // for the new balance.
    data.UseDiamond(0);  // RefreshDataUI
    EXPECT_TRUE(gray());
    const int points = data.RPoint();
    pack->OnBuyClick();
    EXPECT_EQ(data.Diamond(), pack->Diamond - 1);
    EXPECT_EQ(data.RPoint(), points);

    // Exactly the price is enough: the pack is no longer gray and the purchase takes the balance
    // to 0.
    data.SetDiamond(pack->Diamond);
    data.UseDiamond(0);
    EXPECT_FALSE(gray());
    pack->OnBuyClick();
    EXPECT_EQ(data.Diamond(), 0);
    EXPECT_EQ(data.RPoint(), points + pack->Point);
    // No extra refresh is sent here, so the purchase itself has to turn the pack gray again.
    EXPECT_TRUE(gray());
}

TEST_F(UIResearchTest, ClosingReturnsTheRowsToTheirPool) {
    UIResearch* panel = Open();
    // A copy of the handles, taken before closing, so the rows can still be examined whatever the
    // panel does with its own list.
    std::vector<eng::Handle<UIResearchItem>> rows = panel->_items;
    ASSERT_FALSE(rows.empty());
    Run("tap-ui UIResearch/btnClose");
    // Gives the closing time to finish before the panel and its rows are checked.
    Run("advance 1");
    EXPECT_FALSE(IsOpen("UIResearch"));
    for (const auto& row : rows) {
        ASSERT_TRUE(row) << "pooled, not destroyed";
        EXPECT_FALSE(row->gameObject()->activeSelf());
    }
}

}  // namespace
