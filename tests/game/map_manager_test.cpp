// The map registry (look-ups by enumeration and by ID text, and their error logs) on the real map, and the
// world tap router on a small hand-made map: the layer order of a press, tap versus drag, locked buildings
// and the puzzle-level guard.
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "framework/game_boot.h"
#include "framework/ui_manager.h"
#include "map_scene_fixture.h"
#include "puzzle/mini_game_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/equipment_base.h"
#include "world/factory/map_links.h"

namespace {

using game_test::LoggedExactly;
using game_test::MapSceneTest;

// Tests MapManager in three settings: its look-ups on the real scene, one tap in the fully booted
// game, and the tap routing on a map built by hand. In the last, each test places colliders on the
// router's layers and sends presses through the real input module, one frame at a time. Fake
// components stand in for cars, trains, pickups and props and record what reached them. Results
// are read from those fakes, from the manager's selection fields, and from whether a panel opened
// or was asked for.
bool PanelOpen(const std::string& panelClass) {
    return UIManager::Instance().IsOpen(panelClass);
}
// A panel not built yet opens nothing; its opener's request shows as the refusal in the log.
bool PanelAsked(const std::string& panelClass) {
    // A refusal stays in the log after the request, so a check that a panel was not asked for
    // belongs before the step that asks for it, as in the train test.
    return PanelOpen(panelClass) ||
           LoggedExactly("界面尚未制作,不打开:" + panelClass, eng::LogLevel::Warning);
}

// --- registry on the real map ---

class MapRegistryTest : public MapSceneTest {
  protected:
    // The order matters: the base sets the data and asset folders, LoadMap builds the scene from
    // them, and Launch then runs Init on the objects that are there.
    void SetUp() override {
        MapSceneTest::SetUp();
        LoadMap();
        Launch();
    }
    MapManager& map() { return MapManager::Instance(); }
};

TEST_F(MapRegistryTest, BuildingsAndEquipmentAreFoundByEnumerationOrText) {
    // These counts follow the shipped map and have to change along with it.
    ASSERT_EQ(map().AllBuilding.size(), 5u);
    ASSERT_EQ(map().AllEquips.size(), 16u);
    BuildingBase* area = map().GetBuilding(BuildingID::加工区);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area, map().GetBuilding("加工区")) << "the same object every time";
    EXPECT_EQ(area->gameObject()->name(), "Building_加工区");

    // Ties three namings together: for k = 3 the text ID 流水线3, the object Equipments_传送带_3 and the
    // enumerator three after 流水线0 must all give one object. The cast relies on the seven line
    // enumerators being consecutive.
    for (int k = 0; k < 7; ++k) {
        const std::string id = "流水线" + std::to_string(k);
        EquipmentBase* line = map().GetEquip(std::string_view(id));
        ASSERT_NE(line, nullptr) << id;
        EXPECT_EQ(line->gameObject()->name(), "Equipments_传送带_" + std::to_string(k));
        EXPECT_EQ(line, map().GetEquip(EquipmentID(int(EquipmentID::流水线0) + k)));
    }
    EXPECT_EQ(map().GetEquip(EquipmentID::叉车处)->gameObject()->name(), "Equipments_叉车处");
}

