// The wheat grinder: each lift cycle takes up to the efficiency into one wheat object that reaches line 6's
// slicer as wheat; cycles follow the lift's end event; a load never drops a portion waiting on the lift.
#include "world/factory/wheat_grinder.h"

#include <gtest/gtest.h>

#include "eq_compontent_base_fixture.h"
#include "world/factory/obj_crops_base.h"

namespace {

using machine_test::Sink;

class WheatGrinderTest : public machine_test::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetSkillLevel(EquipSkillID::大麦碾粉装置效率, 1);  // efficiency 5
        auto* area = engine->CreateObject("Building_加工区")->AddComponent<Building_加工区>();
        slicer = Machine<Sink>("EqCompontent_切片机_6", area->gameObject());
        area->EqComponts.emplace_back(slicer);
        ProductPath("EqCompontent_大麦碾粉装置", {{0, 0, 0}, {5, 0, 0}});
        grinder = Machine<EqCompontent_大麦碾粉装置>("EqCompontent_大麦碾粉装置", area->gameObject());
        lift = engine->CreateObject("Platform", grinder->gameObject());
        grinder->Transform_CreatWheatPos = lift;
        grinder->Init(area, std::string("大麦碾粉装置效率"));
    }
    Sink* slicer = nullptr;
    EqCompontent_大麦碾粉装置* grinder = nullptr;
    eng::GameObject* lift = nullptr;
};

TEST_F(WheatGrinderTest, CyclesCarryTheStockToLineSixAsWheat) {
    ASSERT_EQ(grinder->NextEqCompontent.Get(), slicer);
    grinder->AddGetNum(7);
    ASSERT_TRUE(grinder->WheatOnLift()) << "a cycle starts at once";
    EXPECT_FLOAT_EQ(grinder->CurWheatObj->CurValue, 5);
    EXPECT_FLOAT_EQ(grinder->CurGetNum, 2);

    AdvanceTo(2.1);  // the wheat has grown on the lift
    grinder->CreatWheatUp();
    EXPECT_FALSE(grinder->WheatOnLift());
    AdvanceTo(3.0);
    EXPECT_TRUE(slicer->got.empty()) << "still jumping";
    AdvanceTo(3.8);  // 1 s jump, then 5 units at 10 per second
    ASSERT_EQ(slicer->got.size(), 1u);
    EXPECT_FLOAT_EQ(slicer->got[0].amount, 5);
    EXPECT_EQ(slicer->got[0].crop, CropsType::Wheat);

    grinder->OnMachineUpOver();  // the lift's end event
    EXPECT_FLOAT_EQ(grinder->CurWheatObj->CurValue, 2);
    EXPECT_FLOAT_EQ(grinder->CurGetNum, 0);
    grinder->CreatWheatUp();
    AdvanceTo(6);
    ASSERT_EQ(slicer->got.size(), 2u);
    EXPECT_EQ(slicer->got[1].crop, CropsType::Wheat);

    grinder->OnMachineUpOver();  // empty stock: nothing starts
    EXPECT_FALSE(grinder->CurWheatObj);
    EXPECT_EQ(lift->childCount(), 0u);
    grinder->CreatWheatUp();  // a stray up event throws nothing
    AdvanceTo(9);
    EXPECT_EQ(slicer->got.size(), 2u);
}

TEST_F(WheatGrinderTest, ALoadWhileAPortionWaitsOnTheLiftKeepsIt) {
    grinder->AddGetNum(3);
    Obj_CropsBase* waiting = grinder->CurWheatObj.Get();
    grinder->AddGetNum(4);
    EXPECT_EQ(grinder->CurWheatObj.Get(), waiting) << "no second cycle over the waiting portion";
    EXPECT_FLOAT_EQ(grinder->CurGetNum, 4);
    // The running cycle goes on and the end events take the rest.
    for (int i = 0; i < 3; ++i) {
        AdvanceTo(Now() + 2.1);
        grinder->CreatWheatUp();
        AdvanceTo(Now() + 1.7);
        grinder->OnMachineUpOver();
    }
    EXPECT_FLOAT_EQ(slicer->Total(), 7) << "every unit reaches the slicer";
}

}  // namespace
