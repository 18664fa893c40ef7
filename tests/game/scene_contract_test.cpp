// The scene contract: every composed name the game looks up in Game.json is there, the tap router's objects
// stand on their layers, and every factory component type of the scene is known to the registry.
#include <algorithm>
#include <fstream>

#include "engine/physics/collider.h"
#include "engine/scene/component_registry.h"
#include "map_scene_fixture.h"
#include "world/factory/equipment_base.h"
#include "world/factory/scene_ref.h"

namespace {

using game_test::MapSceneTest;

// Adds the parsed contract to the loaded map; the tests walk the contract's sections and look up
// each entry in the scene.
class SceneContractTest : public MapSceneTest {
  protected:
    // The map is loaded once the base fixture is ready. A fatal failure in SetUp keeps the test
    // body from running, so no test reads an empty contract because the document was not found.
    void SetUp() override {
        MapSceneTest::SetUp();
        LoadMap();
        std::ifstream in(game_test::SourceDir() / "docs" / "scene_contract.json");
        ASSERT_TRUE(in) << "docs/scene_contract.json";
        contract = nlohmann::json::parse(in);
    }
    nlohmann::json contract;
};

TEST_F(SceneContractTest, EveryWayPointIsThereUnderItsGroup) {
    // Counts the points compared, for the lower bound at the end.
    size_t checked = 0;
    for (const auto& [group, names] : contract.at("waypoints").items()) {
        for (const auto& name : names) {
            const std::string n = name.get<std::string>();
            const eng::GameObject* point = FindWayPoint(n);
            ASSERT_NE(point, nullptr) << "way point " << n;
            // The lookup goes by name alone, so the full path is what proves that the point hangs
            // under the right group.
            EXPECT_EQ(point->Path(), "PointManager/" + group + "/" + n);
            ++checked;
        }
    }
    // Without this, a contract with empty groups would pass with nothing compared.
    EXPECT_GT(checked, 500u);
}

TEST_F(SceneContractTest, EveryLookedUpObjectAndChildPathExists) {
    // Each object name maps to the reason it is needed, which is printed on failure. Names in
    // skippedRoots pass without being in the scene.
    for (const auto& [name, why] : contract.at("objects").items()) {
        const bool skipped = std::find(skippedRoots.begin(), skippedRoots.end(), name) != skippedRoots.end();
        EXPECT_TRUE(skipped || Find(name)) << name << " (" << why.get<std::string>() << ")";
    }
    // These paths are relative to the owner. A missing owner ends the test, as it is dereferenced
    // next, while a missing child is only recorded so that the remaining entries still get
    // checked.
    for (const auto& entry : contract.at("childPaths")) {
        const std::string object = entry.at("object"), path = entry.at("path");
        eng::GameObject* owner = Find(object);
        ASSERT_NE(owner, nullptr) << object;
        EXPECT_NE(owner->Find(path), nullptr) << object << " / " << path;
    }
}

TEST_F(SceneContractTest, TapTargetsStandOnTheRoutersLayers) {
    const auto& layers = contract.at("layers");
    // First the contract's numbers are held against the router's constants, then the scene's
    // objects against those same constants, so a layer renumbered in one place alone is noticed.
    EXPECT_EQ(layers.at("equipment").get<int>(), MapManager::kLayerEquipment);
    EXPECT_EQ(layers.at("fieldCars").get<int>(), MapManager::kLayerFieldCar);
    EXPECT_EQ(layers.at("researchPickups").get<int>(), MapManager::kLayerResPoint);
    EXPECT_EQ(layers.at("orderTrain").get<int>(), MapManager::kLayerTrain);
    EXPECT_EQ(layers.at("offerProps").get<int>(), MapManager::kLayerAdsProp);
    EXPECT_EQ(layers.at("warehouse").get<int>(), MapManager::kLayerWareHouse);

    const auto equips = engine->FindObjectsOfType<EquipmentBase>(true);
    // The exact count also keeps the loop below from passing on an empty list.
    EXPECT_EQ(equips.size(), 16u);
    for (const EquipmentBase* e : equips) {
        EXPECT_EQ(e->gameObject()->layer(), MapManager::kLayerEquipment) << e->gameObject()->Path();
        // The right layer is not enough: the collider has to sit on the equipment's own object,
        // not on a child.
        EXPECT_NE(e->gameObject()->GetComponent<eng::Collider>(), nullptr) << e->gameObject()->Path();
    }
    // The warehouse is looser than the equipment: one collider on its layer anywhere in the
    // searched hierarchy is enough, so the results are or-ed together.
    bool warehouseCollider = false;
    for (const eng::Collider* c : Find("Map/WareHouse")->GetComponentsInChildren<eng::Collider>(true))
        warehouseCollider |= c->layer() == MapManager::kLayerWareHouse;
    EXPECT_TRUE(warehouseCollider);
}

TEST_F(SceneContractTest, FactoryComponentTypesAreRegistered) {
    // The registry is asked by string, so each name must match its registration exactly, including
    // the plural Equipments_ of two entries beside the singular Equipment_ of the others.
    const char* types[] = {"MapManager",
                           "Building_土豆田",
                           "Building_小麦田",
                           "Building_玉米田",
                           "Building_办公室",
                           "Building_加工区",
                           "Equipment_土豆田",
                           "Equipment_小麦田",
                           "Equipment_玉米田",
                           "Equipment_办公室",
                           "Equipment_土豆清洗装置",
                           "Equipment_大麦碾粉装置",
                           "Equipment_玉米清洗装置",
                           "Equipment_刮皮机器",
                           "Equipments_叉车处",
                           "Equipments_传送带",
                           "EqCompontent_卸货处",
                           "EqCompontent_订单卸货处",
                           "EqCompontent_叉车处",
                           "EqCompontent_传送带",
                           "EqCompontent_挖土豆车",
                           "EqCompontent_挖小麦车",
                           "EqCompontent_挖玉米车",
                           "EqCompontent_土豆运输车",
                           "EqCompontent_小麦运输车",
                           "EqCompontent_玉米运输车",
                           "CropFieldManager",
                           "CropField_Item",
                           "WareHouse",
                           "ChangeByLevel",
                           "CreatLine"};
    // EXPECT rather than ASSERT, so one run names every type that is not registered.
    for (const char* t : types) EXPECT_TRUE(eng::ComponentRegistry::Instance().Has(t)) << t;
}

}  // namespace