TEST_F(MapRegistryTest, MissesAreLoggedAndYieldNothing) {
    struct Case {
        bool building;
        std::string id, log;
    };
    // The second and third cases are names of objects that do exist, which shows that look-ups
    // compare record IDs and not object names. The last is one past the final line, 6.
    const Case cases[] = {
        {true, "仓库", "找不到ID为<color=green>仓库</color>的建筑"},
        {true, "Building_加工区", "找不到ID为<color=green>Building_加工区</color>的建筑"},
        {false, "Equipments_传送带_0", "找不到ID为<color=green>Equipments_传送带_0</color>的设施"},
        {false, "流水线7", "找不到ID为<color=green>流水线7</color>的设施"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a matching message can only come from this look-up.
        eng::Log::ClearRing();
        if (c.building)
            EXPECT_EQ(map().GetBuilding(std::string_view(c.id)), nullptr) << c.id;
        else
            EXPECT_EQ(map().GetEquip(std::string_view(c.id)), nullptr) << "compared by record ID: " << c.id;
        EXPECT_TRUE(LoggedExactly(c.log, eng::LogLevel::Error)) << c.log;
    }
    eng::Log::ClearRing();
    EXPECT_EQ(map().GetBuilding(BuildingID::None), nullptr);
    EXPECT_TRUE(LoggedExactly("找不到ID为<color=green>None</color>的建筑", eng::LogLevel::Error));
}

// --- the booted game ---

TEST(MapLaunchTest, TheLauncherSetsTheMapUpAndTapsReachTheEquipment) {
    game_test::TempDir dir;
    // Declared after the temporary directory and so destroyed before it: the store file's folder
    // is still there while the engine shuts down.
    auto engine = std::make_unique<eng::Engine>();
    // A fixed time keeps the launch from depending on the day the test runs.
    engine->clock().Set(eng::DateTime::FromParts(2026, 12, 27, 10, 0, 0));
    GameBootOptions options;
    options.storePath = (dir.path() / "prefs.db").string();
    options.dataRoot = game_test::RealDataDir();
    options.assetsRoot = game_test::RealAssetsDir();
    ASSERT_TRUE(BootGame(*engine, options).ok);
    eng::PrefStore& store = engine->Module<eng::Platform>().prefs();
    // The default passed is 0, so reading 1 means that a level was really stored.
    EXPECT_EQ(store.GetInt("BuildLevel加工区", 0), 1) << "MapManager::Init ran at launch";
    EXPECT_TRUE(engine->Find("Map/Building_加工区/Lines/Equipments_传送带_0", true)->activeSelf());
    // Passing true lets Find return inactive objects, which this check needs to read the flag of a
    // line that is switched off.
    EXPECT_FALSE(engine->Find("Map/Building_加工区/Lines/Equipments_传送带_1", true)->activeSelf());

    const eng::Camera* camera = eng::Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    const eng::Vec3 s = camera->WorldToScreenPoint(engine->Find("Equipments_传送带_0", true)->position());
    UIManager::Instance().CloseUI("Page_Loading");
    auto& input = engine->Module<eng::Input>();
    input.PointerDown(s.x, s.y);
    // The press gets a frame of its own before the release arrives. Down and up share one screen
    // point, so the tap has no drag distance.
    engine->Frame(1.0 / 60);
    input.PointerUp(s.x, s.y);
    engine->Advance(3);  // the camera glides there first
    EXPECT_TRUE(PanelOpen("Page_Levelup"));
}

// --- tap router on a hand-made map ---

struct FakeCar : eng::Component, MapTapCar {
    int presses = 0;
    void OnClickMouseDown() override { ++presses; }
};
struct FakeTrain : eng::Component, MapTapTrain {
    bool reach = false;
    bool IsReach() const override { return reach; }
};
struct FakePickup : eng::Component, MapTapResPoint {
    int value = 0;
    bool collected = false;
    // A collected pickup refuses to be collected again but still reports its value, so a second
    // sum of 0 shows that the router asks this first.
    bool CanCollect() const override { return !collected; }
    void OnClick() override { collected = true; }
    int PointValue() const override { return value; }
};
struct FakeProp : eng::Component, MapAdsProp {
    int inits = 0, enters = 0;
    void Init() override { ++inits; }
    void OnEnterAdsModel() override { ++enters; }
};

class TapRouterTest : public game_test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the first manager is created, because the building and equipment records used
        // below come from the real tables.
        platform().SetDataFolder(eng::FileRoot(game_test::RealDataDir()));
        GameManager::Instance();
        eng::GameObject* cam = engine->CreateObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 100, 0});
        // Looks straight down from a height of 100. With an orthographic view, objects with equal
        // x and z lie under the same pointer position, and their y decides only which one is on
        // top.
        cam->SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 50;
        mapObject = engine->CreateObject("Map");
        mapObject->AddComponent<MapManager>();
        buildingObject = engine->CreateObject("Building_加工区", mapObject);
        building = buildingObject->AddComponent<BuildingBase>();
        building->ID = BuildingID::加工区;
        building->Data = DataManager::Instance().GetBuildingData(BuildingID::加工区);
        // Level 1 makes the building count as unlocked; the locked-building test sets it back to
        // 0.
        building->Data->SetLevel(1);
        // Drain the bus's replies to the sends under test: the album listens for nothing here.
        EventManager::Instance().Register(EventID::AddDiaOrMonVfx,
                                          EventHandler(this, 1, [this](int, const EventParams& p) {
                                              // A payload that cannot be read as this event's
                                              // arguments is stored as {0, -1} instead of being
                                              // dropped, so it still counts as a send and cannot
                                              // match an expected amount.
                                              const auto* args = EventArgs<EventID::AddDiaOrMonVfx>(p);
                                              if (args)
                                                  credited.push_back({int(args->kind), args->amount});
                                              else
                                                  credited.push_back({0, -1});
                                          }));
    }
    // The handler captures this fixture, so it must leave the bus before the fixture is destroyed.
    void TearDown() override { EventManager::Instance().UnRegisterOwner(this); }

    eng::GameObject* Box(const std::string& name, eng::GameObject* parent, int layer, const eng::Vec3& at,
                         float size = 4) {
        // Without a parent the object goes under the map root. The default size of 4 reaches 2
        // units each way from the centre.
        eng::GameObject* o = engine->CreateObject(name, parent ? parent : mapObject);
        o->SetLayer(layer);
        o->SetPosition(at);
        o->AddComponent<eng::BoxCollider>()->SetSize({size, size, size});
        return o;
    }
    EquipmentBase* Equipment(const eng::Vec3& at) {
        eng::GameObject* o = Box("Equipments_传送带_0", buildingObject, MapManager::kLayerEquipment, at);
        auto* equip = o->AddComponent<EquipmentBase>();
        equip->Init(building, DataManager::Instance().GetEquipmentData(EquipmentID::流水线0));
        return equip;
    }
    MapManager& map() {
        // Fetched on first use and not in SetUp, because the first access is what gathers and
        // initialises the offer props. A test can thus create its objects beforehand.
        if (!map_) map_ = &MapManager::Instance();
        return *map_;
    }
    eng::Vec2 ScreenOf(const eng::Vec3& world) const {
        const eng::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    eng::Input& input() { return engine->Module<eng::Input>(); }
    void Frame() { engine->Frame(1.0 / 60); }
    void Press(const eng::Vec2& s) {
        input().PointerDown(s.x, s.y);
        // The frame lets the router handle the press before any move or release is queued.
        Frame();
    }
    void Release(const eng::Vec2& s) {
        input().PointerUp(s.x, s.y);
        Frame();
    }
    // Press at `world`, move the pointer `dragPixels` to the right, release there.
    void Tap(const eng::Vec3& world, float dragPixels = 0) {
        // Makes sure the manager has been set up, with the test's objects already in place, before
        // the pointer goes down.
        map();
        const eng::Vec2 s = ScreenOf(world);
        Press(s);
        const eng::Vec2 end{s.x + dragPixels, s.y};
        if (dragPixels != 0) {
            input().PointerMove(end.x, end.y);
            Frame();
        }
        Release(end);
        Settle();
    }
    // Lets a camera glide to tapped equipment arrive (the upgrade panel opens on arrival).
    void Settle() { engine->Advance(3); }
    // Pointer pixels that make `units` projected units.
    float PixelsFor(float units) const {
        // Measures how far one pixel to the right moves the projected pointer, then divides by it.
        // If a pixel covered 4 units, 360 units would take 90 pixels.
        const float perPixel =
            eng::Distance(MapManager::ProjectPointer({100, 100}), MapManager::ProjectPointer({101, 100}));
        return units / perPixel;
    }

    eng::Camera* camera = nullptr;
    eng::GameObject* mapObject = nullptr;
    eng::GameObject* buildingObject = nullptr;
    BuildingBase* building = nullptr;
    MapManager* map_ = nullptr;
    // One entry per event received: the kind as a number, then the amount.
    std::vector<std::pair<int, double>> credited;
};

