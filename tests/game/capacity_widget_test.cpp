// The capacity label: the stock over the capacity skill's current value, redrawn when that skill goes up.
#include "world/factory/capacity_widget.h"

#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "game_fixture.h"
#include "world/factory/equip_skill_data.h"

namespace {

// Checks the label's number format on its own, then the whole label with real skill tables. The
// fixture builds the label with its text child, and the test sets the stock, raises skill levels
// and sends upgrade events. The level has to go up before the event is sent, since the redraw
// reads the skill's value at that moment.
TEST(ModelUiCapacityShowNumbers, WholeNumbersWithoutDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{3, "3"}, Case{2.5, "2.5"}, Case{1234567, "1234567"},
                         Case{-4, "-4"}, Case{0.125, "0.125"}})
        EXPECT_EQ(ModelUi_CapacityShow::PlainNumber(c.value), c.text) << c.value;
}

class ModelUiCapacityShowTest : public game_test::EngineTest {
  protected:
    static constexpr const char* kSkill = "流水线0切片机容量";

    void SetUp() override {
        EngineTest::SetUp();
        // The skills and their values per level come from the real data tables, so the folder must
        // be set before the managers are first used.
        platform().SetDataFolder(eng::FileRoot(game_test::RealDataDir()));
        GameManager::Instance();
        eng::GameObject* o = engine->CreateInactiveObject("ModelUi_CapacityShow");
        text = engine->CreateObject("Text_ModelUi", o)->AddComponent<eng::Text>();
        label = o->AddComponent<ModelUi_CapacityShow>();
        // The fields are bound by name: the text child has to exist already, and the label is
        // activated only after it knows its skill and its text.
        label->Deserialize(nlohmann::json{{"NeedShowCapacity", kSkill}, {"Text_ModelUi", "Text_ModelUi"}});
        o->SetActive(true);
    }
    EquipSkillData& Skill(const char* id) {
        return *DataManager::Instance().GetEquipSkillData(std::string_view(id));
    }
    // Reads the capacity at the moment of the call, so it must be called after a level change to
    // give the new text.
    std::string Shown(double stock, const char* skill) {
        return ModelUi_CapacityShow::PlainNumber(stock) + "/" +
               ModelUi_CapacityShow::PlainNumber(Skill(skill).curValue());
    }

    ModelUi_CapacityShow* label = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(ModelUiCapacityShowTest, ShowsTheStockOverTheCapacityAndFollowsItsUpgrades) {
    label->UpdatemodelUiShow(3);
    EXPECT_EQ(text->text(), Shown(3, kSkill));
    const std::string before = text->text();

    // Another skill going up leaves the label as it is.
    EquipSkillData& other = Skill("流水线1切片机容量");
    // The other skill really goes up and its event is sent, so the unchanged text shows that the
    // label compares the id in the event with its own.
    other.SetCurLevel(other.CurLevel() + 1);
    EventManager::Instance().Send<EventID::UpgradeEquipSkill>({std::string("流水线1切片机容量")});
    EXPECT_EQ(text->text(), before);

    EquipSkillData& own = Skill(kSkill);
    const double oldCapacity = own.curValue();
    own.SetCurLevel(own.CurLevel() + 1);
    ASSERT_NE(own.curValue(), oldCapacity) << "the table must raise the capacity with the level";
    EXPECT_EQ(text->text(), before) << "the label redraws on the upgrade event, not by itself";
    EventManager::Instance().Send<EventID::UpgradeEquipSkill>({std::string(kSkill)});
    EXPECT_EQ(text->text(), Shown(3, kSkill));
    EXPECT_NE(text->text(), before);
}

}  // namespace
