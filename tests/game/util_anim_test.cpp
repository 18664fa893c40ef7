// Panel animations and delayed calls: which parts run on real time and which stand still at time scale 0.
#include "framework/util_anim.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/util_extension.h"
#include "game_fixture.h"

namespace {

// Checks which panel animations go on while game time is stopped. Each test starts from the same
// 400 by 600 panel and half-transparent mask, starts one or more animations and moves the engine
// forward by a set time. Setting the time scale to 0 separates the two clocks: what still moves
// runs on real time, and what stands still follows game time.
class UtilAnimTest : public game_test::EngineTest {
  protected:
    UtilAnimTest() {
        platform();
        panel = engine->CreateObject("Page");
        rect = panel->AddComponent<eng::RectTransform>();
        rect->SetSizeDelta({400, 600});
        mask = engine->CreateObject("Mask")->AddComponent<eng::Image>();
        mask->color.a = 0.5f;
    }
    float scale() const { return panel->localScale().x; }
    float alpha() const { return panel->GetComponent<eng::CanvasGroup>()->alpha; }

    eng::GameObject* panel = nullptr;
    eng::RectTransform* rect = nullptr;
    eng::Image* mask = nullptr;
};

TEST_F(UtilAnimTest, MaskedPopInScalesOnRealTimeWhileTheMaskWaitsForGameTime) {
    engine->time().SetTimeScale(0);
    int done = 0;
    UtilAnim::DoScaleWithMask(mask, panel, 0.8f, nullptr, [&] { ++done; });
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(mask->color.a, 0);
    engine->Advance(0.7);
    EXPECT_EQ(done, 0) << "the pop-in lasts 0.78 s";
    // 0.8 s in total, just past the 0.78 s of the pop-in.
    engine->Advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(mask->color.a, 0) << "the mask fade follows the time scale";
    engine->time().SetTimeScale(1);
    // Only now does the mask fade begin to count; 0.3 s of game time is enough to reach the 0.8
    // passed in.
    engine->Advance(0.3);
    EXPECT_FLOAT_EQ(mask->color.a, 0.8f);
}

TEST_F(UtilAnimTest, MaskedHideShrinksButLeavesFadesStandingAtTimeScaleZero) {
    // Gives the panel the canvas group that alpha() reads without a null check.
    UtilAnim::PanelGroup(panel)->alpha = 1;
    engine->time().SetTimeScale(0);
    int done = 0;
    UtilAnim::DoHideWithMask(mask, panel, [&] { ++done; });
    engine->Advance(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_FLOAT_EQ(mask->color.a, 0.5f);
}

TEST_F(UtilAnimTest, SlidesUpOnRealTimeAndDownOnGameTime) {
    engine->time().SetTimeScale(0);
    UtilAnim::DoRectMoveUp(rect);
    // The slide runs from -300 to 300, half the panel's height of 600 on either side of zero.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -300);
    engine->Advance(0.3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 300);
    UtilAnim::DoRectMoveDown(rect);
    engine->Advance(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 300) << "the slide-down stands still while time is stopped";
}

TEST_F(UtilAnimTest, InstudyHideCallsBackAtOnceAndComeAtTheNextUpdate) {
    int hidden = 0, come = 0;
    UtilAnim::DoAnimInstudyHide(rect, [&] { ++hidden; });
    // Checked with no frame in between: the hide callback has already run when the call returns.
    EXPECT_EQ(hidden, 1);
    UtilAnim::DoAnimInstudyCome(rect, [&] { ++come; });
    EXPECT_EQ(come, 0);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(come, 1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
}

TEST_F(UtilAnimTest, Delay2DoWaitsInGameTimeAndCanBeCancelled) {
    int calls = 0;
    UtilExtension::Delay2Do(this, 1, [&] { ++calls; });
    // Adds 10 rather than 1, so a cancelled call that still fired could not be mistaken for the
    // first.
    eng::Tween cancelled = UtilExtension::Delay2Do(this, 1, [&] { calls += 10; });
    cancelled.Kill();
    engine->time().SetTimeScale(0);
    // Two real seconds at scale 0 use up none of the delay.
    engine->Advance(2);
    EXPECT_EQ(calls, 0);
    engine->time().SetTimeScale(2);
    // At scale 2, 0.55 real seconds are 1.1 game seconds, just past the delay of 1.
    engine->Advance(0.55);
    EXPECT_EQ(calls, 1);
}

}  // namespace
