// Buying a facility skill level on the real map, without the upgrade panel: what the rule itself pays, stores
// and sends.
#include "world/factory/equip_skill_upgrade.h"

#include <string>
#include <vector>

#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "map_scene_fixture.h"
#include "world/agents/forklift.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/map_manager.h"

namespace {

class EquipSkillUpgradeTest : public game_test::MapSceneTest {
  protected:
    // The guide flag is stored before a test loads the map, so the map starts up with the guide
    // already finished.
    void SetUp() override {
        MapSceneTest::SetUp();
        store().SetInt("GuideID新手引导", 1);  // the first guide is done: no tutorial steps
    }
    // The recorders are registered after the first frame, so events sent while the map starts up
    // stay out of the list. A test must therefore save its skill levels before this call if the
    // map is to start with them.
    void LaunchMap() {
        LoadMap();
        Launch();
        engine->Frame(1.0 / 60);
        for (EventID id : {EventID::FinishOneGuide, EventID::RefreshDataUI, EventID::BuffForkSpeedUp,
                           EventID::UpgradeEquipSkill, EventID::RefreshTaskItem})
            EventManager::Instance().Register(
                id, EventHandler(this, uintptr_t(id),
                                 [this](int event, const EventParams&) { events.push_back(event); }));
    }
    // The recorders write to events through this, so they have to leave the bus before that vector
    // is destroyed.
    ~EquipSkillUpgradeTest() override { EventManager::Instance().UnRegisterOwner(this); }
    EquipSkillData& Skill(const char* id) {
        return *DataManager::Instance().GetEquipSkillData(std::string_view(id));
    }
    // The index is the zero-based number in the object's name, so Forklift(2) is the third one.
    TransportCar_Chips* Forklift(int i) {
        return Find("Map/Building_加工区/Forklifts/叉车_" + std::to_string(i))
            ->GetComponent<TransportCar_Chips>();
    }
    std::vector<int> events;
};

// The count goes from 2 to 3, so forklifts 0 and 1 were already out and index 2, the old count, is
// the new one. Its flag must be set while forklift 1 stays unmarked.
TEST_F(EquipSkillUpgradeTest, TheForkliftCountMarksTheNextForkliftAsTheNewOne) {
    Skill("加工区运输车数量").SetCurLevel(2);
    LaunchMap();
    EquipSkillData& skill = Skill("加工区运输车数量");
    EquipmentBase* station = MapManager::Instance().GetEquip("叉车处");
    ASSERT_NE(station, nullptr);
    // The wallet holds exactly the price, which must be enough and leave 0.
    DataManager::Instance().SetMoney(skill.CurPrice());
    int paidAt = -1;
    // The callback stores how many events had arrived by then: 2 means it ran after both sends of
    // id 3 and before 18 and 38. Callers rely on this order.
    ASSERT_TRUE(EquipSkillUpgrade::Buy(skill, station, [&] { paidAt = int(events.size()); }));
    EXPECT_EQ(DataManager::Instance().Money(), 0);
    EXPECT_EQ(skill.CurLevel(), 3);
    EXPECT_TRUE(Forklift(2)->IsFristOut);
    EXPECT_FALSE(Forklift(1)->IsFristOut);
    EXPECT_EQ(events, (std::vector<int>{3, 3, 18, 38}));
    EXPECT_EQ(paidAt, 2) << "the caller hears of the payment after both refreshes";
}

// One unit short is the closest refusal. Level, money, callback and the five watched events must
// all show nothing, so a refused purchase leaves no half-done work.
TEST_F(EquipSkillUpgradeTest, AShortWalletBuysNothingAndSendsNothing) {
    LaunchMap();
    EquipSkillData& skill = Skill("叉车速度");
    const int level = skill.CurLevel();
    DataManager::Instance().SetMoney(skill.CurPrice() - 1);
    bool paid = false;
    EXPECT_FALSE(
        EquipSkillUpgrade::Buy(skill, MapManager::Instance().GetEquip("叉车处"), [&] { paid = true; }));
    EXPECT_EQ(skill.CurLevel(), level);
    // The price can be read again for this check because it depends on the level, which has not
    // moved.
    EXPECT_EQ(DataManager::Instance().Money(), skill.CurPrice() - 1);
    EXPECT_FALSE(paid);
    EXPECT_TRUE(events.empty());
}

}  // namespace
