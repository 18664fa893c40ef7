// The diamond offer shown when diamonds are short: 20 diamonds through the head-up display within today's
// offers; with none left only the toast shows and the page stays.
#include "offers/page_ad_no_diamond.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "framework/data_manager.h"
#include "framework/game_boot.h"
#include "framework/tips_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_extension.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"

namespace {

// Boots the game from the real data and assets, opens the diamond offer as a pop-up and calls its
// accept handler directly, without a tap. The balance, the day's offer count and the toasts are
// read back from the managers. The one test runs in two halves on the same game, and the second
// builds on the balance the first left.
class PageAdNoDiamondTest : public testing::Test {
  protected:
    PageAdNoDiamondTest() {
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

TEST_F(PageAdNoDiamondTest, DiamondOfferGrantsTwentyAndNothingWhenTodaysOffersAreUsedUp) {
    Page_Ad_NoDiamond* page = UIManager::Instance().OpenUI<Page_Ad_NoDiamond>(UILevel::PopUp);
    ASSERT_NE(page, nullptr);
    const double diamonds = DataManager::Instance().Diamond();
    page->OnclickAdsGet();
    EXPECT_EQ(DataManager::Instance().Diamond(), diamonds + 20);
    engine->Advance(1);
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_NoDiamond"));

    // The first accept closed the page, so the second half sets the count to zero and then opens
    // the page again.
    AdsManager::Instance().SetDiamondAdsTimes(0);
    page = UIManager::Instance().OpenUI<Page_Ad_NoDiamond>(UILevel::PopUp);
    ASSERT_NE(page, nullptr);
    page->OnclickAdsGet();
    // Still compared with the balance from before the first accept: a start of 50 must read 70
    // here, not 90.
    EXPECT_EQ(DataManager::Instance().Diamond(), diamonds + 20);
    EXPECT_EQ(TipsManager::Instance().shownTips().back(), UtilExtension::AsLocalization("剩余广告次数不足"));
    EXPECT_TRUE(UIManager::Instance().IsOpen("Page_Ad_NoDiamond"))
        << "the page stays for the player to close";
}

}  // namespace
