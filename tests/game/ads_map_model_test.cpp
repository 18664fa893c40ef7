// The offer props on the booted game's map: hidden until their offer's button shows, shown and hidden with
// it (the free-cash prop bobbing, the diamond prop still), and a tap on a shown prop opens its offer page.
#include "world/factory/ads_map_model.h"

#include <gtest/gtest.h>

#include <string>

#include "driver_fixture.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/ui_manager.h"
#include "offers/ads_manager.h"

namespace {

// Holds the two offer props of a booted game. The pointers are borrowed from the scene, and a null
// one ends SetUp with a fatal failure, so no test body runs with it.
class AdsMapModelTest : public game_test::DriverScenario {
  protected:
    void SetUp() override {
        DriverScenario::SetUp();
        PastTheFirstGuide();
        cash = Get<Ads_MapModel>("Ads_FreeCash");
        diamond = Get<Ads_MapModel>("Ads_Diamond");
        ASSERT_NE(cash, nullptr);
        ASSERT_NE(diamond, nullptr);
    }
    // True only when all four parts exist and share the given state. A half-shown prop or a
    // missing part fails for both true and false, so AllParts(prop, false) is stricter than
    // negating AllParts(prop, true).
    static bool AllParts(const Ads_MapModel& prop, bool active) {
        for (const auto& part : {prop.Obj_UI, prop.Obj_AdsModel, prop.Obj_AdsTouchZone, prop.Obj_Vfx})
            if (!part || part->activeSelf() != active) return false;
        return true;
    }
    Ads_MapModel* cash = nullptr;
    Ads_MapModel* diamond = nullptr;
};

TEST_F(AdsMapModelTest, PropsShowAndHideWithTheirOfferButtons) {
    EXPECT_TRUE(AllParts(*cash, false));
    EXPECT_TRUE(AllParts(*diamond, false));

    EventManager& bus = EventManager::Instance();
    bus.Send<EventID::AdsShowFreeCashButton>({true});
    bus.Send<EventID::AdsShowDiamondButton>({true});
    EXPECT_TRUE(AllParts(*cash, true));
    EXPECT_TRUE(AllParts(*diamond, true));
    // Showing the prop puts its model at the low end of the bob, which gives the movement check
    // below a known start.
    EXPECT_FLOAT_EQ(cash->Obj_AdsModel->localPosition().y, Ads_MapModel::kLowY);
    const float diamondY = diamond->Obj_AdsModel->localPosition().y;
    Run("advance 1");
    // After one second the model should be MoveSpeed units above kLowY; the 0.1 allows for the
    // rounding of time to whole frames.
    EXPECT_NEAR(cash->Obj_AdsModel->localPosition().y, Ads_MapModel::kLowY + cash->MoveSpeed * 1.0f, 0.1f)
        << "bobs up at its speed";
    EXPECT_EQ(diamond->Obj_AdsModel->localPosition().y, diamondY) << "the diamond prop stands still";

    bus.Send<EventID::AdsShowDiamondButton>({false});
    EXPECT_TRUE(AllParts(*diamond, false)) << "every part at once";
    EXPECT_TRUE(AllParts(*cash, true)) << "the other offer's prop stays";
    bus.Send<EventID::AdsShowFreeCashButton>({false});
    EXPECT_TRUE(AllParts(*cash, false));
}

TEST_F(AdsMapModelTest, ATapOnTheShownCashPropOpensItsOfferWhichPaysAndHidesIt) {
    // Hidden, there is nothing to tap.
    EXPECT_EQ(Run("drag 500 480 100 480 20"), "ok");
    // A refusal is the expected reply here, so the raw text is checked for starting with "error:".
    EXPECT_EQ(driver->Execute("tap-world Ads_FreeCash/TouchZone").rfind("error:", 0), 0u);

    // One second more than the wait, so the button's event comes from the offer's own timer and
    // not from the test as above.
    Run("advance " + std::to_string(AdsManager::kFreeCashWait + 1));  // the offer's wait ends
    ASSERT_TRUE(AllParts(*cash, true));
    Run("tap-world Ads_FreeCash/TouchZone");
    ASSERT_TRUE(UIManager::Instance().IsOpen("Page_Ad_Money"));
    Run("advance 1");
    // Read just before the tap, to keep earlier income out of the comparison. Only growth is
    // checked, not the size of the grant.
    const double money = DataManager::Instance().Money();
    Run("tap-ui Page_Ad_Money/Button_AdGet");
    Run("advance 1");
    EXPECT_GT(DataManager::Instance().Money(), money);
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_Ad_Money"));
    EXPECT_TRUE(AllParts(*cash, false)) << "closing the page hides the prop";
}

}  // namespace
