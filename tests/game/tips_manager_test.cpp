// Toast timings: pop-in, stand, rise and fade on game time; a new toast restarts the animation.
#include "framework/tips_manager.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/game_manager.h"
#include "framework/localization_manager.h"
#include "game_fixture.h"

namespace {

class TipsManagerTest : public game_test::EngineTest {
  protected:
    // The order matters: the table is written first, then the data directory is set, and only then
    // is the LocalizationManager asked for.
    TipsManagerTest() {
        dir.Write(
            "JsonData/Localization.json",
            R"([{"Key":"剩余广告次数不足","Chinese":"剩余广告次数不足","English":"No offers left today"}])");
        UseData(dir);
        GameManager::Instance();
        LocalizationManager::Instance();
    }
    TipsManager& tips() { return TipsManager::Instance(); }
    float alpha() { return tips().canvasGroup()->alpha; }
    float scale() { return tips().transBg()->localScale().x; }
    float height() { return tips().transBg()->localPosition().y; }

    game_test::TempDir dir;
};

TEST_F(TipsManagerTest, PopsInStandsThenRisesWhileFadingOnGameTime) {
    EXPECT_FLOAT_EQ(alpha(), 0) << "hidden until the first toast";
    tips().ShowTips("剩余广告次数不足");
    // Key and Chinese text are the same string in the table, so this only rules out the English
    // column.
    EXPECT_EQ(tips().txtMsg()->text(), "剩余广告次数不足");
    EXPECT_FLOAT_EQ(alpha(), 1);
    // No frame has run yet: the toast is opaque at once but starts at size zero, and the pop-in
    // makes it visible.
    EXPECT_FLOAT_EQ(scale(), 0);

    engine->Advance(0.3);
    EXPECT_NEAR(scale(), 1, 1e-4);
    engine->Advance(0.4);  // 0.7 s: still standing
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_NEAR(height(), 0, 1e-3);
    // The rise goes from about 0.7 s to 1.3 s and covers 100 units, so 1.0 s is its middle: alpha
    // 0.5 and height 50. The wide tolerances allow for steps of whole frames.
    engine->Advance(0.3);  // 1.0 s: halfway through the rise
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(height(), 50, 5);
    engine->Advance(0.3);  // 1.3 s
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_NEAR(height(), 100, 1e-3);
}

TEST_F(TipsManagerTest, SecondToastRestartsTheFirstsAnimation) {
    tips().ShowTips("剩余广告次数不足");
    engine->Advance(0.9);  // the first one is rising and fading
    tips().ShowTips("Not a key");
    EXPECT_EQ(tips().txtMsg()->text(), "Not a key") << "a plain text shows as itself";
    // Alpha, scale and height must all be reset by the call itself, before another frame runs.
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(height(), 0);
    // This is 1.6 s after the first toast, whose fade would have ended at 1.3 s, but only 0.7 s
    // into the second.
    engine->Advance(0.7);
    EXPECT_FLOAT_EQ(alpha(), 1) << "the first toast's fade did not carry on";
    EXPECT_NEAR(height(), 0, 1e-3);
}

TEST_F(TipsManagerTest, StandsStillWhileTimeScaleIsZero) {
    engine->time().SetTimeScale(0);
    tips().ShowTips("剩余广告次数不足");
    // At scale 0 these two seconds add no game time, so the toast stays as ShowTips left it:
    // opaque and at size zero.
    engine->Advance(2);
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(alpha(), 1);
    engine->time().SetTimeScale(1);
    // Longer than the whole 1.3 s animation, which starts only now that game time moves again.
    engine->Advance(1.5);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

}  // namespace
