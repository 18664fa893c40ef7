// The forklift's load on the real game: the sale value is fixed at loading from the full capacity whatever
// the station held, the station loses the whole part of the capacity, and the load is credited once, in
// full, when its last box has left the forks at the ship.
#include "world/agents/forklift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/driver/driver.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "framework/event_id.h"
#include "framework/event_manager.h"
#include "game_fixture.h"
#include "scenario_fixture.h"
#include "world/agents/transort_ship.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/head_tips.h"
#include "world/factory/line_end_station.h"
#include "world/factory/obj_box.h"

namespace {

// A forklift whose capacity the test chooses.
class TestForklift : public TransportCar_Chips {
  public:
    // Read through CurNeedNum on each load, so a test can change it between two loads of the same
    // forklift.
    float capacity = 10;
    float CurNeedNum() override { return capacity; }
};

class ForkliftTest : public testing::Test {
  protected:
    void SetUp() override {
        game_test::BootRealGame(dir, driver);
        driver->Execute("advance 4");
        eng::Engine& e = driver->engine();
        station = e.Find("EqCompontent_传送带_0", true)->GetComponent<EqCompontent_传送带>();
        eng::GameObject* obj = e.CreateObject("TestForklift");
        fork = obj->AddComponent<TestForklift>();
        // A forklift made in code has no tips object of its own, so one is created under it and
        // assigned by hand. The zero-length frame that follows lets the new components be
        // processed without game time passing.
        fork->_tips = e.CreateObject("HeadTips", obj)->AddComponent<HeadTips>();
        e.Frame(0);
    }
    static double Price(int line) {
        return DataManager::Instance()
            .GetEquipSkillData("产品" + std::to_string(line + 1) + "价格")
            ->curValue();
    }

