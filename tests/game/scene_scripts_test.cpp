// Scene scripts: the flap's two-step move, the rotator's axis choice, the belt's texture scroll on game time.
#include "world/factory/scene_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/material_values.h"
#include "game_fixture.h"
#include "world/factory/tool_model_door_move_y.h"
#include "world/factory/tool_model_rotate.h"
#include "world/factory/tool_moel_uv_move.h"

namespace {

class SceneScriptsTest : public game_test::EngineTest {};

TEST_F(SceneScriptsTest, DoorDipsThenSettlesByState) {
    const std::pair<int, float> cases[] = {{0, -20}, {1, -20.6f}, {2, -21.3f}, {5, -21.3f}};
    for (const auto& [state, settle] : cases) {
        auto* door = engine->CreateObject("Door")->AddComponent<Tool_ModelDoorMoveY>();
        door->DomoveY(state);
        EXPECT_FLOAT_EQ(door->One, -22);
        float lowest = 0;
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
    r->IsRotateZ = true;
    r->IsRotateX = true;
    engine->Advance(1.0);
    const eng::Vec3 up = r->gameObject()->up();
    EXPECT_NEAR(up.x, -1, 0.05) << "a quarter turn about forward";
    EXPECT_NEAR(r->gameObject()->forward().z, 1, 0.001) << "forward stays";
    r->SetEnabled(false);
    engine->Advance(1.0);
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
    EXPECT_NEAR(values->GetTextureOffset().x, 20, 0.05);
    EXPECT_FLOAT_EQ(values->GetTextureOffset().y, 0);
    engine->time().SetTimeScale(2);
    engine->Advance(5);
    EXPECT_NEAR(values->GetTextureOffset().x, 40, 0.1) << "twice the time scale, twice the scroll";
}

}  // namespace
