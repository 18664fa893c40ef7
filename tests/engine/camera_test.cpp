// Camera conversions between world, screen and rays, the main camera, and the touch controller's limits.
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/touch_camera_controller.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Checks each axis by itself, so the tolerance bounds every component and not the distance between
// the points.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public testing::Test {
  protected:
    // Tags the object so that it also counts as the main camera. The orthographic size is half the
    // height of the view in world units.
    eng::Camera* MakeCamera(Vec3 position, Vec3 euler, bool orthographic = true, float size = 60) {
        eng::GameObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->SetPosition(position);
        o->SetEulerAngles(euler);
        auto* cam = o->AddComponent<eng::Camera>();
        cam->orthographic = orthographic;
        cam->orthographicSize = size;
        return cam;
    }
    eng::Engine engine;
};

TEST_F(CameraTest, ScreenPointsRoundTripAndTheirRaysHitThePoint) {
    struct Pose {
        const char* what;
        Vec3 position, euler;
        bool orthographic;
    } poses[] = {
        {"tilted and turned", {-55.079f, 75, 60.904f}, {60, 45, 0}, true},
        {"tilted", {0, 75, -50}, {55, 0, 0}, true},
        {"straight down", {10, 75, 10}, {90, 0, 0}, true},
        {"perspective", {0, 30, -40}, {40, 20, 0}, false},
    };
    // The centre, two points near opposite corners and one off to the side of the 540 by 960
    // screen.
    const Vec2 screenPoints[] = {{270, 480}, {5, 5}, {535, 955}, {100, 700}};
    auto& physics = engine.Module<eng::Physics>();
    for (const Pose& pose : poses) {
        // Removes the previous pose's camera, so each pose is tested in a scene of its own.
        engine.Clear();
        eng::Camera* cam = MakeCamera(pose.position, pose.euler, pose.orthographic);
        for (const Vec2& s : screenPoints) {
            const std::string what =
                std::string(pose.what) + " at " + std::to_string(s.x) + "," + std::to_string(s.y);
            Vec3 ground;
            // Goes from the screen to the ground at height 0 and back again, so an error in either
            // direction shows as a shifted pixel.
            ASSERT_TRUE(cam->ScreenPointToPlane(s, 0, ground)) << what;
            EXPECT_NEAR(ground.y, 0, 1e-3) << what;
            const Vec3 screen = cam->WorldToScreenPoint(ground);
            EXPECT_NEAR(screen.x, s.x, 0.05f) << what;
            EXPECT_NEAR(screen.y, s.y, 0.05f) << what;
            EXPECT_GT(screen.z, 0) << what;
            // Uses the depth that WorldToScreenPoint() left in z; x and y alone would not say how
            // far along the ray the point lies.
            ExpectNear(cam->ScreenToWorldPoint(screen), ground, 0.02f, what);

            eng::GameObject* marker = engine.CreateObject("marker");
            marker->SetPosition(ground);
            // A box this size reaches at most 0.1 * sqrt(3), about 0.17, from its centre, so a hit
            // anywhere on its surface passes the 0.2 limit below.
            marker->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            eng::RaycastHit hit;
            ASSERT_TRUE(physics.Raycast(cam->ScreenPointToRay({screen.x, screen.y}), hit)) << what;
            EXPECT_EQ(hit.gameObject(), marker) << what;
            EXPECT_LT(eng::Distance(hit.point, ground), 0.2f) << what;
            // Clears the marker away, with a frame of zero length, before the next point's ray is
            // cast.
            engine.Destroy(marker);
            engine.Frame(0.0);
        }
    }
}

TEST_F(CameraTest, ScreenIsPixelsFromTheTopLeft) {
    eng::Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, true, 5);  // looking along +z, 5 units up and down
    // The width follows from the aspect: 5 * 540 / 960 = 2.8125 units to each side.
    const float halfWidth = 5 * 540.0f / 960.0f;
    // Screen y grows downwards: world height 5 lands on row 0 and height -5 on row 960, whatever
    // the distance, as the view is orthographic.
    struct Case {
        Vec3 world;
        Vec2 screen;
    } cases[] = {
        {{0, 0, 10}, {270, 480}},         {{0, 5, 10}, {270, 0}},        {{0, -5, 3}, {270, 960}},
        {{halfWidth, 0, 10}, {540, 480}}, {{-halfWidth, 5, 10}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
        // The third component is the distance along the view, equal to world z here because the
        // camera sits at the origin and looks along +z.
        EXPECT_NEAR(s.z, c.world.z, 1e-4);
    }
    const eng::Ray ray = cam->ScreenPointToRay({270, 0});
    ExpectNear(ray.origin, {0, 5, cam->nearClipPlane}, 1e-4f,
               "ray from the top edge starts on the near plane");
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f, "orthographic rays run along the view");

    engine.Module<eng::Screen>().SetSize(1000, 1000);  // a square window widens the view
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
    // The half height stays 5 and the aspect is now 1, so world x = 5 falls on the right edge at
    // pixel 1000.
    EXPECT_NEAR(cam->WorldToScreenPoint({5, 0, 10}).x, 1000, 1e-3);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheLowestDepth) {
    EXPECT_EQ(eng::Camera::main(), nullptr);
    eng::GameObject* a = engine.CreateObject("ui camera");
    auto* ui = a->AddComponent<eng::Camera>();
    ui->depth = 5;
    eng::GameObject* b = engine.CreateObject("back camera");
    auto* back = b->AddComponent<eng::Camera>();
    back->depth = -1;
    // Without a tagged camera the lowest depth wins, -1 over 5.
    EXPECT_EQ(eng::Camera::main(), back);
    eng::Camera* tagged = MakeCamera({}, {});
    // The highest depth of the three, so only the tag can make this camera the main one.
    tagged->depth = 10;
    EXPECT_EQ(eng::Camera::main(), tagged);
    // An inactive object takes its camera out of the choice despite the tag, and a disabled
    // component does the same below.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(eng::Camera::main(), back);
    back->SetEnabled(false);
    EXPECT_EQ(eng::Camera::main(), ui);
}