// Both boxes lie on the same line of sight, the train on top. While it is away the press passes on
// to the car; once it has arrived the order panel is asked for and the car's count stays at the 1
// from the first tap.
TEST_F(TapRouterTest, ATrainAwayFromItsStopFallsThroughToTheCarBelowIt) {
    auto* train = Box("Train", nullptr, MapManager::kLayerTrain, {0, 10, 0})->AddComponent<FakeTrain>();
    auto* car = Box("土豆运输车_0", nullptr, MapManager::kLayerFieldCar, {0, 0, 0})->AddComponent<FakeCar>();
    Tap({0, 0, 0});
    EXPECT_EQ(car->presses, 1);
    EXPECT_FALSE(PanelAsked("UIOrder"));
    EXPECT_EQ(map().CurSelectCar.Get(), car);

    train->reach = true;
    Tap({0, 0, 0});
    EXPECT_TRUE(PanelAsked("UIOrder"));
    EXPECT_EQ(car->presses, 1) << "the train's branch ends the press";
}

TEST_F(TapRouterTest, APropColliderWithoutAPropLogsAndGoesOnToThePickups) {
    // This object has a collider on the prop layer but no prop component, so the press is logged
    // and goes on to the pickup lying below.
    eng::GameObject* bare = engine->CreateObject("Ads_Broken", mapObject);
    Box("TouchZone", bare, MapManager::kLayerAdsProp, {0, 20, 0});
    auto* pickup =
        Box("ResPoint", nullptr, MapManager::kLayerResPoint, {0, 0, 0})->AddComponent<FakePickup>();
    pickup->value = 4;
    Tap({0, 0, 0});
    EXPECT_TRUE(LoggedExactly("点击到了一次广告模型", eng::LogLevel::Info));
    EXPECT_TRUE(pickup->collected);

    eng::GameObject* propObject = engine->CreateObject("Ads_Diamond", mapObject);
    auto* prop = propObject->AddComponent<FakeProp>();
    // The collider sits on a child while the component sits on its parent, so the prop has to be
    // found upwards from what was hit. At x = 30 it is well clear of the first boxes, which end at
    // x = 2.
    Box("TouchZone", propObject, MapManager::kLayerAdsProp, {30, 20, 0});
    Tap({30, 0, 0});
    EXPECT_EQ(prop->enters, 1);
    EXPECT_EQ(map().CurSelectAdsModel.Get(), prop);
}

