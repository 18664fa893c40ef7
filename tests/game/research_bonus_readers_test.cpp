// Every research bonus reaches the part of the booted game that reads it: each record raised by three levels
// changes its reader by exactly its bonus (Value x 3), and the reader's level-0 value is the game's base.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "economy/album_manager.h"
#include "economy/research_data.h"
#include "engine/nav/nav_agent.h"
#include "framework/data_manager.h"
#include "framework/event_manager.h"
#include "framework/record_ids.h"
#include "framework/ui_manager.h"
#include "offers/ads_manager.h"
#include "offers/page_ad_no_money.h"
#include "world/agents/field_transport_cars.h"
#include "world/agents/forklift.h"
#include "world/agents/forklift_tasks.h"
#include "world/factory/equip_skill_data.h"

namespace {

// The using-declaration makes LoadingSeconds public whatever its access in the base, so the test
// can call it on a bare task that belongs to no tree.
struct LoadProbe : AiForklift_LoadingAction {
    using AiForklift_LoadingAction::LoadingSeconds;
};
// The order line has a loading task of its own, so its use of the same record is checked
// separately.
struct OrderLoadProbe : AiForklift_LoadingOrderAction {
    using AiForklift_LoadingOrderAction::LoadingSeconds;
};

class ResearchBonusReaders : public game_test::DriverScenario {
  protected:
    // The speed an active vehicle of type T drives at now.
    template <class T>
    double Speed() {
        // Takes the first active vehicle that has a NavAgent. Comparing two readings therefore
        // relies on all active vehicles of the type having the same maxSpeed.
        for (T* car : driver->engine().FindObjectsOfType<T>())
            if (car->gameObject()->activeInHierarchy())
                if (auto* agent = car->gameObject()->template GetComponent<eng::NavAgent>())
                    return agent->maxSpeed;
        // ASSERT macros work only in functions that return void, so the failure is recorded here
        // and 0 goes back to the caller.
        ADD_FAILURE() << "no active vehicle";
        return 0;
    }
    // The price of one product; line counts from 1, as in the data's names.
    static double SalePrice(int line) {
        return DataManager::Instance().GetEquipSkillData("产品" + std::to_string(line) + "价格")->curValue();
    }
    // Opens the offer anew for each reading and takes Num before closing it, so no page is left
    // open to keep an old amount. A page that does not open reads as 0.
    static double FreeCash() {
        auto* page = UIManager::Instance().OpenUI<Page_Ad_NoMoney>(UILevel::PopUp);
        const double num = page ? page->Num : 0;
        UIManager::Instance().CloseUI<Page_Ad_NoMoney>();
        return num;
    }
};

// One record paired with one of its readers. read runs three times: at level 0, after three levels
// and after the reset.
struct ReaderCase {
    std::string research;  // the record's ID
    std::string reader;
    std::function<double()> read;
    // The reader's value with bonus b, from its value at level 0.
    std::function<double(double base, double b)> expect;
};

TEST_F(ResearchBonusReaders, EachBonusReachesItsReader) {
    PastTheFirstGuide();
    std::vector<ReaderCase> cases;
    // Record and product names count lines from 1 but SaleValue counts from 0, hence k - 1. The
    // bonus applies to the product price alone: for ten chips at price 2, a bonus of 30 adds 2 *
    // 10 * 30 / 100 = 6 to the base. k is captured by value because the lambdas run after this
    // loop has ended.
    for (int k = 1; k <= 7; ++k)
        cases.push_back({"流水线" + std::to_string(k) + "收益",
                         "the forklift's sale value at line " + std::to_string(k),
                         [k] { return TransportCar_Chips::SaleValue(k - 1, 10); },
                         [k](double base, double b) { return base + SalePrice(k) * 10 * b / 100; }});
    // A base of 20 with a bonus of 30 gives 26.
    const auto percent = [](double base, double b) { return base * (1 + b / 100); };
    cases.push_back({"运输车速度", "a field transport car's speed",
                     [this] { return Speed<FieldTransportCar>(); }, percent});
    cases.push_back(
        {"叉车速度", "a forklift's speed", [this] { return Speed<TransportCar_Chips>(); }, percent});
    // This bonus is in seconds and is taken off: 1.5 turns 5 s into 3.5 s.
    cases.push_back({"叉车装货速度", "loading at a production line",
                     [] { return LoadProbe().LoadingSeconds(); }, [](double, double b) { return 5 - b; }});
    cases.push_back({"叉车装货速度", "loading at the order line",
                     [] { return OrderLoadProbe().LoadingSeconds(); },
                     [](double, double b) { return 5 - b; }});
    cases.push_back({"freecash奖励", "the free-cash offer", [] { return FreeCash(); }, percent});
    // The bonus counts minutes while the reader answers in seconds: 3 turns 300 into 480.
    cases.push_back({"卡车加速时间", "the transport-car boost length",
                     [] { return AdsManager::Instance().AdsTruckSpeedAllTime(); },
                     [](double, double b) { return 300 + b * 60; }});
    cases.push_back({"叉车加速时间", "the forklift boost length",
                     [] { return AdsManager::Instance().AdsForkliftSpeedAllTime(); },
                     [](double, double b) { return 300 + b * 60; }});
    cases.push_back({"双倍收益时间", "the seconds one double-income offer adds",
                     [] { return AdsManager::Instance().AdsLookDoubleAddTime(); },
                     [](double, double b) { return 600 + b * 60; }});
    cases.push_back({"图鉴收益", "the album's income capacity",
                     [] { return AlbumManager::Instance().AlbumGainCapacity(); },
                     [](double, double b) { return 5000 + b; }});

    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.research + " -> " + c.reader);
        const ResearchData* record = DataManager::Instance().GetResearchData(c.research);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->CurLevel(), 0);
        const double base = c.read();
        // With a bonus of 0 the percent and sale formulas give the base back, so this pins a
        // number only where the case ignores base: 5, 300, 600 and 5000.
        EXPECT_NEAR(base, c.expect(base, 0), 1e-6) << "the reader's base value";
        for (int i = 0; i < 3; ++i) record->DoLevelUp();
        const double b = record->Value * 3.0f;
        // With a bonus of 0 the next check would pass even for a reader that ignores the record.
        EXPECT_GT(b, 0);
        // The tolerance scales with the expected value, since the readers range from a few seconds
        // to thousands.
        EXPECT_NEAR(c.read(), c.expect(base, b), std::abs(c.expect(base, b)) * 1e-5);
        // The next case must start at level 0 too; the loading record is even used by two cases in
        // a row.
        record->SetCurLevel(0);
        // Sent by hand after the direct reset, so that whatever refreshes on this event takes in
        // level 0 before the last reading.
        EventManager::Instance().Send<EventID::RefreshResearchUI>();
        EXPECT_NEAR(c.read(), base, std::abs(base) * 1e-6) << "back to level 0";
    }
}

