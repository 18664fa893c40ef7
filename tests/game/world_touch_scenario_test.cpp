// The factory floor under the player's finger in the booted game: the camera drags, zooms within its limits,
// glides to tapped equipment and back; a parked field car takes a tap; a panel not built yet never gets in
// the way.
#include <cmath>

#include "driver_fixture.h"
#include "engine/camera/camera.h"
#include "engine/camera/touch_camera_controller.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/camera_touch.h"
#include "framework/ui_manager.h"
#include "world/agents/camera_manager.h"
#include "world/agents/point_manager.h"
#include "world/agents/transpot_car.h"

namespace {

class WorldTouchScenario : public game_test::DriverScenario {
  protected:
    eng::Engine& engine() { return driver->engine(); }
    eng::Camera* MainCamera() { return eng::Camera::main(engine()); }
    eng::Vec3 CameraPosition() { return MainCamera()->gameObject()->position(); }
    eng::Vec2 ScreenOf(const std::string& name) {
        const eng::Vec3 s = MainCamera()->WorldToScreenPoint(engine().Find(name, false)->position());
        return {s.x, s.y};
    }
    // Wheel notches as the window's mouse wheel sends them, over the middle of the map.
    void Wheel(float notches) {
        auto& input = engine().Module<eng::Input>();
        input.PointerMove(270, 600);
        input.Wheel(notches);
        Run("frames 2");
    }
    bool PanelOpen(const std::string& name) { return UIManager::Instance().IsOpen(name); }
};

static float Distance2D(eng::Vec3 a, eng::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The head-up display reaches for the camera manager during start-up; it must find the scene's, whose camera
// is the one the player looks through, and every gesture must move that camera.
TEST_F(WorldTouchScenario, TheScenesCameraDragsZoomsWithinItsLimitsGlidesToEquipmentAndBack) {
    PastTheFirstGuide();
    const auto managers = engine().FindObjectsOfType<CameraManager>(true);
    ASSERT_EQ(managers.size(), 1u) << "start-up made a second camera manager";
    eng::Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&CameraManager::Instance(), camera->gameObject()->GetComponent<CameraManager>());
    EXPECT_TRUE(CameraManager::Instance().IsEnableCameraTouch());
    EXPECT_TRUE(engine().Module<CameraTouch>().IsEnabled());
    for (const auto& e : eng::Log::Ring()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.message;

    // A drag across the map moves the camera.
    const eng::Vec3 before = CameraPosition();
    Run("drag 300 500 200 400 10");
    EXPECT_GT(Distance2D(before, CameraPosition()), 1.0f) << "the drag left the camera where it was";

    // The wheel zooms, and the zoom stops at the limits.
    auto* touch = camera->gameObject()->GetComponent<eng::TouchCameraController>();
    ASSERT_NE(touch, nullptr);
    const float size = camera->orthographicSize;
    Wheel(1);
    EXPECT_LT(camera->orthographicSize, size) << "a notch forward zooms in";
    for (int i = 0; i < 40; ++i) Wheel(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, touch->minZoom);
    for (int i = 0; i < 60; ++i) Wheel(-1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, touch->maxZoom);

    // A tap on equipment glides the camera there and opens its upgrade panel; closing it glides back.
    const eng::Vec3 home = CameraPosition();
    const float homeSize = camera->orthographicSize;
    Run("tap-world Equipment_刮皮机器");
    Run("advance 3");
    ASSERT_TRUE(PanelOpen("Page_Levelup"));
    const eng::Vec3 target = engine().Find("Equipment_刮皮机器", false)->position();
    EXPECT_LT(Distance2D(CameraPosition(), target), Distance2D(home, target)) << "the camera did not glide";
    EXPECT_FALSE(CameraManager::Instance().IsEnableCameraTouch()) << "the open panel holds the camera";
    Run("tap-ui Page_Levelup/Button_Close");
    Run("advance 3");
    EXPECT_FALSE(PanelOpen("Page_Levelup"));
    EXPECT_LT(Distance2D(CameraPosition(), home), 0.01f) << "Back4Building did not return";
    EXPECT_FLOAT_EQ(camera->orthographicSize, homeSize);
    EXPECT_TRUE(CameraManager::Instance().IsEnableCameraTouch());
}

// A quick click - press and release in the same window pump - on equipment and then on the panel's button
// works as well as a held one.
TEST_F(WorldTouchScenario, AQuickClickOpensTheUpgradePanelAndPressesItsButtons) {
    PastTheFirstGuide();
    auto& input = engine().Module<eng::Input>();
    const eng::Vec2 p = ScreenOf("Equipment_刮皮机器");
    input.PointerDown(p.x, p.y);
    input.PointerUp(p.x, p.y);
    Run("advance 3");
    ASSERT_TRUE(PanelOpen("Page_Levelup")) << "the quick click on the equipment was lost";
    Run("find Page_Levelup/Button_Close");
    eng::GameObject* close = engine().Find("Button_Close", false);
    ASSERT_NE(close, nullptr);
    const eng::Vec2 c = close->GetComponent<eng::RectTransform>()->ScreenCenter();
    input.PointerDown(c.x, c.y);
    input.PointerUp(c.x, c.y);
    Run("advance 3");
    EXPECT_FALSE(PanelOpen("Page_Levelup")) << "the quick click on the close button was lost";
}

// Parked in their row, the field cars take a tap: nothing of the interface lies over them.
TEST_F(WorldTouchScenario, ATapOnAParkedFieldCarReachesTheCar) {
    PastTheFirstGuide();
    Relaunch();  // the purchase widgets show from the second launch on
    Run("advance 5");
    auto& ui = engine().Module<eng::UiModule>();
    int tapped = 0;
    for (TranspotCar* car : engine().FindObjectsOfType<TranspotCar>(false)) {
        if (car->CarType == CarType::叉车) continue;
        const std::string name = car->gameObject()->name();
        const eng::Vec3 s = MainCamera()->WorldToScreenPoint(car->gameObject()->position());
        if (s.x < 0 || s.y < 0 || s.x >= 540 || s.y >= 960) continue;
        EXPECT_FALSE(ui.IsPointOverUI({s.x, s.y})) << name << " is under the interface";
        const uint64_t since = eng::Log::NextSequence();
        Run("tap-world " + name);
        bool reached = false;
        for (const auto& e : eng::Log::Since(since)) reached = reached || e.message == "点击到了车";
        EXPECT_TRUE(reached) << "the tap on " << name << " did not reach it";
        ++tapped;
    }
    EXPECT_GT(tapped, 0) << "no field car on screen";

    // Nor does anything cover the home spots themselves, where a bought car parks.
    int spots = 0;
    for (const char* field : {"土豆", "玉米", "小麦"})
        for (int i = 0; i < 6; ++i) {
            const std::string spot = std::string(field) + "运输车_" + std::to_string(i) + "出生点";
            const PointNode* node = PointManager::Instance().FindNode(spot);
            if (!node) continue;  // the later fields have fewer cars
            const eng::Vec3 s = MainCamera()->WorldToScreenPoint(node->gameObject()->position());
            if (s.x < 0 || s.y < 0 || s.x >= 540 || s.y >= 960) continue;
            ++spots;
            for (const auto& hit : ui.RaycastAll({s.x, s.y}))
                if (ui.IsPointOverUI({s.x, s.y})) ADD_FAILURE() << spot << " is under " << hit.object->Path();
        }
    EXPECT_GT(spots, 0);
}

// Openers of panels that are not built yet open nothing: a launch after an hour away (the offline income,
// the daily reward) leaves no invisible page holding the pop-ups, the tutorial or the camera.
TEST_F(WorldTouchScenario, PanelsNotBuiltYetNeverOpenAnInvisiblePage) {
    PastTheFirstGuide();
    Relaunch(3600);
    Run("advance 6");
    // An hour away: the offline income is offered first; once it is closed nothing else holds the screen.
    ASSERT_TRUE(PanelOpen("Page_OfflineIncome"));
    Run("tap-ui Page_OfflineIncome/Button_Close");
    Run("advance 1");
    EXPECT_TRUE(game_test::LoggedExactly("界面尚未制作,不打开:UIRewardPanel", eng::LogLevel::Warning))
        << "UIRewardPanel was never asked for";
    EXPECT_EQ(UIManager::Instance().GetAllTopUICount(), 0) << Run("panels");
    for (const char* panel : {"UIRewardPanel", "Page_OfflineIncome", "UINewChips", "UIMiniGameLobby",
                              "UINewFlavoring", "UIBuyHp"})
        EXPECT_FALSE(PanelOpen(panel)) << panel;
    EXPECT_TRUE(CameraManager::Instance().IsEnableCameraTouch());
    const eng::Vec3 before = CameraPosition();
    Run("drag 300 500 200 400 10");
    EXPECT_GT(Distance2D(before, CameraPosition()), 1.0f) << "the camera no longer drags";
}

}  // namespace
