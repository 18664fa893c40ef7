// The digger on a field of three columns, run by its real tree: a docked car lets it dig a column, every
// column start stops it again, the path wraps from the last column's end to point 0, and a full car stops a
// digging move where the digger stands.
#include "world/agents/diggy_car.h"

#include <gtest/gtest.h>

#include "engine/assets/file_root.h"
#include "engine/bt/behavior_tree.h"
#include "engine/platform.h"
#include "engine/scene/game_object.h"
#include "game_fixture.h"
#include "world/agents/point_manager.h"
#include "world/factory/building_base.h"

namespace {

class DiggyCarTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        game_test::EngineTest::SetUp();
        platform().SetAssetsFolder(eng::FileRoot(game_test::RealAssetsDir()));
        eng::GameObject* points = engine->CreateObject("PointManager");
        points->AddComponent<PointManager>();
        field = engine->CreateObject("Building_土豆田")->AddComponent<BuildingBase>();
        field->ID = BuildingID::土豆田;
        for (int c = 0; c < 3; ++c) {
            const float x = 10.0f * float(c);
            const float zStart = c % 2 == 0 ? 0.0f : 21.0f, zEnd = c % 2 == 0 ? 21.0f : 0.0f;
            for (int k = 0; k < 2; ++k) {
                eng::GameObject* p =
                    engine->CreateObject("土豆田挖掘路径点" + std::to_string(2 * c + k), points);
                p->SetPosition({x, 0, k == 0 ? zStart : zEnd});
                p->AddComponent<PointNode>();
                field->BuildPathPoNodeList.emplace_back(p);  // two column points per column
            }
        }
        eng::GameObject* o = engine->CreateObject("DiggyCar_土豆田", field->gameObject());
        digger = o->AddComponent<DiggCar_Potato>();
        eng::GameObject* crops = engine->CreateObject("GetCrops", o);
        crops->SetActive(false);
        digger->Collider_GetCrops = crops;
        digger->Init(*field);
        o->AddComponent<eng::BehaviorTree>()->LoadTree("DiggyCar");
    }

    BuildingBase* field = nullptr;
    DiggCar_Potato* digger = nullptr;
};

TEST_F(DiggyCarTest, ADockedCarTakesTheDiggerRoundTheFieldColumnByColumn) {
    std::vector<int> visited{digger->CurPathIndex};
    int stops = 0;
    bool diggingSeen = false, turningWithTrigger = false;
    for (int frame = 0; frame < 60 * 40 && visited.size() < 9; ++frame) {
        // The docked car: whenever the digger waits at a column start, it lets it dig on.
        if (!digger->CanWork && !digger->IsTurning) {
            ++stops;
            digger->CanWork = true;
        }
        engine->Frame(1.0 / 60.0);
        if (digger->CurPathIndex != visited.back()) visited.push_back(digger->CurPathIndex);
        if (digger->CurPathIndex % 2 == 1 && digger->MoveTween.IsActive())
            diggingSeen = diggingSeen || digger->Collider_GetCrops->activeSelf();
        if (digger->IsTurning && digger->Collider_GetCrops->activeSelf()) turningWithTrigger = true;
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2}));
    EXPECT_TRUE(diggingSeen) << "the crop trigger is on while a column is dug";
    EXPECT_FALSE(turningWithTrigger) << "a turn digs nothing";
    EXPECT_GE(stops, 4) << "each column start (points 0, 2, 4, 0) stopped the digger";
    EXPECT_EQ(digger->CurColumIndex, 1);
}

TEST_F(DiggyCarTest, AFullCarStopsADiggingMoveAndTheNextCarResumesIt) {
    digger->CanWork = true;
    engine->Advance(0.5);  // the first car's docking sends it to point 0 first
    ASSERT_EQ(digger->CurPathIndex, 1);
    ASSERT_FALSE(digger->CanWork) << "arriving at a column start stops it";
    digger->CanWork = true;
    engine->Advance(1.0);
    const eng::Vec3 mid = digger->gameObject()->position();
    EXPECT_GT(mid.z, 3.0f);
    digger->CanWork = false;  // the car is full
    engine->Advance(0.1);
    const eng::Vec3 stopped = digger->gameObject()->position();
    engine->Advance(2.0);
    EXPECT_EQ(digger->gameObject()->position(), stopped) << "killed where it stands";
    EXPECT_EQ(digger->CurPathIndex, 1);
    digger->CanWork = true;
    engine->Advance(4.0);
    EXPECT_EQ(digger->CurPathIndex, 3) << "the move toward the same point ended the column, then it turned";
    EXPECT_FALSE(digger->CanWork);
    EXPECT_FALSE(digger->IsTurning);
    const eng::Vec3 start1 = PointManager::Instance().FindNode("土豆田挖掘路径点2")->Position();
    EXPECT_NEAR(digger->gameObject()->position().x, start1.x, 1e-3);
    EXPECT_NEAR(digger->gameObject()->position().z, start1.z, 1e-3) << "waiting at column 1's start";
}

}  // namespace
