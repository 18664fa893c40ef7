// Buildings on the real map at launch: levels stored at the first set-up, the level models, the production
// lines, previews and clutter that follow the saved "CurCreatLineNum", a line purchase, and the forklift
// look-ups over stations and docks.
#include "world/factory/processing_area.h"

#include "economy/order_manager.h"
#include "framework/event_manager.h"
#include "map_scene_fixture.h"
#include "world/factory/docks.h"
#include "world/factory/line_end_station.h"
#include "world/factory/map_launch.h"
#include "world/factory/production_line.h"

namespace {

using game_test::LoggedExactly;
using game_test::MapSceneTest;

// Runs on the real map. Each test begins with LaunchWith, because area stays null until the map
// has been launched, and Station reads its list through area.
class ProcessingAreaTest : public MapSceneTest {
  protected:
    // The line index is the highest line built, counted from 0, and must be in the store before
    // the map loads, since the launch builds from it. The return type is void because ASSERT_NE
    // needs that.
    void LaunchWith(int curCreatLineNum) {
        store().SetInt("CurCreatLineNum", curCreatLineNum);
        LoadMap();
        Launch();
        area = dynamic_cast<Building_加工区*>(MapManager::Instance().GetBuilding(BuildingID::加工区));
        ASSERT_NE(area, nullptr);
    }
    // Reads the object's own flag, not that of its parents. A path that leads nowhere fails the
    // test and counts as inactive, so an expected "false" cannot pass silently on a misspelt path.
    bool Active(const std::string& path) {
        eng::GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
    static std::string Line(int k) {
        return "Map/Building_加工区/Lines/Equipments_传送带_" + std::to_string(k);
    }
    // at() throws for an index outside the list instead of reading past its end.
    EqCompontent_传送带* Station(int k) { return area->EqcompontCreatline_List.at(size_t(k)).Get(); }

    Building_加工区* area = nullptr;
};

TEST_F(ProcessingAreaTest, AFreshStoreRaisesOfficeAreaAndPotatoFieldToOne) {
    LaunchWith(0);
    for (const char* id : {"办公室", "加工区", "土豆田"})
        EXPECT_EQ(store().GetInt(std::string("BuildLevel") + id, -1), 1) << id;
    for (const char* id : {"小麦田", "玉米田"}) {
        // With a default of 0, a level that was never stored and a stored 0 both count as not
        // built.
        EXPECT_EQ(store().GetInt(std::string("BuildLevel") + id, 0), 0) << id;
        const std::string building = std::string("Map/Building_") + id;
        EXPECT_TRUE(Active(building + "/Env/Lv0")) << id;
        EXPECT_FALSE(Active(building + "/Env/Lv1")) << id;
    }
    EXPECT_TRUE(Active("Map/Building_加工区/Env/Lv1"));
    EXPECT_FALSE(Active("Map/Building_加工区/Env/Lv0"));
    EXPECT_EQ(ProcessingAreaBuiltLines(),
              (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(ProcessingAreaTest, LinesPreviewsAndClutterFollowTheSavedLineIndex) {
    struct Case {
        int top;
        bool clutter0, clutter1;
    };
    for (const Case c : {Case{0, true, true}, Case{3, true, true}, Case{4, false, true}, Case{5, false, true},
                         Case{6, false, false}}) {
        // The old engine is destroyed before the new one is constructed, so the two never exist at
        // once. SetUp then has to be repeated by hand for the new engine.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        SetUp();
        LaunchWith(c.top);
        for (int k = 0; k < Building_加工区::kLineCount; ++k)
            EXPECT_EQ(Active(Line(k)), k <= c.top) << "top " << c.top << ", line " << k;
        EXPECT_EQ(area->AllCreatLineUnlockNum(), c.top + 1);
        EXPECT_EQ(Active("Map/Building_加工区/Clutter_0"), c.clutter0) << c.top;
        EXPECT_EQ(Active("Map/Building_加工区/Clutter_1"), c.clutter1) << c.top;
        // There are previews 0 to 5 only, and the one shown has the number of the highest line. At
        // top 6 none matches, so all must be hidden, and the level message is not expected either.
        for (int p = 0; p <= 5; ++p)
            EXPECT_EQ(Active("Map/Building_加工区/LinePreviews/Preview_" + std::to_string(p)), p == c.top)
                << "top " << c.top << ", preview " << p;
        EXPECT_EQ(LoggedExactly("当前的流水线等级为" + std::to_string(c.top), eng::LogLevel::Info),
                  c.top <= 5);
    }
}

TEST_F(ProcessingAreaTest, BuyingALineBuildsTheNextAndTellsTheWidgetsLater) {
    LaunchWith(3);
    int updates = 0;
    // The test registers itself as the owner, which is what UnRegisterOwner uses below to find the
    // handler again.
    EventManager::Instance().Register(EventID::ModelBuildUpdateUi,
                                      EventHandler(this, 1, [&](int, const EventParams&) { ++updates; }));
    area->OnclickModelUi();
    EXPECT_EQ(store().GetInt("CurCreatLineNum", 0), 4);
    EXPECT_TRUE(Active(Line(4)));
    EXPECT_FALSE(Active(Line(5)));
    EXPECT_FALSE(Active("Map/Building_加工区/Clutter_0"));
    EXPECT_TRUE(Active("Map/Building_加工区/LinePreviews/Preview_4"));
    EXPECT_FALSE(Active("Map/Building_加工区/LinePreviews/Preview_3"));
    engine->Advance(0.05);
    // The line is already standing, but the event has not been sent after 0.05 s. It must arrive
    // exactly once by 0.15 s in total.
    EXPECT_EQ(updates, 0);
    engine->Advance(0.1);
    EXPECT_EQ(updates, 1);
    // The handler holds a reference to the local counter, so it must be removed before the test
    // body ends.
    EventManager::Instance().UnRegisterOwner(this);
}

TEST_F(ProcessingAreaTest, ForkliftsAreOfferedOnlyFreeStationsOfBuiltLinesWithBoxes) {
    LaunchWith(1);
    ASSERT_EQ(area->EqcompontCreatline_List.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Station(k)->EqcompontentIndex, k);
    EXPECT_EQ(area->GetUnUsedEqcompontCreatLine(), nullptr) << "no boxes anywhere";

    Station(5)->SetBoxCount(3);
    EXPECT_EQ(area->GetUnUsedEqcompontCreatLine(), nullptr) << "line 5 is not built";
    Station(1)->SetBoxCount(1);
    EXPECT_EQ(area->GetUnUsedEqcompontCreatLine(), Station(1));
    // Station 0 gets its boxes after station 1 but still wins, so neither the time of filling nor
    // the fixture's order of calls decides.
    Station(0)->SetBoxCount(2);
    EXPECT_EQ(area->GetUnUsedEqcompontCreatLine(), Station(0)) << "first in list order";
    Station(0)->IsUsing = true;
    EXPECT_EQ(area->GetUnUsedEqcompontCreatLine(), Station(1));

    // Order stations: flagged, and their chips still wanted by an open line of the accepted order.
    EXPECT_EQ(area->GetUnUsedOrderLine(), nullptr) << "nothing flagged";
    Station(1)->IsOrderLine = true;
    OrderManager& orders = OrderManager::Instance();
    // Station 1 belongs to Line2 chips, as its index counts from 0. The order wants 10 of them, so
    // setting CompleteNum to 10 closes the line, although the station keeps its flag and its box.
    orders.CurOrder.OrderDatas = {OrderData(ChipsType::Line2, 10, 1)};
    EXPECT_EQ(area->GetUnUsedOrderLine(), Station(1));
    orders.CurOrder.OrderDatas[0].CompleteNum = 10;
    EXPECT_EQ(area->GetUnUsedOrderLine(), nullptr) << "its order line is complete";
}

TEST_F(ProcessingAreaTest, DocksAreHandedOutFreeFirstAndTheShipSideOnlyWhileActive) {
    LaunchWith(0);
    ASSERT_EQ(area->EqUnloadingPos_List.size(), 2u);
    ASSERT_EQ(area->EqOrderUnloadingPos_List.size(), 2u);
    EqCompontent_卸货处* ship0 = area->EqUnloadingPos_List[0].Get();
    EqCompontent_卸货处* ship1 = area->EqUnloadingPos_List[1].Get();
    EXPECT_EQ(ship0->BelongBuild(), area);
    EXPECT_NE(ship0->ActionPos.Get(), nullptr) << "way point EqCompontent_卸货处_0交互点";
    EXPECT_EQ(area->GetUnUsedUnloadingEqcompont(), ship0);
    ship0->UseEqCompont(Find("Map/Building_加工区/Forklifts/叉车_0"));
    EXPECT_EQ(area->GetUnUsedUnloadingEqcompont(), ship1);
    // One dock is now in use and the other inactive, so the ship side has none left to offer and
    // returns null.
    ship1->gameObject()->SetActive(false);
    EXPECT_EQ(area->GetUnUsedUnloadingEqcompont(), nullptr);

    EqCompontent_订单卸货处* train0 = area->EqOrderUnloadingPos_List[0].Get();
    train0->gameObject()->SetActive(false);
    EXPECT_EQ(area->GetUnUsedOrderUnloadingEqcompont(), train0) << "the order docks' activity is not tested";
}

TEST_F(ProcessingAreaTest, FieldBuildingsCollectTheDiggersColumnPoints) {
    LaunchWith(0);
    for (BuildingID id : {BuildingID::土豆田, BuildingID::小麦田, BuildingID::玉米田}) {
        const BuildingBase* field = MapManager::Instance().GetBuilding(id);
        // Columns 0 to 29 with two points each, 交互点 and 离开点, make 60. The checks on the first and
        // last entry pin both ends of the list order.
        ASSERT_EQ(field->PathPointNodeCount(), 60) << EnumName(id);
        EXPECT_EQ(field->BuildPathPoNodeList[0]->name(), EnumName(id) + "第0列交互点");
        EXPECT_EQ(field->BuildPathPoNodeList[59]->name(), EnumName(id) + "第29列离开点");
    }
    EXPECT_EQ(MapManager::Instance().GetBuilding(BuildingID::加工区)->PathPointNodeCount(), 0);
}

}  // namespace