// --- touch controller
// ------------------------------------------------------------------------------------------

class TouchCameraTest : public CameraTest {
  protected:
    void SetUp() override {
        // Size 40 lies inside the zoom range of 20 to 75 and the position inside the bounds, so
        // small moves are not clamped. The bounds are given as the lowest x and z, then the
        // highest.
        cam = MakeCamera({0, 75, 0}, {55, 0, 0}, true, 40);
        touch = cam->gameObject()->AddComponent<eng::TouchCameraController>();
        touch->SetZoomRange(20, 75);
        touch->SetBounds({-320, -366}, {385, 430});
    }
    Vec3 GroundUnder(Vec2 screen) const {
        Vec3 p;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(cam->ScreenPointToPlane(screen, 0, p));
        return p;
    }
    eng::Camera* cam = nullptr;
    eng::TouchCameraController* touch = nullptr;
};

TEST_F(TouchCameraTest, DragKeepsTheGroundUnderTheFinger) {
    const Vec2 finger{100, 300}, delta{60, -120};
    // Has to be taken before the pan, since the answer depends on where the camera stands now.
    const Vec3 grabbed = GroundUnder(finger);
    touch->Pan(delta);
    ExpectNear(GroundUnder(finger + delta), grabbed, 0.01f, "the grabbed point moved with the finger");
    EXPECT_FLOAT_EQ(cam->gameObject()->position().y, 75) << "panning keeps the height";
}

TEST_F(TouchCameraTest, PanStopsAtTheBounds) {
    touch->Pan({-100000, 0});  // finger far to the left: the camera goes right
    EXPECT_FLOAT_EQ(cam->gameObject()->position().x, 385);
    touch->Pan({0, -100000});  // finger up: the camera goes toward the viewer, -z
    EXPECT_FLOAT_EQ(cam->gameObject()->position().z, -366);
    // Both axes are held to their limits separately within one move, this time at the opposite
    // corner.
    touch->Pan({100000, 100000});
    EXPECT_FLOAT_EQ(cam->gameObject()->position().x, -320);
    EXPECT_FLOAT_EQ(cam->gameObject()->position().z, 430);
}

TEST_F(TouchCameraTest, ZoomStaysInItsRangeAndKeepsThePinchPoint) {
    // The size is divided by the factor and then held in the range: 40 / 1.25 = 32, while 40 / 0.5
    // = 80 becomes 75 and 40 / 100 = 0.4 becomes 20.
    struct Case {
        float factor;
        float expected;
    } cases[] = {{2, 20}, {0.5f, 75}, {1.25f, 32}, {0.8f, 50}, {100, 20}, {0.001f, 75}};
    for (const Case& c : cases) {
        // Reset for every case, as each zoom works from the current size.
        cam->orthographicSize = 40;
        touch->Zoom(c.factor, {270, 480});
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.expected) << "factor " << c.factor;
    }
    cam->orthographicSize = 40;
    const Vec2 pinch{400, 200};
    const Vec3 under = GroundUnder(pinch);
    // 40 / 1.6 = 25 stays within the range, and the pinch is off centre, so the camera has to
    // shift to keep the point under it.
    touch->Zoom(1.6f, pinch);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 25);
    ExpectNear(GroundUnder(pinch), under, 0.01f, "the point between the fingers stays put");

    cam->orthographicSize = 40;
    // Each notch divides the size by 1.1, so two give 40 / 1.21, about 33.06.
    touch->ZoomWheel(2, {270, 480});
    EXPECT_NEAR(cam->orthographicSize, 40 / (1.1f * 1.1f), 1e-3) << "two notches forward zoom in";
}

TEST_F(TouchCameraTest, SwitchedOffItIgnoresThePlayerAndGlidesAreNotClamped) {
    touch->SetEnabled(false);
    touch->Pan({500, 500});
    touch->Zoom(3, {0, 0});
    ExpectNear(cam->gameObject()->position(), {0, 75, 0}, 1e-5f, "no pan while off");
    EXPECT_FLOAT_EQ(cam->orthographicSize, 40);

    cam->gameObject()->SetPosition({900, 75, 900});  // a glide may go anywhere
    cam->orthographicSize = 100;
    touch->SetEnabled(true);
    // Time passes with the controller on and the camera outside both limits, which shows that
    // nothing is clamped merely because a frame went by.
    engine.Advance(0.1);
    EXPECT_FLOAT_EQ(cam->gameObject()->position().x, 900);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 100);
    // A pan of zero length moves nothing by itself, so the change from 900 to 385 is the clamp
    // alone.
    touch->Pan({0, 0});
    EXPECT_FLOAT_EQ(cam->gameObject()->position().x, 385) << "the player's next move brings it back inside";
}

}  // namespace
