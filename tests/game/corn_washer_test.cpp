// The corn washer: its pace by skill level, uncapped loads that stream out completely to the peeler's corn
// stock, and no tutorial steps.
#include "world/factory/corn_washer.h"

#include <gtest/gtest.h>

#include "eq_compontent_base_fixture.h"

namespace {

class CornWasherTest : public machine_test::MachineTest {
  protected:
    void Stage(int level) {
        SetGuideDone(false);
        SetSkillLevel(EquipSkillID::玉米清洗装置效率, level);
        BuildProcessing({});
        InitPeeler();
        ProductPath("EqCompontent_玉米清洗装置", {{20, 0, 0}, {15, 0, 0}});
        washer = Machine<EqCompontent_玉米清洗装置>("EqCompontent_玉米清洗装置", area->gameObject());
        area->EqComponts.emplace_back(washer);
        washer->Init(area, std::string("玉米清洗装置效率"));
    }
    EqCompontent_玉米清洗装置* washer = nullptr;
};

TEST_F(CornWasherTest, PaceQuickensWithTheLevel) {
    Stage(1);
    const std::pair<int, float> cases[] = {{1, 2},  {9, 2},     {10, 1.5f}, {19, 1.5f},
                                           {25, 1}, {35, 0.8f}, {40, 0.5f}, {60, 0.5f}};
    for (const auto& [level, pace] : cases) {
        SetSkillLevel(EquipSkillID::玉米清洗装置效率, level);
        EXPECT_FLOAT_EQ(washer->FakerSpeed(), pace) << level;
        EXPECT_FLOAT_EQ(washer->CurCreatObjLv(), float(level / 10)) << level;
    }
}

TEST_F(CornWasherTest, AThousandUnitsStreamOutCompletely) {
    Stage(40);  // efficiency 44, 0.5 s apart
    washer->AddGetNum(1000);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 1000 - 44) << "no cap; the first cob leaves at once";
    AdvanceTo(14);
    EXPECT_FLOAT_EQ(washer->CurGetNum, 0);
    EXPECT_FALSE(washer->CreatCropstine.IsRunning());
    EXPECT_FLOAT_EQ(peeler->CurCornsNum, 1000) << "no corn line stands, so the peeler keeps it all";
    EXPECT_TRUE(steps.empty());
    // The next load starts a new stream at once.
    washer->AddGetNum(3);
    EXPECT_TRUE(washer->CreatCropstine.IsRunning());
}

}  // namespace
