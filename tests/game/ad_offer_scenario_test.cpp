// The free-cash and free-diamond offers in the booted game: the player taps "get" and, impatient, taps it
// again while the page shrinks away; the wallet grows by one offer and one of today's offers is used.
#include "driver_fixture.h"
#include "framework/data_manager.h"
#include "framework/ui_manager.h"
#include "offers/ads_manager.h"
#include "offers/page_ad_no_diamond.h"
#include "offers/page_ad_no_money.h"

namespace {

class AdOfferScenario : public game_test::DriverScenario {};

TEST_F(AdOfferScenario, ASecondTapDuringTheHidePaysNothing) {
    PastTheFirstGuide();
    struct Case {
        const char* page;
        const char* button;
    } cases[] = {{"Page_Ad_NoMoney", "Button_AdGet"}, {"Page_Ad_NoDiamond", "Button_AdGet"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        DataManager& data = DataManager::Instance();
        AdsManager& ads = AdsManager::Instance();
        const bool money = std::string(c.page) == "Page_Ad_NoMoney";
        double grant = Page_Ad_NoDiamond::kDiamonds;
        if (money)
            grant = UIManager::Instance().OpenUI<Page_Ad_NoMoney>(UILevel::PopUp)->Num;
        else
            UIManager::Instance().OpenUI<Page_Ad_NoDiamond>(UILevel::PopUp);
        Run("advance 1");  // the page has scaled in
        const double before = money ? data.Money() : data.Diamond();
        const int offers = money ? ads.MoneyAdsTimes() : ads.DiamondAdsTimes();

        Run(std::string("tap-ui ") + c.page + "/" + c.button);
        ASSERT_TRUE(UIManager::Instance().IsOpen(c.page)) << "still hiding";
        driver->Execute(std::string("tap-ui ") + c.page + "/" + c.button);
        driver->Execute(std::string("tap-ui ") + c.page + "/Button_Close");
        Run("advance 1");

        EXPECT_DOUBLE_EQ((money ? data.Money() : data.Diamond()) - before, grant);
        EXPECT_EQ(money ? ads.MoneyAdsTimes() : ads.DiamondAdsTimes(), offers - 1);
        EXPECT_FALSE(UIManager::Instance().IsOpen(c.page));
    }
}

}  // namespace
