// The world camera: glides and their pace on real and game time, touch locking, remembered views and the
// glide back, the glide targets and offsets, follow mode, blanking, the touch controller's limits and the
// player's drag and pinch.
#include "world/agents/camera_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/touch_camera_controller.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/tween/tween_manager.h"
#include "framework/camera_touch.h"
#include "framework/game_entry.h"
#include "framework/game_manager.h"
#include "game_fixture.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/map_links.h"

namespace {

using eng::Vec3;
using game_test::EngineTest;

// Builds a CameraManager by hand on a camera object, starts glides and other calls on it, steps
// the engine by seconds or single frames, and reads back position, zoom, touch state and
// remembered views. A glide answers a key; the view stored under that key is what Back4Building
// later returns to. The fixture holds the light, camera, touch controller and manager, and the
// gesture fixture adds pointer and wheel input on top. The last two tests work without the
// fixture: one loads the real scene's camera, the other asks for the manager before any scene has
// placed one.
constexpr float kTol = 1e-2f;

// Compares axis by axis with a tolerance of 0.01, so a failure shows which coordinate is off and
// the label tells which step or table row it belongs to.
void ExpectAt(const Vec3& got, const Vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

class CameraManagerTest : public EngineTest {
  protected:
    // The camera object stays inactive until its components and fields are in place, so the
    // manager wakes with the camera, the controller and the light already there. Later tests count
    // on these start values: mask 0x2F comes back after blanking, and zoom 20 to 75 with these
    // bounds comes back after ResetSize.
    void SetUp() override {
        EngineTest::SetUp();
        light = engine->CreateObject("WorldLight");
        camObject = engine->CreateInactiveObject("MainCamera");
        camObject->SetTag("MainCamera");
        camObject->SetPosition({0, 75, 0});
        camObject->SetEulerAngles({42, 138, 0});
        cam = camObject->AddComponent<eng::Camera>();
        cam->orthographicSize = 60;
        cam->cullingMask = 0x2F;
        touch = camObject->AddComponent<eng::TouchCameraController>();
        touch->SetZoomRange(20, 75);
        touch->SetBounds({-320, -366}, {385, 430});
        manager = camObject->AddComponent<CameraManager>();
        // Move2Pos adds this offset to x and z and keeps the camera's own height: a call with (10,
        // 5, 20) ends at (-45.097, 75, 80.904), and the 5 is ignored.
        manager->Offset = {-55.097f, 0, 60.904f};
        manager->objLight = light;
        camObject->SetActive(true);
    }

    Vec3 position() const { return camObject->position(); }
    // Game time stands still at time scale 0; the frames still pass in real time.
    void AdvanceReal(double seconds) { engine->Advance(seconds); }

    eng::GameObject* light = nullptr;
    eng::GameObject* camObject = nullptr;
    eng::Camera* cam = nullptr;
    eng::TouchCameraController* touch = nullptr;
    CameraManager* manager = nullptr;
};

// The switch works in both directions: turning the framework's CameraTouch off disables the
// controller and camera movement, and turning touch on through the manager is seen by CameraTouch.
TEST_F(CameraManagerTest, TheSceneCameraIsTheInstanceAndOwnsTheFrameworkTouchSwitch) {
    EXPECT_EQ(&GameEntry::Camera(), manager);
    EXPECT_EQ(&CameraManager::Instance(), manager);
    EXPECT_TRUE(manager->IsEnableCameraTouch());

    CameraTouch::Current().SetEnabled(false);  // as an opening panel does
    EXPECT_FALSE(touch->enabled());
    EXPECT_FALSE(manager->IsEnableCameraMove());
    manager->EnableCameraTouch(true);
    EXPECT_TRUE(CameraTouch::Current().IsEnabled());
}

// With _moveSpeed 150 a glide over 300 units lasts 2 s of real time whatever the time scale.
TEST_F(CameraManagerTest, AGlideArrivesOnRealTimeWithTouchLockedUntilThen) {
    // One manager serves all three passes, so position and zoom are set back at the top of each.
    // Scale 0 is the telling case: a glide on game time would not move at all.
    for (const float scale : {1.0f, 2.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        camObject->SetPosition({0, 75, 0});
        cam->orthographicSize = 40;
        engine->time().SetTimeScale(scale);
        int arrivals = 0;
        // The arguments cancel Offset: 300 + 55.097 - 55.097 = 300 and -60.904 + 60.904 = 0. The
        // path is therefore exactly 300 units along x, which takes 300 / 150 = 2 s.
        const std::string guid = manager->Move2Pos(300 + 55.097f, 0, -60.904f, [&] { ++arrivals; });
        EXPECT_FALSE(manager->IsEnableCameraTouch()) << "touch is off from the start of the glide";

        // The two steps bracket the 2 s arrival: at 1.9 s the callback has not run, at 2.1 s it
        // has run exactly once. In between only a loose bound on x is checked, so the shape of the
        // motion is left open.
        AdvanceReal(1.9);
        EXPECT_EQ(arrivals, 0);
        EXPECT_FALSE(manager->IsEnableCameraTouch());
        EXPECT_GT(position().x, 150.0f);

        AdvanceReal(0.2);
        EXPECT_EQ(arrivals, 1);
        EXPECT_TRUE(manager->IsEnableCameraTouch());
        ExpectAt(position(), {300, 75, 0}, "arrived");
        EXPECT_NEAR(cam->orthographicSize, 60, kTol) << "zoomed to _size, ending with the move";
        // Arriving does not drop the stored view and zoom; they stay under the key until a glide
        // back uses them.
        EXPECT_TRUE(manager->HasRememberedView(guid));
        EXPECT_TRUE(manager->HasRememberedSize(guid));
    }
}

// The glide back follows the time scale: 2 s at 1, 1 s at 2, and it waits while time stands still.
TEST_F(CameraManagerTest, TheGlideBackRunsOnGameTimeAndForgetsTheView) {
    struct Case {
        float scale;
        double arrivesBy;  // real seconds; 0: not within 3 s
    } cases[] = {{1, 2.05}, {2, 1.05}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        engine->time().SetTimeScale(1);
        camObject->SetPosition({0, 75, 0});
        cam->orthographicSize = 40;
        const std::string guid = manager->Move2Pos(300 + 55.097f, 0, -60.904f);
        AdvanceReal(2.1);
        ASSERT_TRUE(manager->IsEnableCameraTouch());

        // The scale changes only after the outward glide has arrived, so the times below measure
        // the way back alone.
        engine->time().SetTimeScale(c.scale);
        manager->Back4Building(guid);
        EXPECT_FALSE(manager->IsEnableCameraTouch());
        // With time standing still the view must survive 3 s of frames without a move. Time then
        // runs again for 2.1 s, enough for the 2 s glide, so the checks after the branch hold for
        // this case too.
        if (c.arrivesBy == 0) {
            AdvanceReal(3);
            ExpectAt(position(), {300, 75, 0}, "no game time, no move");
            EXPECT_TRUE(manager->HasRememberedView(guid));
            engine->time().SetTimeScale(1);
            AdvanceReal(2.1);
        } else {
            // Brackets the arrival: at scale 1 the checks fall at 1.9 s and 2.1 s around 2 s, at
            // scale 2 they fall at 0.9 s and 1.1 s around 1 s.
            AdvanceReal(c.arrivesBy - 0.15);
            EXPECT_FALSE(manager->IsEnableCameraTouch()) << "still gliding back";
            AdvanceReal(0.2);
        }
        EXPECT_TRUE(manager->IsEnableCameraTouch());
        ExpectAt(position(), {0, 75, 0}, "back where it started");
        EXPECT_NEAR(cam->orthographicSize, 40, kTol);
        EXPECT_FALSE(manager->HasRememberedView(guid));
        EXPECT_FALSE(manager->HasRememberedSize(guid));
    }
}

// The start point is the target with Offset already added, so there is no distance to cover. The
// callback still waits for the next frame, which lets the caller receive the key before it runs.
TEST_F(CameraManagerTest, AGlideOfNoDistanceZoomsAtOnceAndArrivesAtTheNextUpdate) {
    camObject->SetPosition({100 - 55.097f, 75, 100 + 60.904f});
    cam->orthographicSize = 30;
    bool arrived = false;
    manager->Move2Pos(100, 0, 100, [&] { arrived = true; });
    EXPECT_FALSE(arrived);
    engine->Frame(1.0 / 60);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(cam->orthographicSize, 60, kTol);
    EXPECT_TRUE(manager->IsEnableCameraTouch());
}

TEST_F(CameraManagerTest, EachGlideHasItsTargetZoomAndMemory) {
    manager->CarOffset = {-50, 0, 55};
    // NoSizeChangeMove2Pos takes x from this offset but z from Offset: (10, 20) becomes x = 10 -
    // 40 = -30 and z = 20 + 60.904.
    manager->NoSizeOffset = {-40, 0, 0};
    manager->DaBaoJi_Offset = {-51, 0, 61};
    using Glide = std::function<std::string()>;
    struct Case {
        const char* what;
        Glide glide;
        Vec3 target;
        float size;  // after the glide (40: unchanged)
        bool remembersSize;
    };
    // This id makes Move2EquipConpontent pick DaBaoJi_Offset, so (10, 20) ends at x = 10 - 51 =
    // -41 and z = 20 + 61 = 81.
    EquipSkillData packer;
    packer.ID = "流水线0打包效率";
    // Changing the zoom and remembering it are separate matters. GuideMove2Pos zooms to the 33 it
    // is given without storing the old size, while JustMove2Pos leaves the zoom at 40 yet stores
    // it. JustMove2Pos is also the one glide here that takes its target as given, height included.
    const Case cases[] = {
        {"Move2Pos",
         [&] { return manager->Move2Pos(10, 5, 20); },
         {10 - 55.097f, 75, 20 + 60.904f},
         60,
         true},
        {"Move2CarPos", [&] { return manager->Move2CarPos(10, 5, 20); }, {-40, 75, 75}, 60, true},
        {"Move2EquipConpontent",
         [&] { return manager->Move2EquipConpontent(&packer, 10, 5, 20); },
         {-41, 75, 81},
         60,
         true},
        {"NoSizeChangeMove2Pos",
         [&] { return manager->NoSizeChangeMove2Pos(10, 5, 20); },
         {-30, 75, 20 + 60.904f},
         40,
         false},
        {"GuideNoSizeMove2Pos",
         [&] { return manager->GuideNoSizeMove2Pos(10, 5, 20); },
         {10 - 55.097f, 75, 20 + 60.904f},
         40,
         false},
        {"GuideMove2Pos",
         [&] { return manager->GuideMove2Pos(10, 5, 20, 33); },
         {10 - 55.097f, 75, 20 + 60.904f},
         33,
         false},
        {"JustMove2Pos", [&] { return manager->JustMove2Pos(10, 5, 20); }, {10, 5, 20}, 40, true},
    };
    // Each row starts from the same place at zoom 40, a value no zooming row ends on, so an
    // unchanged zoom can be told from a changed one. The 3 s outlast every glide in the table.
    for (const Case& c : cases) {
        camObject->SetPosition({0, 75, 0});
        cam->orthographicSize = 40;
        const std::string guid = c.glide();
        AdvanceReal(3);
        ExpectAt(position(), c.target, c.what);
        EXPECT_NEAR(cam->orthographicSize, c.size, kTol) << c.what;
        EXPECT_TRUE(manager->HasRememberedView(guid)) << c.what;
        EXPECT_EQ(manager->HasRememberedSize(guid), c.remembersSize) << c.what;
    }
}

// Each offset gets its own x, so the x that comes back names the field that was chosen. The
// forklift id matches no equipment and yields 0.
TEST_F(CameraManagerTest, TheEquipmentOffsetIsChosenByTheSkillId) {
    manager->QiePianJi_Offset = {1, 0, 0};
    manager->YouZhaTai_Offset = {2, 0, 0};
    manager->MeiQiGuan_Offset = {3, 0, 0};
    manager->DaBaoJi_Offset = {4, 0, 0};
    manager->ChuanSongdai_Offset = {5, 0, 0};
    const std::pair<const char*, float> cases[] = {
        {"流水线2切片机容量", 1}, {"流水线6油炸台容量", 2}, {"流水线0煤气罐效率", 3},
        {"流水线0打包效率", 4},   {"流水线1站台容量", 5},   {"叉车容量", 0},
    };
    for (const auto& [id, x] : cases) {
        EquipSkillData skill;
        skill.ID = id;
        EXPECT_FLOAT_EQ(manager->EquipOffset(&skill).x, x) << id;
    }
    // A null skill is accepted and gives a zero offset, like an id that matches nothing.
    EXPECT_FLOAT_EQ(manager->EquipOffset(nullptr).x, 0);
}

// Starting a glide silently drops the callback of the one still running, so code that waits for an
// arrival must allow for its callback not being called. The first key keeps its view, which is why
// two views are remembered at the end.
TEST_F(CameraManagerTest, ANewGlideKillsTheRunningOneAndItsCallback) {
    int first = 0, second = 0;
    const std::string a = manager->Move2Pos(300, 0, 0, [&] { ++first; });
    AdvanceReal(0.5);
    // Height 75 is passed explicitly because JustMove2Pos uses all three coordinates; a 0 here
    // would lower the camera to the ground plane.
    const std::string b = manager->JustMove2Pos(0, 75, 150, [&] { ++second; });
    EXPECT_NE(a, b);
    AdvanceReal(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ExpectAt(position(), {0, 75, 150}, "the second glide's target");
    EXPECT_TRUE(manager->HasRememberedView(a)) << "the killed glide's view stays unreturned";
    EXPECT_EQ(manager->rememberedViewCount(), 2u);
}

// An unknown key starts no glide, so touch must stay on: with no arrival to follow, a lock taken
// here would have nothing to release it.
TEST_F(CameraManagerTest, GlideBackToAnUnknownKeyIsLoggedAndLeavesTheCamera) {
    manager->Back4Building("no-such-view");
    engine->Advance(0.5);
    ExpectAt(position(), {0, 75, 0}, "unmoved");
    EXPECT_TRUE(manager->IsEnableCameraTouch());
    EXPECT_TRUE(game_test::LoggedExactly("没有记录的相机位置: no-such-view", eng::LogLevel::Warning));
}

TEST_F(CameraManagerTest, FollowModeTracksTheTargetAfterItsUpdates) {
    eng::GameObject* jeep = engine->CreateObject("Jeep");
    manager->GuideAlongWithJeep(jeep);
    EXPECT_TRUE(manager->IsGuideAlong);
    engine->Frame(1.0 / 60);
    // Follow mode uses an x offset of -55.079, not the fixture's Offset.x of -55.097. The gap of
    // 0.018 is larger than the tolerance of 0.01, so exchanging the two values fails this check.
    ExpectAt(position(), {-55.079f, 75, 60.904f}, "target at the origin");

    // Moved by a tween this frame: the camera is placed after it, in the same frame.
    eng::Tweens(*engine).Move(jeep, {100, 0, 40}, 0.0f);
    engine->Frame(1.0 / 60);
    ExpectAt(position(), {100 - 55.079f, 75, 40 + 60.904f}, "followed the move");

    manager->StopGuideAlong();
    // The target jumps back to the origin after follow mode has ended; a camera still following
    // would go with it.
    jeep->SetPosition({0, 0, 0});
    engine->Frame(1.0 / 60);
    ExpectAt(position(), {100 - 55.079f, 75, 40 + 60.904f}, "stays after follow mode");
}

TEST_F(CameraManagerTest, BlankingRestoresTheMaskSavedAtSetUp) {
    // The mask differs from the one at set-up, so getting 0x2F back shows that blanking does not
    // save the current mask. A mask set later is lost once the view is blanked and shown again.
    cam->cullingMask = 0x7;  // changed after set-up
    manager->SetCullingMask(true);
    EXPECT_EQ(cam->cullingMask, 0u);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(manager->IsEnableCameraTouch());

    manager->SetCullingMask(false);
    EXPECT_EQ(cam->cullingMask, 0x2Fu);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_TRUE(manager->IsEnableCameraTouch());
}

TEST_F(CameraManagerTest, ZoomSettingsOfTheTouchController) {
    // The limits are widened first so that ResetSize has something to undo; called on the
    // fixture's own values it would pass without doing anything.
    manager->BigSize();
    EXPECT_FLOAT_EQ(touch->minZoom, 2);
    EXPECT_FLOAT_EQ(touch->maxZoom, 300);
    EXPECT_FLOAT_EQ(touch->boundsMin.x, -1000);
    EXPECT_FLOAT_EQ(touch->boundsMax.y, 1000);

    manager->ResetSize();
    EXPECT_FLOAT_EQ(touch->minZoom, 20);
    EXPECT_FLOAT_EQ(touch->maxZoom, 75);
    EXPECT_FLOAT_EQ(touch->boundsMin.x, -320);
    EXPECT_FLOAT_EQ(touch->boundsMin.y, -366);
    EXPECT_FLOAT_EQ(touch->boundsMax.x, 385);
    EXPECT_FLOAT_EQ(touch->boundsMax.y, 430);

    // Sets three things at once, without a glide: the zoom that later glides end on, the
    // controller's maximum and the camera's present size.
    manager->ChangeCameraSize(50);
    EXPECT_FLOAT_EQ(manager->_size, 50);
    EXPECT_FLOAT_EQ(touch->maxZoom, 50);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 50);

    manager->ChangeCamerSize(10);  // goes to 100 whatever it is given, on game time
    // A full second of frames at scale 0 must leave the zoom at 50. The change then completes
    // within 0.6 s of running game time.
    engine->time().SetTimeScale(0);
    engine->Advance(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 50);
    engine->time().SetTimeScale(1);
    engine->Advance(0.6);
    EXPECT_NEAR(cam->orthographicSize, 100, kTol);
}

// Feeds pointer and wheel events into the input module. Each event is followed by a frame, so the
// controller sees the press, every 20-pixel step and the release separately.
class CameraGestureTest : public CameraManagerTest {
  protected:
    eng::Input& input() { return engine->Module<eng::Input>(); }
    // Presses, drags 80 pixels to the right over a few frames and releases.
    void Drag() {
        input().PointerDown(200, 300);
        engine->Frame(1.0 / 60);
        for (int i = 1; i <= 4; ++i) {
            input().PointerMove(200 + 20.0f * i, 300);
            engine->Frame(1.0 / 60);
        }
        input().PointerUp(280, 300);
        engine->Frame(1.0 / 60);
    }
};

TEST_F(CameraGestureTest, DragPansOnlyWhileTouchIsOnAndNotFromTheInterface) {
    Drag();
    // The place reached by the first drag is the reference for the two blocked drags. The height
    // stays 75, so a pan moves the camera level.
    const Vec3 panned = position();
    EXPECT_GT(eng::Distance(panned, {0, 75, 0}), 1.0f) << "a drag moves the camera";
    EXPECT_NEAR(panned.y, 75, kTol);

    manager->EnableCameraTouch(false);
    Drag();
    ExpectAt(position(), panned, "touch off");

    // Touch goes back on before the interface test is set, so the next drag can be stopped by the
    // interface alone.
    manager->EnableCameraTouch(true);
    input().SetOverUiTest([](eng::Vec2, int) { return true; });
    Drag();
    ExpectAt(position(), panned, "the drag began over the interface");
}

TEST_F(CameraGestureTest, PinchZoomsWithinTheRange) {
    input().Wheel(3);  // forward: zoom in
    engine->Frame(1.0 / 60);
    EXPECT_LT(cam->orthographicSize, 60);
    // Twenty steps back are more than the range needs, so the zoom runs into the limit of 75 set
    // in the fixture instead of stopping short of it.
    for (int i = 0; i < 20; ++i) {
        input().Wheel(-3);
        engine->Frame(1.0 / 60);
    }
    EXPECT_NEAR(cam->orthographicSize, 75, kTol) << "held at the zoom maximum";
}

// These free functions reach the scene's camera without a manager being passed. The first call's
// key has its zoom stored at once, before any frame runs. The second call shows that a null
// callback is accepted and that touch still comes back on arrival.
TEST_F(CameraManagerTest, TheMapGlidesThroughTheCamera) {
    bool arrived = false;
    const std::string guid = WorldCameraMove2Pos({10, 0, 20}, [&] { arrived = true; });
    EXPECT_TRUE(manager->HasRememberedSize(guid));
    WorldCameraNoSizeChangeMove2Pos({10, 0, 20}, nullptr);
    AdvanceReal(3);
    EXPECT_FALSE(arrived) << "the second glide killed the first";
    EXPECT_TRUE(manager->IsEnableCameraTouch());
}

// The camera as the game scene places it: its fields, the light it blanks and the tips camera below it.
TEST(CameraManagerSceneTest, TheSceneCameraReadsItsFieldsAndReferences) {
    // Only two root objects are taken from the real scene file, so the camera's saved fields are
    // tested without loading the rest of the map. The count below stops the test if either is gone
    // or appears twice.
    std::ifstream file(game_test::RealAssetsDir() / "Scenes" / "Game.json");
    const eng::Json game = eng::Json::parse(file);
    eng::Json scene = {{"name", "CameraOnly"}, {"objects", eng::Json::array()}};
    for (const eng::Json& root : game["objects"])
        if (root["name"] == "WorldLight" || root["name"] == "MainCamera") scene["objects"].push_back(root);
    ASSERT_EQ(scene["objects"].size(), 2u);

    eng::Engine engine;
    ASSERT_TRUE(eng::SceneLoader(engine).LoadScene(scene));
    CameraManager& camera = GameEntry::Camera();
    ASSERT_EQ(camera.gameObject()->name(), "MainCamera");
    EXPECT_FLOAT_EQ(camera._moveSpeed, 150);
    EXPECT_FLOAT_EQ(camera._size, 60);
    EXPECT_NEAR(camera.Offset.x, -55.097f, 1e-4f);
    EXPECT_NEAR(camera.Offset.z, 60.904f, 1e-4f);
    // Two equipment offsets must differ, which would fail if both fields were left at one shared
    // default.
    EXPECT_NE(camera.DaBaoJi_Offset.x, camera.QiePianJi_Offset.x);
    ASSERT_NE(camera.camera(), nullptr);
    ASSERT_NE(camera.cameraTouch(), nullptr);
    EXPECT_EQ(eng::Camera::main(engine), camera.camera());

    eng::GameObject* light = engine.Find("WorldLight");
    ASSERT_EQ(camera.objLight.Get(), light);
    // The mask is read from the loaded scene instead of being written here as a number, so editing
    // the scene's layers does not break the test.
    const eng::LayerMask mask = camera.camera()->cullingMask;
    camera.SetCullingMask(true);
    EXPECT_FALSE(light->activeSelf());
    camera.SetCullingMask(false);
    EXPECT_EQ(camera.camera()->cullingMask, mask);

    // The tips camera keeps the world camera's zoom.
    camera.camera()->orthographicSize = 42;
    engine.Frame(1.0 / 60);
    const auto* tipsCamera = engine.Find("MainCamera/TipsCamera")->GetComponent<eng::Camera>();
    EXPECT_FLOAT_EQ(tipsCamera->orthographicSize, 42);
}

}  // namespace

// Asked for before the scene holds a camera manager, the accessor logs and answers an inert stand-in: no copy
// takes the framework's touch switch or shadows the scene's manager, which the next access finds.
TEST(CameraManagerMissingTest, AnAccessBeforeTheSceneHasOneIsAnErrorAndMakesNoCopy) {
    // The log is emptied first because the errors are counted over the whole ring; leftovers from
    // an earlier test would spoil the count.
    eng::Log::ClearRing();
    auto engine = std::make_unique<eng::Engine>();
    GameManager::Instance();
    CameraManager& early = CameraManager::Instance();
    // The second access is there for the count: it must add no further error.
    CameraManager::Instance();
    size_t errors = 0;
    for (const auto& e : eng::Log::Ring()) errors += e.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 1u) << "logged once";
    EXPECT_EQ(CameraManager::Existing(), nullptr) << "the stand-in is not the instance";
    EXPECT_FALSE(early.gameObject()->activeInHierarchy());
    early.EnableCameraTouch(false);  // harmless
    EXPECT_TRUE(engine->Module<CameraTouch>().IsEnabled()) << "the stand-in never took the touch switch";

    eng::GameObject* camObject = engine->CreateInactiveObject("MainCamera");
    camObject->AddComponent<eng::Camera>();
    camObject->AddComponent<eng::TouchCameraController>();
    CameraManager* placed = camObject->AddComponent<CameraManager>();
    camObject->SetActive(true);
    EXPECT_EQ(&CameraManager::Instance(), placed);
    EXPECT_EQ(CameraManager::Existing(), placed);
    EXPECT_EQ(engine->FindObjectsOfType<CameraManager>(false).size(), 1u) << "only the scene's is awake";
}
