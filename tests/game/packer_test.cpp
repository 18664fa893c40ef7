// The packer on the real map: deliveries pass straight to the station, the film scrolls from wherever the
// last scroll stopped, and the line machines' level models follow their skill levels at launch and on
// upgrades.
#include "world/factory/packer.h"

#include "engine/anim/material_values.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "line_machine_fixture.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/tool_model_door_move_y.h"

namespace {

using game_test::LineMachineTest;

class PackerTest : public LineMachineTest {
  protected:
    bool LevelShown(const EqCompontentBase& m, int node) {
        eng::GameObject* o = m.gameObject()->Find("ChangeByLevel/Lv" + std::to_string(node));
        EXPECT_NE(o, nullptr) << node;
        return o && o->activeSelf();
    }
};

TEST_F(PackerTest, ADeliveryGoesOnToTheStationInTheSameCall) {
    LaunchLines();
    EqCompontent_打包机* p = Packer();
    p->AddGetNum(2.5f);
    EXPECT_FLOAT_EQ(p->CurGetNum, 0);
    EXPECT_FLOAT_EQ(Station()->CurGetNum, 2);
    // With the gas tank still holding goods the chip streams show.
    GasTank()->CurGetNum = 5;
    p->AddGetNum(1);
    ASSERT_NE(p->Obj_CreatChipsVfx.Get(), nullptr);
    EXPECT_TRUE(p->Obj_CreatChipsVfx->activeSelf());
}

TEST_F(PackerTest, EachBagScrollsTheFilmThreeLengthsFromWhereItStands) {
    LaunchLines();
    EqCompontent_打包机* p = Packer();
    eng::MaterialValues* film = p->Material_Package.Get();
    ASSERT_NE(film, nullptr);
    const float y0 = film->GetTextureOffset().y;
    p->ChangeUV();
    Run(0.4);
    const float y1 = film->GetTextureOffset().y;
    EXPECT_NEAR(y1, y0 - 1.2f, 0.1f);
    p->ChangeUV();
    Run(1.1);
    EXPECT_NEAR(film->GetTextureOffset().y, y1 - 3, 1e-4);
}

TEST_F(PackerTest, LevelModelsFollowTheSkillLevels) {
    SetSkillLevel(Skill(0, "切片机容量"), 20);  // model state 2 of thresholds 1, 10, 20, 30, 40
    LaunchLines();
    EqCompontent_切片机* s = Slicer();
    for (int node = 1; node <= 4; ++node) EXPECT_EQ(LevelShown(*s, node), node <= 3) << node;
    // Another skill's upgrade changes nothing; its own shows the next node.
    DataManager::Instance().GetEquipSkillData(Skill(0, "切片机容量"))->SetCurLevel(30);
    EventManager::Instance().Send<EventID::UpgradeEquipSkill>({Skill(0, "油炸台容量")});
    EXPECT_FALSE(LevelShown(*s, 4));
    EventManager::Instance().Send<EventID::UpgradeEquipSkill>({Skill(0, "切片机容量")});
    EXPECT_TRUE(LevelShown(*s, 4));
    // The station's flap follows its own skill's model state on an upgrade.
    EqCompontent_传送带* t = Station();
    DataManager::Instance().GetEquipSkillData(Skill(0, "打包数量"))->SetCurLevel(3);
    EventManager::Instance().Send<EventID::UpgradeEquipSkill>({Skill(0, "打包数量")});
    ASSERT_NE(t->_ModelDoorMoveY.Get(), nullptr);
    EXPECT_FLOAT_EQ(t->_ModelDoorMoveY->gameObject()->parent()->localScale().y, 1.0f);
}

}  // namespace
