// The hint over a locked field on the real map: it wakes the corn-field tutorial, goes once the field is
// bought, and its tap glides the view to the field's purchase widget.
#include "world/factory/workline_belong_tips.h"

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "map_scene_fixture.h"
#include "puzzle/mini_game_manager.h"
#include "world/factory/building_base.h"

namespace {

// Loads the real map and watches the LockedHint object under the corn field. Each test first
// writes the preferences that describe the player's progress, then calls LaunchMap, which runs one
// frame and finds the hint. The outcome is read from the hint's active flag, a stored guide flag
// or the main camera's position.
class WorklineBelongTipsTest : public game_test::MapSceneTest {
  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        store().SetInt("GuideID新手引导", 1);
    }
    void LaunchMap() {
        LoadMap();
        Launch();
        engine->Frame(1.0 / 60);
        hint = Find("Map/Building_玉米田/LockedHint");
        // A failed ASSERT leaves just this helper; the calling test would go on with a null hint.
        ASSERT_NE(hint, nullptr);
    }
    eng::Vec3 CameraAt() { return eng::Camera::main(*engine)->gameObject()->position(); }

    eng::GameObject* hint = nullptr;
};

TEST_F(WorklineBelongTipsTest, WakesTheCornTutorialAndGoesOnceTheFieldIsBought) {
    LaunchMap();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(store().GetInt("YumiUnlockGuide", 0), 1);
    BuildingBase* corn = hint->GetComponent<WorklineBelongTips>()->Building.Get();
    ASSERT_NE(corn, nullptr);
    corn->DOLevelUp();
    engine->Frame(1.0 / 60);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(WorklineBelongTipsTest, ABoughtFieldHidesItAtOnceAndADoneTutorialIsLeftAlone) {
    // Both flags must be stored before the launch, because the hint is checked right after its
    // first frame.
    store().SetInt("BuildLevel玉米田", 1);
    store().SetInt("GuideID玉米地解锁引导", 1);
    LaunchMap();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(store().GetInt("YumiUnlockGuide", 0), 0);
}

TEST_F(WorklineBelongTipsTest, ATapGlidesTheViewToThePurchaseWidgetUnlessAPuzzleIsLoaded) {
    LaunchMap();
    auto& tips = *hint->GetComponent<WorklineBelongTips>();
    const eng::Vec3 start = CameraAt();
    // An empty object is enough to count as a loaded puzzle.
    MiniGameManager::Instance().objCurLv = engine->CreateObject("Lv1");
    tips.OnClick();
    engine->Advance(3);
    EXPECT_EQ(CameraAt(), start);
    MiniGameManager::Instance().objCurLv.Reset();

    tips.OnClick();
    engine->Advance(3);
    const eng::Vec3 widget = Find("Map/Building_玉米田/BuyField/ModelUi_CreatNewCreatLine")->position();
    // Compares the distance along x alone: the view has to end nearer to the widget, not exactly
    // on it.
    EXPECT_LT(std::abs(CameraAt().x - widget.x), std::abs(start.x - widget.x));
}

}  // namespace
