// Scene scripts: the flap's two-step move, the rotator's axis choice, the belt's texture scroll on game time.
#include "world/factory/scene_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/material_values.h"
#include "engine/camera/camera.h"
#include "game_fixture.h"
#include "world/factory/tool_model_door_move_y.h"
#include "world/factory/tool_model_rotate.h"
#include "world/factory/tool_moel_uv_move.h"

namespace {

class SceneScriptsTest : public game_test::EngineTest {};

// Samples the height after every frame, because the dip is passed through on the way and the final
// position alone would not show it.
TEST_F(SceneScriptsTest, DoorDipsThenSettlesByState) {
    // Each pair is a state and the height where the door comes to rest. State 5 rests at the same
    // -21.3 as state 2.
    const std::pair<int, float> cases[] = {{0, -20}, {1, -20.6f}, {2, -21.3f}, {5, -21.3f}};
    for (const auto& [state, settle] : cases) {
        auto* door = engine->CreateObject("Door")->AddComponent<Tool_ModelDoorMoveY>();
        door->DomoveY(state);
        // Read before any frame has run, so the call itself must have set the dip height.
        EXPECT_FLOAT_EQ(door->One, -22);
        float lowest = 0;
        // 45 frames of 1/60 s are 0.75 s, and both steps of the move have to be over by then.
        for (int f = 0; f < 45; ++f) {
            engine->Frame(1.0 / 60);
            lowest = std::min(lowest, door->gameObject()->localPosition().y);
        }
        EXPECT_LE(lowest, -21.99f) << "passes -22 first; state " << state;
        EXPECT_NEAR(door->gameObject()->localPosition().y, settle, 0.001) << state;
    }
}

TEST_F(SceneScriptsTest, RotatorTurnsAboutTheFirstAxisSet) {
    auto* r = engine->CreateObject("Roller")->AddComponent<Tool_ModelRotate>();
    r->rotationSpeed = 90;
    // Z and X are both switched on, yet the turn expected below is about Z alone.
    r->IsRotateZ = true;
    r->IsRotateX = true;
    engine->Advance(1.0);
    const eng::Vec3 up = r->gameObject()->up();
    // 90 degrees per second for one second takes up from (0, 1, 0) to (-1, 0, 0). The x component
    // hardly changes near the quarter turn, so 0.05 still admits about 18 degrees of error; this
    // checks axis and direction more than exact speed.
    EXPECT_NEAR(up.x, -1, 0.05) << "a quarter turn about forward";
    // A turn about X would tip forward out of the z axis, so this shows that the X flag had no
    // effect.
    EXPECT_NEAR(r->gameObject()->forward().z, 1, 0.001) << "forward stays";
    r->SetEnabled(false);
    engine->Advance(1.0);
    // One more second of turning would have brought up.x close to 0.
    EXPECT_NEAR(r->gameObject()->up().x, -1, 0.05) << "disabled rollers stand still";
}

TEST_F(SceneScriptsTest, BeltScrollsWithGameTime) {
    eng::GameObject* belt = engine->CreateObject("Belt");
    auto* values = belt->AddComponent<eng::MaterialValues>();
    auto* uv = belt->AddComponent<Tool_MoelUvMove>();
    uv->CreatLine_Materia = values;
    uv->Speed = 2;
    uv->IsMoveX = true;
    engine->Advance(10);
    // Speed 2 over 10 s of game time gives an offset of 20.
    EXPECT_NEAR(values->GetTextureOffset().x, 20, 0.05);
    EXPECT_FLOAT_EQ(values->GetTextureOffset().y, 0);
    engine->time().SetTimeScale(2);
    engine->Advance(5);
    // Five more seconds at scale 2 count as 10 s of game time, so 20 is added to the 20 already
    // there.
    EXPECT_NEAR(values->GetTextureOffset().x, 40, 0.1) << "twice the time scale, twice the scroll";
}

TEST_F(SceneScriptsTest, AScreenFacingWidgetTurnsAgainWheneverTheCameraItsParentOrItsOwnTurnChanged) {
    eng::GameObject* camObject = engine->CreateObject("MainCamera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<eng::Camera>();
    camObject->SetRotation(eng::Quat::Euler({40, 135, 0}));
    eng::GameObject* holder = engine->CreateObject("Machine");
    eng::GameObject* other = engine->CreateObject("Other");
    other->SetRotation(eng::Quat::Euler({0, 30, 0}));
    eng::GameObject* tip = engine->CreateObject("Tip", holder);
    tip->AddComponent<Tool_ModelUi_LookCamera>();
    // Compares only the forward vectors, each component to within 1e-4; roll about that direction
    // is not checked.
    auto facesCamera = [&] {
        const eng::Vec3 f = tip->forward(), c = camObject->forward();
        return std::fabs(f.x - c.x) < 1e-4f && std::fabs(f.y - c.y) < 1e-4f && std::fabs(f.z - c.z) < 1e-4f;
    };
    // The changes run in this order on the same objects and build on each other. The last one
    // needs the widget to be under "Other" already, which the entry before it does.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the camera turned",
         [&] {
             camObject->SetRotation(eng::Quat::Euler({50, 90, 0}));
         }},
        {"the parent turned",
         [&] {
             holder->SetRotation(eng::Quat::Euler({0, 70, 0}));
         }},
        {"its own turn was set",
         [&] {
             tip->SetLocalRotation(eng::Quat::Euler({10, 10, 10}));
         }},
        {"it moved to another parent", [&] { tip->SetParent(other, false); }},
        {"the parent's parent turned",
         [&] {
             // The widget hangs under "Other" by now, so this makes "Machine" its grandparent. The
             // next line then turns the widget in the world while its own and its parent's local
             // rotations stay as they were.
             other->SetParent(holder, true);
             holder->SetRotation(eng::Quat::Euler({0, 5, 0}));
         }},
    };
    for (const auto& [what, change] : changes) {
        // This frame lets the widget line up with the state left by the previous change, and the
        // single frame after the change must be enough to line it up again.
        engine->Frame(1.0 / 60);
        change();
        engine->Frame(1.0 / 60);
        EXPECT_TRUE(facesCamera()) << what;
    }
}

}  // namespace
