// Equipment set-up: each machine component gets the skill at its position in the record's list; an empty
// list sets every component up without a skill, a short one leaves the rest unset and logs them.
#include "world/factory/equipment_base.h"

#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/game_manager.h"
#include "game_fixture.h"
#include "world/factory/building_base.h"
#include "world/factory/docks.h"
#include "world/factory/equip_skill_data.h"

namespace {

class EquipmentBaseTest : public game_test::EngineTest {
  protected:
    // The data folder is set before GameManager is created, since the tests look up real skill
    // names. All three children carry the same component class whatever their names say, so a
    // different skill on each can only come from its position in the list.
    void SetUp() override {
        EngineTest::SetUp();
        platform().SetDataFolder(eng::FileRoot(game_test::RealDataDir()));
        GameManager::Instance();
        building = engine->CreateObject("Building_土豆田")->AddComponent<BuildingBase>();
        eng::GameObject* o = engine->CreateObject("Equipment_土豆田", building->gameObject());
        equip = o->AddComponent<EquipmentBase>();
        engine->CreateObject("VFX", o);
        for (const char* name :
             {"EqCompontent_挖土豆车", "EqCompontent_土豆运输车", "EqCompontent_挖玉米车"}) {
            eng::GameObject* c = engine->CreateObject(name, o);
            components.push_back(c->AddComponent<EqCompontent_挖土豆车>());
        }
        // Switched off before Init to show that the search for components takes in inactive
        // children; skipping them would leave a machine without set-up.
        components[2]->gameObject()->SetActive(false);
        record.ID = "土豆田设施";
    }
    BuildingBase* building = nullptr;
    EquipmentBase* equip = nullptr;
    std::vector<EqCompontentBase*> components;
    EquipmentData record;
};

// Entry j of the list belongs to component j in child order, so reordering either one hands
// machines the wrong skill. Both the enum and the resolved record are checked, as they are
// separate fields.
TEST_F(EquipmentBaseTest, ComponentsGetTheSkillAtTheirPosition) {
    record.Conponents = {"挖土豆车效率", "土豆田运输车数量", "挖玉米车效率"};
    equip->Init(building, &record);
    ASSERT_EQ(equip->MyEqCompontentsList.size(), 3u) << "inactive components included";
    EXPECT_EQ(equip->BelongBuilding(), building);
    EXPECT_EQ(equip->Data, &record);
    EXPECT_NE(equip->VFX.Get(), nullptr);
    const EquipSkillID expected[] = {EquipSkillID::挖土豆车效率, EquipSkillID::土豆田运输车数量,
                                     EquipSkillID::挖玉米车效率};
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(components[j]->ChangModelSkillID, expected[j]) << j;
        ASSERT_NE(components[j]->MyEquipSkillData, nullptr) << j;
        EXPECT_EQ(components[j]->MyEquipSkillData->ID, EnumName(expected[j]));
        EXPECT_EQ(components[j]->BelongBuild(), building);
    }
}

// The record's list is left empty on purpose. This differs from a list that is too short: here
// every component is initialised, with a null skill record and the id None.
TEST_F(EquipmentBaseTest, AnEmptyListSetsEveryComponentUpWithoutASkill) {
    equip->Init(building, &record);
    for (const EqCompontentBase* c : components) {
        EXPECT_TRUE(c->IsInitialised());
        EXPECT_EQ(c->MyEquipSkillData, nullptr);
        EXPECT_EQ(c->ChangModelSkillID, EquipSkillID::None);
    }
}

// Two entries for three components: index 2 has no skill, so that component is skipped whole and
// even its building stays null. The number in the log is the zero-based index, and the level is
// Info, not Error.
TEST_F(EquipmentBaseTest, AShortListLeavesTheRestUnsetAndLogsEach) {
    record.Conponents = {"挖土豆车效率", "挖土豆车容量"};
    equip->Init(building, &record);
    EXPECT_TRUE(components[0]->IsInitialised());
    EXPECT_TRUE(components[1]->IsInitialised());
    EXPECT_FALSE(components[2]->IsInitialised());
    EXPECT_EQ(components[2]->BelongBuild(), nullptr);
    EXPECT_TRUE(game_test::LoggedExactly("土豆田设施报错了第2越界", eng::LogLevel::Info));
}

// Names must match in full. The same name with "_0" added finds nothing and gives null, so callers
// must be ready for a null result.
TEST_F(EquipmentBaseTest, ComponentsAreFoundByObjectName) {
    equip->Init(building, &record);
    EXPECT_EQ(equip->GetMyEqCompontent("EqCompontent_土豆运输车"), components[1]);
    EXPECT_EQ(equip->GetMyEqCompontent("EqCompontent_土豆运输车_0"), nullptr);
}

}  // namespace