    // Members are destroyed in reverse order, so the driver goes before the directory that holds
    // its store.
    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
    EqCompontent_传送带* station = nullptr;
    TestForklift* fork = nullptr;
};

TEST_F(ForkliftTest, TheSaleValueIsTheFullCapacityWhateverTheStationHeld) {
    struct Case {
        float stock, capacity, stockAfter;
    };
    // Less stock than capacity, a fractional capacity, and an exact match. Stock 3 with capacity
    // 10 stops at 0 instead of going to -7; stock 20 with capacity 7.5 loses only 7 and leaves 13.
    for (const Case c : {Case{3, 10, 0}, Case{20, 7.5f, 13}, Case{10, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << "stock " << c.stock << ", capacity " << c.capacity);
        // Each case needs empty forks and no carried value, because LoadFrom adds to CurGetMoney.
        // Boxes are recycled before the list that refers to them is cleared.
        for (auto& b : fork->ForkliftCatchBox_List)
            if (b) b->RecycleSelf(false);
        fork->ForkliftCatchBox_List.clear();
        fork->CurGetMoney = 0;
        fork->capacity = c.capacity;
        station->CurGetLastObjNum = c.stock;
        int completed = 0;
        fork->LoadFrom(*station, [&] { ++completed; });
        // No time is advanced after LoadFrom, so this also shows that the callback runs before the
        // call returns.
        EXPECT_EQ(completed, 1);
        EXPECT_FLOAT_EQ(station->CurGetLastObjNum, c.stockAfter);
        // The price is multiplied by the unrounded capacity: 7.5 units are paid for even though
        // the station gave up 7.
        EXPECT_DOUBLE_EQ(fork->CurGetMoney, Price(0) * double(c.capacity))
            << "no album or research bonus yet";
        ASSERT_EQ(fork->ForkliftCatchBox_List.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const Obj_Box* box = fork->ForkliftCatchBox_List[size_t(k)].Get();
            EXPECT_EQ(box->index, k);
            EXPECT_EQ(box->ChipsType, ::ChipsType::Line1);
            EXPECT_NEAR(box->gameObject()->localPosition().y, 0.66f + 2.0f * float(k), 1e-4);
        }
    }
}

// Boxes leave at one-second steps with the first going early: one is left after 1.5 seconds, and
// the third is gone well within the following 5. The extra time would also expose a second
// payment.
TEST_F(ForkliftTest, ALoadIsCreditedOnceInFullAfterItsLastBoxLeftTheForks) {
    driver->Execute("advance 40");  // the ship reaches its berth
    TransortShip* ship = TransportCar_Chips::Ship();
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(ship->CanUnload);
    station->CurGetLastObjNum = 10;
    fork->LoadFrom(*station, nullptr);
    const double value = fork->CurGetMoney;
    ASSERT_GT(value, 0);
    // Taken after loading, so the later difference is the amount credited by the unloading.
    const double before = DataManager::Instance().Money();
    int completions = 0;
    fork->DoUnLoadingForkliftAction(nullptr, 0, [&] { ++completions; });
    driver->Execute("advance 1.5");
    EXPECT_EQ(fork->ForkliftCatchBox_List.size(), 1u) << "one box a second, from the last";
    EXPECT_DOUBLE_EQ(DataManager::Instance().Money(), before) << "nothing is paid before the last box";
    EXPECT_DOUBLE_EQ(fork->CurGetMoney, value);
    driver->Execute("advance 5");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fork->ForkliftCatchBox_List.empty());
    EXPECT_DOUBLE_EQ(DataManager::Instance().Money() - before, HeadTips::SaleAmount(value, false));
    EXPECT_DOUBLE_EQ(fork->CurGetMoney, 0) << "the paid value leaves the forklift";
    EXPECT_EQ(fork->CreditedLoads(), 1);
}

// Stopping after half a second leaves two of three boxes. The value stays whole although a box is
// gone, because it is paid out with the last box and not in shares.
TEST_F(ForkliftTest, AnInterruptedUnloadingKeepsTheRestOfTheLoadAndItsValue) {
    station->CurGetLastObjNum = 10;
    fork->LoadFrom(*station, nullptr);
    const double value = fork->CurGetMoney;
    const double before = DataManager::Instance().Money();
    fork->DoUnLoadingForkliftAction(nullptr, 0, nullptr);
    driver->Execute("advance 0.5");
    fork->StopUnloadAction();
    driver->Execute("advance 5");
    EXPECT_EQ(fork->ForkliftCatchBox_List.size(), 2u);
    EXPECT_DOUBLE_EQ(fork->CurGetMoney, value);
    EXPECT_DOUBLE_EQ(DataManager::Instance().Money(), before);
    // Loading again on top of it adds the new value instead of erasing the unsold one.
    station->CurGetLastObjNum = 10;
    // Capacity is unchanged, so the second load is worth the same as the first and the total is
    // exactly double.
    fork->LoadFrom(*station, nullptr);
    EXPECT_DOUBLE_EQ(fork->CurGetMoney, 2 * value);
}

// The time is -3 and only two frames run, so a wait of any noticeable length would leave the
// callback uncalled.
TEST_F(ForkliftTest, ALoadingTimeBelowZeroFillsTheBarAtOnce) {
    station->CurGetLastObjNum = 10;
    bool loaded = false;
    fork->DoLoadingForkliftAction(station, -3, [&] { loaded = true; });
    driver->Execute("frames 2");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(fork->ForkliftCatchBox_List.size(), 3u);
}

// The two boosts have separate event ids, and the forklift must react only to its own. A payload
// of 2 is stored as the multiplier setting; a payload of 0 ends the boost and must restore the
// exact starting speed.
TEST_F(ForkliftTest, TheForkliftBoostRaisesItsSpeedUntilItEndsAndTheTruckBoostLeavesItAlone) {
    const float base = fork->ChangeForkliftSpeed();
    EventManager::Instance().Send<EventID::AdsTruckSpeedUp>({2});
    EXPECT_EQ(fork->AdsTimesSpeed, 0);
    EventManager::Instance().Send<EventID::AdsForForkliftSpeedUp>({2});
    EXPECT_EQ(fork->AdsTimesSpeed, 2);
    EXPECT_GT(fork->ChangeForkliftSpeed(), base);
    EventManager::Instance().Send<EventID::AdsForForkliftSpeedUp>({0});
    EXPECT_FLOAT_EQ(fork->ChangeForkliftSpeed(), base);
}

}  // namespace