TEST_F(TapRouterTest, OfferPropsAreCollectedAndHiddenAtFirstAccess) {
    eng::GameObject* propObject = engine->CreateObject("Ads_FreeCash", mapObject);
    propObject->SetActive(false);
    auto* prop = propObject->AddComponent<FakeProp>();
    EXPECT_EQ(map().AdsModel_List.size(), 1u);
    EXPECT_EQ(prop->inits, 1) << "inactive props included";
}

TEST_F(TapRouterTest, APickupPressCollectsEveryPickupNearbyOnce) {
    auto pickup = [&](const char* name, const eng::Vec3& at, int value) {
        eng::GameObject* o = engine->CreateObject(name, mapObject);
        o->SetLayer(MapManager::kLayerResPoint);
        o->SetPosition(at);
        o->AddComponent<eng::SphereCollider>()->SetRadius(1);
        auto* p = o->AddComponent<FakePickup>();
        p->value = value;
        return p;
    };
    FakePickup* hit = pickup("ResPoint_0", {0, 0, 0}, 5);
    // Its sphere spans x from 3 to 5, so the press at 0 does not touch it: it is collected for
    // being near the one hit. The one at 20 is too far away.
    FakePickup* near = pickup("ResPoint_1", {4, 0, 0}, 7);
    FakePickup* far = pickup("ResPoint_2", {20, 0, 0}, 100);
    Tap({0, 0, 0});
    EXPECT_TRUE(hit->collected);
    EXPECT_TRUE(near->collected);
    EXPECT_FALSE(far->collected);
    ASSERT_EQ(credited.size(), 1u);
    // 5 from the pickup hit plus 7 from its neighbour; the distant 100 is not in the sum.
    EXPECT_EQ(credited[0], std::make_pair(3, 12.0));

    Tap({0, 0, 0});
    ASSERT_EQ(credited.size(), 2u);
    EXPECT_EQ(credited[1].second, 0.0) << "each pickup pays once; the sum is sent even when 0";
}

