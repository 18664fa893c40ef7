// The free-cash offer shown when money is short: accepting pays the shown cash through the head-up display,
// uses one of today's offers and closes the page.
#include "offers/page_ad_no_money.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/game_boot.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"

namespace {

// Boots the game at a fixed date, opens the free-cash offer as a pop-up and accepts it by calling
// the page's handler. The amount, the balance and the offer count are read before the accept, and
// the test then compares differences, so it depends on no particular starting values.
class PageAdNoMoneyTest : public testing::Test {
  protected:
    PageAdNoMoneyTest() {
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        const GameBootResult boot = BootGame(*engine, options);
        EXPECT_TRUE(boot.ok) << boot.error;
        engine->Advance(3.5);
    }
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

TEST_F(PageAdNoMoneyTest, AcceptingPaysTheShownCashUsesOneOfferAndCloses) {
    Page_Ad_NoMoney* page = UIManager::Instance().OpenUI<Page_Ad_NoMoney>(UILevel::PopUp);
    ASSERT_NE(page, nullptr);
    // Read while the page is open, because the accept closes it. The check for more than zero
    // keeps the payment check below from passing on an empty offer.
    const double num = page->Num;
    EXPECT_GT(num, 0);
    const double money = DataManager::Instance().Money();
    const int left = AdsManager::Instance().MoneyAdsTimes();
    page->OnclickAdsGet();
    EXPECT_EQ(DataManager::Instance().Money(), money + num) << "credited by the head-up display at once";
    EXPECT_EQ(AdsManager::Instance().MoneyAdsTimes(), left - 1);
    engine->Advance(1);
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_NoMoney"));
}

}  // namespace
