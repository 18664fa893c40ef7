// Crop regrowth: a dug column shows every plant again 40 s of game time after the digger left it.
#include "world/factory/crop_field_manager.h"

#include "framework/game_manager.h"
#include "game_fixture.h"
#include "world/factory/crop_field_item.h"

namespace {

// Builds a field of three columns with two plants each, every plant holding one leaf, and checks
// when dug columns show again. Dig hides the plants, CropFieldItem_GrowUp asks for one column's
// regrowth, and the engine's clock is then moved to just before and just after the moment it is
// due. Init comes last in SetUp, once the whole hierarchy stands, and Column then reads the list
// of columns by index.
class CropFieldManagerTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        field = engine->CreateObject("Building_土豆田");
        manager = field->AddComponent<CropFieldManager>();
        eng::GameObject* crops = engine->CreateObject("Crops", field);
        for (int c = 0; c < 3; ++c) {
            eng::GameObject* column = engine->CreateObject("CropField_" + std::to_string(c), crops);
            column->AddComponent<CropField_Item>();
            for (int r = 0; r < 2; ++r) {
                eng::GameObject* plant = engine->CreateObject("Plant_" + std::to_string(r), column);
                engine->CreateObject("Leaf", plant);
            }
        }
        manager->Init();
    }
    eng::GameObject* Column(int c) { return manager->AllCropField_Item_List.at(size_t(c))->gameObject(); }
    // Digs the column as the digger does, plant by plant.
    void Dig(int c) {
        // Only the plants' own flags are cleared; the column and the leaves stay active.
        for (const auto& plant : Column(c)->children()) plant->SetActive(false);
    }
    bool Grown(int c) {
        // GetChild(0) is the leaf made in SetUp, so a plant built without a child would break this
        // check.
        for (const auto& plant : Column(c)->children())
            if (!plant->activeSelf() || !plant->GetChild(0)->activeSelf()) return false;
        return Column(c)->activeSelf();
    }

    eng::GameObject* field = nullptr;
    CropFieldManager* manager = nullptr;
};

TEST_F(CropFieldManagerTest, ColumnsAreCollectedInSceneOrder) {
    ASSERT_EQ(manager->AllCropField_Item_List.size(), 3u);
    EXPECT_EQ(Column(2)->name(), "CropField_2");
}

TEST_F(CropFieldManagerTest, AColumnGrowsBackFortySecondsOfGameTimeLater) {
    Dig(1);
    Dig(2);
    manager->CropFieldItem_GrowUp(1);
    // 39.9 s and then 40.1 s bracket the 40 s mark.
    engine->Advance(39.9);
    EXPECT_FALSE(Grown(1));
    engine->Advance(0.2);
    EXPECT_TRUE(Grown(1));
    EXPECT_FALSE(Grown(2)) << "only the column asked for";
}

TEST_F(CropFieldManagerTest, RegrowthFollowsTheTimeScale) {
    Dig(0);
    manager->CropFieldItem_GrowUp(0);
    // The scale changes after the request, so a wait already running must follow it: 19.9 s at
    // double speed is 39.8 s of game time, 20.1 s is 40.2 s.
    engine->time().SetTimeScale(2);
    engine->Advance(19.9);
    EXPECT_FALSE(Grown(0));
    engine->Advance(0.2);
    EXPECT_TRUE(Grown(0));
}

TEST_F(CropFieldManagerTest, PendingRegrowthsOfOneColumnEachRunOnTheirOwn) {
    Dig(0);
    manager->CropFieldItem_GrowUp(0);
    // The first regrowth is due at 40 s and the second at 30 + 40 = 70 s. The column is checked at
    // 40.1 s, dug again, still bare at 69.9 s and grown at 70.1 s.
    engine->Advance(30);
    manager->CropFieldItem_GrowUp(0);
    engine->Advance(10.1);
    EXPECT_TRUE(Grown(0));
    Dig(0);
    engine->Advance(29.8);
    EXPECT_FALSE(Grown(0));
    engine->Advance(0.2);
    EXPECT_TRUE(Grown(0)) << "the second regrowth, 40 s after its own start";
}

TEST_F(CropFieldManagerTest, AFieldWithoutColumnsDoesNothing) {
    eng::GameObject* bare = engine->CreateObject("Building_玉米田");
    auto* empty = bare->AddComponent<CropFieldManager>();
    empty->Init();
    empty->CropFieldItem_GrowUp(0);
    // Runs past the 40 s mark, so a late effect of the request would show as well.
    engine->Advance(41);
    EXPECT_TRUE(empty->AllCropField_Item_List.empty());
}

}  // namespace