TEST_F(TapRouterTest, OnePressCanMarkEquipmentAndWarehouseAndAShortReleaseServesBoth) {
    Equipment({0, 0, 0});
    // Lies 5 below the equipment on the same line of sight, so a single press sets both flags. The
    // release then opens both panels and clears both flags.
    Box("WareHouse", nullptr, MapManager::kLayerWareHouse, {0, -5, 0});
    Tap({0, 0, 0});
    EXPECT_TRUE(PanelOpen("Page_Levelup"));
    EXPECT_TRUE(PanelAsked("UIMiniGameLobby"));
    EXPECT_FALSE(map()._isHitBuilding);
    EXPECT_FALSE(map()._isHitWarehouse);
}

TEST_F(TapRouterTest, TapVersusDragAtFourHundredProjectedUnits) {
    Equipment({0, 0, 0});
    struct Case {
        float units;
        bool opens;
    };
    // The cases stay 40 units off the limit of 400 on either side, so rounding in the pixel
    // conversion cannot decide the result.
    for (const Case c : {Case{0, true}, Case{360, true}, Case{440, false}, Case{1000, false}}) {
        // Closes what the previous case may have opened, so the check below speaks of this tap
        // alone.
        UIManager::Instance().CloseUI("Page_Levelup");
        Tap({0, 0, 0}, PixelsFor(c.units));
        EXPECT_EQ(PanelOpen("Page_Levelup"), c.opens) << c.units << " units";
        EXPECT_EQ(map()._clickPos, eng::Vec3{}) << "cleared by every release";
    }
}

TEST_F(TapRouterTest, EquipmentOfALockedBuildingDoesNothing) {
    EquipmentBase* equip = Equipment({0, 0, 0});
    // Changed after the equipment is set up, which shows that the building's level is read when
    // the tap is handled.
    building->Data->SetLevel(0);
    Tap({0, 0, 0});
    EXPECT_EQ(map().CurSelectEquip.Get(), equip) << "the press still selects it";
    EXPECT_FALSE(PanelOpen("Page_Levelup"));
}

TEST_F(TapRouterTest, NothingIsReadWhileAPuzzleLevelIsLoaded) {
    Equipment({0, 0, 0});
    auto* car = Box("土豆运输车_0", nullptr, MapManager::kLayerFieldCar, {0, 5, 0})->AddComponent<FakeCar>();
    // A non-null objCurLv is what marks a puzzle level as loaded. The car lies above the
    // equipment, and neither of them may react.
    MiniGameManager::Instance().objCurLv = engine->CreateObject("Lv1");
    Tap({0, 0, 0});
    EXPECT_EQ(car->presses, 0);
    EXPECT_FALSE(PanelOpen("Page_Levelup"));

    // A press made before the level loaded is not released into it either: it stays pending.
    MiniGameManager::Instance().objCurLv.Reset();
    Equipment({30, 0, 0});
    Press(ScreenOf({30, 0, 0}));
    // The level appears after the press has marked the equipment, so the release falls under the
    // guard and the flag set by the press stays true.
    MiniGameManager::Instance().objCurLv = engine->CreateObject("Lv2");
    Release(ScreenOf({30, 0, 0}));
    EXPECT_TRUE(map()._isHitBuilding);
    EXPECT_FALSE(PanelOpen("Page_Levelup"));
}

}  // namespace
