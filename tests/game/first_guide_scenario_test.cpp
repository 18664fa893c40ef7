// A new player who only taps where the tutorial points finishes the first-play guide, and a relaunch on the
// same store keeps everything (the fresh-start wipe no longer applies).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "interface/page_data_ui.h"
#include "scenario_fixture.h"
#include "world/factory/line_purchase_widget.h"

namespace {

std::unique_ptr<Driver> Boot(const game_test::TempDir& dir) {
    Driver::Options options = game_test::RealGameOptions(dir);
    auto driver = std::make_unique<Driver>(options);
    std::string error;
    EXPECT_TRUE(driver->Boot(&error)) << error;
    return driver;
}

TEST(FirstGuideScenario, FollowingTheFingerFinishesTheGuideAndARelaunchKeepsProgress) {
    game_test::TempDir dir;
    double money = 0;
    {
        auto driver = Boot(dir);
        driver->Execute("advance 4");
        // The tutorial's panels hang under the start-up object, named by their class.
        const auto dialogue =
            nlohmann::json::parse(driver->Execute("find GameEntry/UIRoot/Canvas_PopUp/Page_Guide"));
        EXPECT_TRUE(dialogue.value("active", false)) << dialogue.dump();
        bool sawDialogue = false, sawFinger = false, sawTip = false;
        int taps = 0;
        for (int i = 0; i < 1200 && driver->Execute("store GuideID新手引导") != "1"; ++i) {
            const auto f = nlohmann::json::parse(driver->Execute("finger"));
            const std::string at = f["at"];
            if (at != "none") {
                sawDialogue |= at == "dialogue";
                sawFinger |= at == "finger";
                sawTip |= at == "tip";
                const std::string tapped = driver->Execute("tap-world " + std::to_string(int(f["x"])) + " " +
                                                           std::to_string(int(f["y"])));
                ASSERT_EQ(tapped.rfind("ok", 0), 0u) << tapped;
                ++taps;
            }
            driver->Execute("advance 0.5");
        }
        ASSERT_EQ(driver->Execute("store GuideID新手引导"), "1") << "after " << taps << " taps";
        EXPECT_TRUE(sawDialogue && sawFinger && sawTip) << sawDialogue << sawFinger << sawTip;
        // The tutorial's panels are gone and the game runs at normal speed.
        const std::string panels = driver->Execute("panels");
        EXPECT_EQ(panels.find("Page_MaskPanel"), std::string::npos) << panels;
        EXPECT_EQ(panels.find("Page_Guide\""), std::string::npos) << panels;
        EXPECT_FLOAT_EQ(driver->engine().time().timeScale(), 1.0f);
        // The guide's reveal showed the display's guide-hidden group and started the free chest.
        const auto group = nlohmann::json::parse(
            driver->Execute("find GameEntry/UIRoot/Canvas_Common/Page_DataUi/HideInGuide/btnPiggyBank"));
        EXPECT_TRUE(group.value("active", false)) << group.dump();
        const Page_DataUi* hud = UIManager::Instance().GetUI<Page_DataUi>();
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->chestHandleSet());
        money = DataManager::Instance().Money();
        EXPECT_GT(money, 0);
    }
    auto again = Boot(dir);
    EXPECT_EQ(again->Execute("store GuideID新手引导"), "1");
    EXPECT_DOUBLE_EQ(DataManager::Instance().Money(), money) << "the relaunch wiped the store";
    again->Execute("advance 4");
    EXPECT_EQ(nlohmann::json::parse(again->Execute("finger"))["at"], "none");
}

}  // namespace

namespace {

int ActivePurchaseWidgets(Driver& d) {
    int n = 0;
    for (ModelUi_CreatNewCreatLine* w : d.engine().FindObjectsOfType<ModelUi_CreatNewCreatLine>(false))
        if (w->gameObject()->activeInHierarchy()) ++n;
    return n;
}

// The developer's skip ends the guide the way its closing step does: the purchase widgets show at once, not
// only after a relaunch, and the skipped guide leaves nothing of its overlay on screen.
TEST(FirstGuideScenario, SkippingTheGuideSwitchesToNormalPlayAtOnce) {
    game_test::TempDir dir;
    auto driver = Boot(dir);
    driver->Execute("advance 4");
    ASSERT_EQ(ActivePurchaseWidgets(*driver), 0) << "purchase widgets show during the first guide";
    ASSERT_EQ(driver->Execute("guide complete 0"), "ok");
    driver->Execute("advance 1");
    EXPECT_GT(ActivePurchaseWidgets(*driver), 0);
    EXPECT_EQ(nlohmann::json::parse(driver->Execute("finger"))["at"], "none");
    const std::string panels = driver->Execute("panels");
    EXPECT_EQ(panels.find("Page_Guide\""), std::string::npos) << panels;
    EXPECT_EQ(panels.find("Page_MaskPanel"), std::string::npos) << panels;
    EXPECT_FLOAT_EQ(driver->engine().time().timeScale(), 1.0f);
    // The skipped guide's reveal is not lost: the display's guide-hidden group shows at once.
    const auto group =
        nlohmann::json::parse(driver->Execute("find GameEntry/UIRoot/Canvas_Common/Page_DataUi/HideInGuide"));
    EXPECT_TRUE(group.value("active", false)) << group.dump();
}

}  // namespace
