// A fresh game, booted headless and left alone for ten simulated minutes, runs the whole road by itself:
// the field cars carry what the digger digs, the machines wash, slice, fry and pack it, the line-end station
// boxes it, the forklifts sell the boxes at the ship, and the wallet grows by exactly what they credited.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "engine/scene/game_object.h"
#include "framework/data_manager.h"
#include "game_fixture.h"
#include "offers/ads_manager.h"
#include "scenario_fixture.h"
#include "world/agents/forklift.h"
#include "world/agents/transort_ship.h"
#include "world/agents/transpot_car.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/head_tips.h"
#include "world/factory/line_end_station.h"

namespace {

class MainRoadScenario : public testing::Test {
  protected:
    void SetUp() override { game_test::BootRealGame(dir, driver); }
    template <class T>
    T* Get(const std::string& name) {
        eng::GameObject* obj = driver->engine().Find(name, true);
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

// A stage has been reached once its machine held goods or had goods under way at some sample.
struct Stage {
    const char* what;
    const char* object;
    bool reached = false;
    TranspotCar* car = nullptr;
    EqCompontentBase* machine = nullptr;
};

TEST_F(MainRoadScenario, LeftAloneForTenMinutesTheRoadDigsCarriesProcessesAndSells) {
    driver->Execute("advance 4");  // the loading page closes
    const std::string guide = driver->Execute("guide complete 0");
    driver->Execute("advance 1");
    const double start = DataManager::Instance().Money();

    std::vector<Stage> stages = {
        {"field car carries", "土豆运输车_0"}, {"washes", "EqCompontent_土豆清洗装置"},
        {"peels", "EqCompontent_刮皮机器"},    {"slices", "EqCompontent_切片机_0"},
        {"fries", "EqCompontent_油炸台_0"},    {"heats", "EqCompontent_煤气罐_0"},
    };
    for (Stage& s : stages) {
        s.car = Get<TranspotCar>(s.object);
        s.machine = Get<EqCompontentBase>(s.object);
        ASSERT_TRUE(s.car || s.machine) << s.object;
    }
    bool boxed = false;
    auto* station = Get<EqCompontent_传送带>("EqCompontent_传送带_0");
    auto* forklift = Get<TransportCar_Chips>("叉车_0");
    auto* ship = Get<TransortShip>("货轮");
    ASSERT_NE(station, nullptr);
    ASSERT_NE(forklift, nullptr);
    ASSERT_NE(ship, nullptr);
    bool loaded = false;
    for (int second = 0; second < 600; ++second) {
        driver->Execute("advance 1");
        for (Stage& s : stages) {
            if (s.reached) continue;
            if (s.car)
                s.reached = s.car->CurGetNum > 0;
            else
                s.reached = s.machine->CurGetNum > 0 || s.machine->CurPotatoNum > 0 ||
                            !s.machine->MyCropsBases_List.empty();
        }
        boxed = boxed || station->CurGetLastObjNum > 0;
        loaded = loaded || forklift->HasLoad();
    }
    for (const Stage& s : stages)
        EXPECT_TRUE(s.reached) << s.what << " (" << s.object << ") never held goods";
    // The packer keeps nothing: what reaches the station's box stock has been packed.
    EXPECT_TRUE(boxed) << "the packer never filled the line-end station's boxes";
    EXPECT_TRUE(loaded) << "the forklift never loaded";

    double credited = 0;
    int loads = 0;
    for (TransportCar_Chips* f : driver->engine().FindObjectsOfType<TransportCar_Chips>(true)) {
        credited += f->CreditedSales();
        loads += f->CreditedLoads();
    }
    EXPECT_GT(loads, 0) << "nothing was sold (guide: " << guide << ")";
    ASSERT_FALSE(AdsManager::Instance().IsDouble());
    EXPECT_DOUBLE_EQ(DataManager::Instance().Money() - start, HeadTips::SaleAmount(credited, false))
        << loads << " loads credited";
}

}  // namespace