TEST_F(ResearchBonusReaders, ResearchCostBoughtToItsMaximumChangesNoReader) {
    PastTheFirstGuide();
    // Both readings list the values in the same order, so the two vectors can be compared whole.
    const auto readAll = [this] {
        return std::vector<double>{TransportCar_Chips::SaleValue(0, 10),
                                   Speed<FieldTransportCar>(),
                                   Speed<TransportCar_Chips>(),
                                   LoadProbe().LoadingSeconds(),
                                   FreeCash(),
                                   AdsManager::Instance().AdsTruckSpeedAllTime(),
                                   AdsManager::Instance().AdsForkliftSpeedAllTime(),
                                   AdsManager::Instance().AdsLookDoubleAddTime(),
                                   AlbumManager::Instance().AlbumGainCapacity()};
    };
    const std::vector<double> before = readAll();
    const ResearchData* cost = DataManager::Instance().GetResearchData(ResearchID::研究花费);
    ASSERT_NE(cost, nullptr);
    while (!cost->IsMaxLevel()) cost->DoLevelUp();
    EXPECT_EQ(cost->CurLevel(), cost->MaxLevel());
    // Compared exactly, without a tolerance: the inputs of these readers have not changed, so
    // neither may their results.
    EXPECT_EQ(readAll(), before);
}

}  // namespace
