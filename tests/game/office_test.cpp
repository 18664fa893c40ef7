// The office's buy-a-car marker on the real map: which field's cars it sells, where it stands, and when it
// is hidden.
#include "world/factory/office.h"

#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "map_scene_fixture.h"
#include "world/factory/equip_skill_data.h"

namespace {

// Runs the office on the real map. Launching is a separate step, so a test can write levels and
// bought fields to the store before the office picks what to sell.
class OfficeTest : public game_test::MapSceneTest {
  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        // Marks the first tutorial as done. Otherwise the marker would stay hidden after launch,
        // which the last test brings about by writing 0 here.
        store().SetInt("GuideID新手引导", 1);
    }
    void LaunchOffice() {
        LoadMap();
        Launch();
        office = dynamic_cast<Building_办公室*>(MapManager::Instance().GetBuilding(BuildingID::办公室));
        ASSERT_NE(office, nullptr);
    }
    EquipSkillData& Skill(const char* id) {
        return *DataManager::Instance().GetEquipSkillData(std::string_view(id));
    }
    void Max(const char* id) { Skill(id).SetCurLevel(Skill(id).MaxLevel); }
    void Buy(const char* field) { store().SetInt(std::string("BuildLevel") + field, 1); }
    eng::GameObject* Widget() { return Find("Map/Building_办公室/ModelUI_CreatNewCar"); }
    eng::GameObject* Spot(const char* name) {
        return Find(std::string("Map/Building_办公室/CarSpots/") + name);
    }

    Building_办公室* office = nullptr;
};

// Each click moves the marker to the other potato spot and then back, so the index goes 0, 1, 0.
TEST_F(OfficeTest, ThePotatoCarsSellFirstAndTheMarkerAlternatesItsSpots) {
    LaunchOffice();
    ASSERT_NE(office->CurSkillData, nullptr);
    EXPECT_EQ(office->CurSkillData->ID, "土豆田运输车数量");
    EXPECT_TRUE(Widget()->activeSelf());
    EXPECT_EQ(Widget()->position(), Spot("PotatoCar_0")->position());
    office->OnClickCreatNewCar();
    EXPECT_EQ(office->CurPosIndex, 1);
    EXPECT_EQ(Widget()->position(), Spot("PotatoCar_1")->position());
    office->OnClickCreatNewCar();
    EXPECT_EQ(Widget()->position(), Spot("PotatoCar_0")->position());
}

// Corn is offered because the potato count is full and the corn field is bought; both are written
// before the launch.
TEST_F(OfficeTest, AtThePotatoMaximumTheMarkerMovesToTheBoughtCornField) {
    Max("土豆田运输车数量");
    Buy("玉米田");
    LaunchOffice();
    EXPECT_EQ(office->CurSkillData->ID, "玉米田运输车数量");
    EXPECT_EQ(Widget()->position(), Spot("CornCar_0")->position());
    EXPECT_TRUE(Spot("CornCar_0")->activeSelf());
    EXPECT_FALSE(Spot("PotatoCar_0")->activeSelf()) << "spots of a maxed count are hidden";
}

TEST_F(OfficeTest, WithNothingLeftToSellTheMarkerIsHidden) {
    struct Case {
        const char* name;
        bool buyFields, maxOthers;
    };
    for (const Case c : {Case{"potato at its maximum, no field bought", false, false},
                         Case{"every count at its maximum", true, true}}) {
        // The old engine is destroyed before the new one is built; a plain assignment would keep
        // both alive for a moment. SetUp then has to run again by hand, since the framework calls
        // it once per test and not once per case.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        SetUp();
        Max("土豆田运输车数量");
        if (c.buyFields) {
            Buy("玉米田");
            Buy("小麦田");
        }
        if (c.maxOthers) {
            Max("玉米田运输车数量");
            Max("小麦田运输车数量");
        }
        LaunchOffice();
        EXPECT_EQ(office->CurSkillData, nullptr) << c.name;
        EXPECT_FALSE(Widget()->activeSelf()) << c.name;
    }
}

// Overrides the flag from SetUp before launching. The marker must appear during the Send itself,
// as no time is advanced afterwards.
TEST_F(OfficeTest, BeforeTheFirstTutorialEndsTheMarkerWaitsForFinishGuide) {
    store().SetInt("GuideID新手引导", 0);
    LaunchOffice();
    EXPECT_FALSE(Widget()->activeSelf());
    EventManager::Instance().Send<EventID::FinishGuide>();
    EXPECT_TRUE(Widget()->activeSelf());
}

}  // namespace
