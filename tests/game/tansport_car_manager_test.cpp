// The field cars on the real map: the owned ones are shown at launch, then run by their tree: they claim the
// digger, dock and fill, queue before their washer and hand the load over.
#include "world/agents/tansport_car_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "framework/game_boot.h"
#include "game_fixture.h"
#include "world/agents/diggy_car.h"
#include "world/agents/field_transport_cars.h"
#include "world/factory/building_base.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/map_manager.h"

namespace {

class TansportCarManagerTest : public testing::Test {
  protected:
    // The store lies in a new temporary directory, so every run boots as a fresh game; the
    // expected count of one owned car depends on that. A failed ASSERT here keeps the test body
    // from running with a null manager.
    void SetUp() override {
        engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
        GameBootOptions options;
        options.storePath = (dir.path() / "prefs.db").string();
        options.dataRoot = game_test::RealDataDir();
        options.assetsRoot = game_test::RealAssetsDir();
        const GameBootResult boot = BootGame(*engine, options);
        ASSERT_TRUE(boot.ok) << boot.error;
        BuildingBase* field = MapManager::Instance().GetBuilding(BuildingID::土豆田);
        ASSERT_NE(field, nullptr);
        manager = field->gameObject()->GetComponent<TansportCarManager>();
        ASSERT_NE(manager, nullptr);
    }

    // Declared before the engine and therefore destroyed after it, so the directory with the store
    // file outlives the engine using it.
    game_test::TempDir dir;
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    TansportCarManager* manager = nullptr;
};

TEST_F(TansportCarManagerTest, OnlyTheOwnedCarsShowAndTheyCarryTheFieldToTheWasher) {
    const auto& cars = manager->AllTransportCar_List;
    // With fewer than two cars, the loop over the hidden ones would check nothing.
    ASSERT_GE(cars.size(), 2u);
    // A car's Index must match its place in the list.
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(cars[i]->Index, int(i));
    EXPECT_EQ(manager->OwnedCount(), 1) << "a fresh game owns one potato car";
    engine->Advance(0.1);
    EXPECT_TRUE(cars[0]->gameObject()->activeSelf());
    engine->Advance(2.0);
    for (size_t i = 1; i < cars.size(); ++i) EXPECT_FALSE(cars[i]->gameObject()->activeSelf()) << i;

    BuildingBase* processing = MapManager::Instance().GetBuilding(BuildingID::加工区);
    EqCompontentBase* washer = processing->GetNameEqcompont("EqCompontent_土豆清洗装置");
    ASSERT_NE(washer, nullptr);
    auto* car = dynamic_cast<TranspotCar*>(cars[0].Get());
    // These states come and go during the trip, so each flag, once set, stays set until the checks
    // after the loop.
    bool docked = false, filled = false, queued = false;
    float delivered = 0;
    // Stops as soon as a full load and a delivery have been seen, and gives up after 240 s of game
    // time. Docking and queueing are not part of the condition; they must have been noticed along
    // the way.
    for (int second = 0; second < 240 && !(filled && delivered > 0); ++second) {
        engine->Advance(1.0);
        // Docking shows as a change of parent: the car hangs under its Transform_NewParent while
        // docked.
        docked = docked || car->gameObject()->parent() == car->Transform_NewParent.Get();
        filled = filled || car->IsEnough;
        for (const auto& slot : washer->QueueList) queued = queued || slot->Obj.Get() == car->gameObject();
        // Adds both stocks the load may land in and keeps the highest value, so a later fall in
        // stock does not hide the delivery.
        delivered = std::max(delivered, washer->CurGetNum + washer->CurPotatoNum);
    }
    EXPECT_TRUE(docked) << "the car docked under the digger";
    EXPECT_TRUE(filled) << "the car filled up";
    EXPECT_TRUE(queued) << "the car queued before the washer";
    EXPECT_GT(delivered, 0) << "the washer received the load";
}

}  // namespace
