// The loading page: three seconds of game time, a count that stops at 100%, and the close that finishes the
// launch in its order - the away time is read before the checkpoint moves, the music starts at volume 0 and
// the sounds come on last.
#include "interface/page_loading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/game_boot.h"
#include "framework/ui_manager.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"
#include "tutorial/guide_manager.h"

namespace {

class PageLoadingTest : public testing::Test {
  protected:
    void Boot() {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.storePath = (dir.path() / "prefs.db").string();
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        const GameBootResult boot = BootGame(*engine, options);
        ASSERT_TRUE(boot.ok) << boot.error;
    }
    // A first run that leaves the first tutorial done, then a fresh launch on the same store.
    void BootAfterTutorial() {
        Boot();
        GuideManager::Instance().CompleteGuide(GuideID::新手引导);
        Boot();
    }
    Page_Loading* page() { return UIManager::Instance().GetUI<Page_Loading>(); }

    game_test::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(PageLoadingTest, CountsToOneHundredAndClosesAfterThreeSecondsOfGameTime) {
    Boot();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(AudioManager::Instance().BGMVolume(), 0);
    EXPECT_EQ(AudioManager::Instance().SoundVolume(), 0) << "silent while the bar fills";
    engine->Advance(1);
    ASSERT_NE(page(), nullptr);
    const std::string third = page()->progressText()->text();
    EXPECT_TRUE(third == "33%" || third == "34%") << third;
    engine->Advance(1.9);
    ASSERT_NE(page(), nullptr) << "closed before three seconds";
    EXPECT_EQ(page()->progressText()->text(), "97%");
    engine->Advance(0.2);
    EXPECT_EQ(page(), nullptr);
}

TEST_F(PageLoadingTest, APausedGameKeepsTheLoadingPageOpen) {
    Boot();
    engine->time().SetTimeScale(0);
    engine->Advance(5);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->progressText()->text(), "0%");
}

TEST_F(PageLoadingTest, DuringTheFirstTutorialTheCloseSkipsOffersButStartsMusicAndSounds) {
    Boot();
    eng::Log::ClearRing();
    engine->Advance(3.5);
    ASSERT_EQ(page(), nullptr);
    const AdsManager& ads = AdsManager::Instance();
    EXPECT_TRUE(ads.IsOverLoading);
    EXPECT_FALSE(game_test::LoggedExactly("出现广告", eng::LogLevel::Info))
        << "no offer schedule before guide 0";
    EXPECT_FALSE(UIManager::Instance().IsOpen("Page_OfflineIncome"));
    EXPECT_EQ(AudioManager::Instance().currentMusic(), "YX_bgm");
    EXPECT_EQ(AudioManager::Instance().BGMVolume(), 0);
    EXPECT_EQ(AudioManager::Instance().SoundVolume(), 1);
}

struct AwayCase {
    int awaySeconds;
    bool offlinePage;
};

TEST_F(PageLoadingTest, OfflineIncomeOpensAfterTenMinutesAwayAndTheAbsenceIsCountedOnce) {
    for (const AwayCase c : {AwayCase{600, true}, AwayCase{599, false}}) {
        BootAfterTutorial();
        ASSERT_NE(page(), nullptr);
        AdsManager& ads = AdsManager::Instance();
        // The checkpoint sits c.awaySeconds before the moment the page closes (the bar takes 3 s of the wall
        // clock too).
        ads.SetBegainLeftTime();
        engine->clock().Advance(c.awaySeconds - 3 + 0.05);
        eng::Log::ClearRing();
        engine->Advance(3.2);
        ASSERT_EQ(page(), nullptr);
        EXPECT_TRUE(game_test::LoggedExactly("出现广告", eng::LogLevel::Info)) << "offer schedule woken";
        EXPECT_EQ(UIManager::Instance().IsOpen("Page_OfflineIncome"), c.offlinePage)
            << c.awaySeconds << " s away";
        EXPECT_LE(ads.GetSubSeconds(), 1) << "the checkpoint moved to now after the away time was read";
        EXPECT_EQ(AudioManager::Instance().currentMusic(), "YX_bgm");
        EXPECT_EQ(AudioManager::Instance().BGMVolume(), 0);
        EXPECT_EQ(AudioManager::Instance().SoundVolume(), 1);
    }
}

}  // namespace
