// IcomeSpeed and TaskNeedData over a small skill table and chosen built lines.
#include <sstream>

#include "framework/data_manager.h"
#include "game_fixture.h"
#include "world/factory/equip_skill_data.h"

namespace {

using game_test::EngineTest;
using game_test::TempDir;

// Prices 10, 20, ... 70 and packing efficiencies 2, 4, ... 14 at level 1 (index 0 holds a decoy, never used).
std::string SkillTable() {
    std::ostringstream out;
    out << "[";
    for (int line = 0; line < 7; ++line) {
        out << R"({"ID": "产品)" << line + 1 << R"(价格", "MaxLevel": 2, "Value": [9999, )" << (line + 1) * 10
            << ", " << (line + 1) * 100 << "]},";
        out << R"({"ID": "流水线)" << line << R"(打包效率", "MaxLevel": 2, "Value": [9999, )"
            << (line + 1) * 2 << ", 1]},";
    }
    out << R"({"ID": "加工区运输车数量", "MaxLevel": 3, "Value": [0, 2, 3, 4]},)";
    out << R"({"ID": "叉车容量", "MaxLevel": 3, "Value": [0, 30, 60, 90]}])";
    return out.str();
}

class IncomeFormulasTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseData(empty);
        data = &DataManager::Instance();
        ASSERT_TRUE(data->LoadTable("EquipSkill", SkillTable()));
        // Clears what loading logged, so the warning count in a test covers only the formulas.
        eng::Log::ClearRing();
    }
    // The source lambda holds its own copy of the flags, so it stays valid after the caller's
    // vector is gone.
    void Built(std::vector<bool> lines) {
        data->SetBuiltLinesSource([lines] { return lines; });
    }
    TempDir empty;
    DataManager* data = nullptr;
};

TEST_F(IncomeFormulasTest, IncomeSpeedSumsPriceOverPackingTimesSixHundredOfBuiltLines) {
    struct Case {
        std::vector<bool> lines;
        double income;
    };
    // Every line's price / efficiency is 5 at level 1, so each built line adds 3000.
    const Case cases[] = {
        {{true}, 3000},
        {{true, true}, 6000},
        {{true, false, true}, 6000},
        {{true, true, true, true, true, true, true}, 21000},
        {{true, true, true, true, true, true, true, true, true}, 21000},  // only seven skills exist
    };
    for (const Case& c : cases) {
        Built(c.lines);
        EXPECT_DOUBLE_EQ(data->IcomeSpeed(), c.income);
    }
    // Covers the nine-flag case too: flags beyond the seventh line are passed over without a
    // warning.
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 0u);
}

TEST_F(IncomeFormulasTest, FormulasReadTheSkillsAfreshAtEveryCall) {
    Built({true, true});
    data->GetEquipSkillData(EquipSkillID::产品2价格)->DoLevelup();  // 20 -> 200
    EXPECT_DOUBLE_EQ(data->IcomeSpeed(), 3000 + 200.0 / 4 * 600);
    data->GetEquipSkillData(EquipSkillID::流水线0打包效率)->DoLevelup();  // 2 -> 1
    EXPECT_DOUBLE_EQ(data->IcomeSpeed(), 10.0 / 1 * 600 + 200.0 / 4 * 600);
}

TEST_F(IncomeFormulasTest, TaskNeedDataAveragesThePricesOfBuiltLines) {
    Built({true, true});
    // (10 + 20) / 2 x 2 forklifts x 30 capacity
    EXPECT_DOUBLE_EQ(data->TaskNeedData(), 15.0 * 2 * 30);
    Built({true, false, false, true});
    EXPECT_DOUBLE_EQ(data->TaskNeedData(), (10.0 + 40) / 2 * 2 * 30);
    data->GetEquipSkillData(EquipSkillID::叉车容量)->DoLevelup();
    EXPECT_DOUBLE_EQ(data->TaskNeedData(), (10.0 + 40) / 2 * 2 * 60);
}

TEST_F(IncomeFormulasTest, BadDataCannotDivideByZero) {
    Built({false});
    EXPECT_EQ(data->TaskNeedData(), 0) << "no built line: no average";
    EXPECT_EQ(data->IcomeSpeed(), 0);
    // This table has a price of 10 against an efficiency of 0 at level 1. The line must then count
    // as 0 income instead of infinity, and the error must name the skill at fault.
    ASSERT_TRUE(data->LoadTable("EquipSkill", R"([{"ID": "产品1价格", "Value": [0, 10]},
                                                  {"ID": "流水线0打包效率", "Value": [0, 0]}])"));
    Built({true});
    EXPECT_EQ(data->IcomeSpeed(), 0);
    EXPECT_TRUE(eng::Log::Contains("流水线0打包效率", eng::LogLevel::Error));
}

}  // namespace
