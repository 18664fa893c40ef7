// Buying the factory's vehicles, lines and fields in the booted game through the driver's `buy` command,
// which presses the widgets' buy buttons: what runs on the map follows what the player owns, at once and
// after a restart, and a field is paid for once.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/driver/driver.h"
#include "framework/building_data.h"
#include "framework/data_manager.h"
#include "framework/equipment_data.h"
#include "framework/util_extension.h"
#include "game_fixture.h"
#include "scenario_fixture.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/line_purchase_widget.h"
#include "world/factory/map_manager.h"

namespace {

using nlohmann::json;

class PurchaseScenario : public testing::Test {
  protected:
    void Boot() {
        game_test::BootRealGame(dir, driver);
        Run("advance 4");  // the loading page closes
    }
    // A player past the first tutorial: the purchase widgets are up from this launch on.
    void BootPastFirstTutorial() {
        Boot();
        ASSERT_EQ(Run("guide complete 0"), "ok");
        Boot();
    }
    std::string Run(const std::string& line) { return driver->Execute(line); }
    json State() { return json::parse(Run("state")); }
    // The active vehicles whose names start with `prefix`.
    std::set<std::string> Running(const std::string& prefix) {
        std::set<std::string> out;
        const json state = State();
        for (const json& v : state["vehicles"]) {
            const std::string name = v["name"];
            if (name.rfind(prefix, 0) == 0) out.insert(name);
        }
        return out;
    }
    std::set<std::string> Named(const std::string& prefix, int count) {
        std::set<std::string> out;
        for (int i = 0; i < count; ++i) out.insert(prefix + std::to_string(i));
        return out;
    }
    static void GiveMoney(double amount) { DataManager::Instance().SetMoney(amount); }

    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(PurchaseScenario, BoughtForkliftsRunAtOnceAndAfterARestart) {
    BootPastFirstTutorial();
    EXPECT_EQ(Running("叉车_"), Named("叉车_", 1));

    // Short of money: nothing is bought and the offer page opens.
    EXPECT_EQ(Run("buy forklift").rfind("error:", 0), 0u);
    EXPECT_NE(Run("panels").find("Page_Ad_NoMoney"), std::string::npos) << Run("panels");
    EXPECT_EQ(Run("store EquipSkillData加工区运输车数量Lv"), "none");

    GiveMoney(1e6);
    ASSERT_EQ(Run("buy forklift"), "ok");
    ASSERT_EQ(Run("buy forklift"), "ok");
    EXPECT_EQ(Run("store EquipSkillData加工区运输车数量Lv"), "3");
    EXPECT_EQ(Running("叉车_"), Named("叉车_", 3)) << "vehicles 0 to 2 are the three owned";
    // The new ones set off on their first trip.
    const json before = json::parse(Run("find 叉车_2"))["position"];
    Run("advance 10");
    EXPECT_NE(json::parse(Run("find 叉车_2"))["position"], before);

    Boot();
    EXPECT_EQ(Running("叉车_"), Named("叉车_", 3)) << "the launch shows every forklift owned";
}

TEST_F(PurchaseScenario, FieldCarsFollowTheirCountSkill) {
    BootPastFirstTutorial();
    Run("advance 12");  // every car the launch reveals is out
    EXPECT_EQ(Running("土豆运输车_"), Named("土豆运输车_", 1)) << "count skill at level 1: one car";

    GiveMoney(1e6);
    const json car = State()["purchases"]["car"];
    ASSERT_TRUE(car["shown"].get<bool>());
    EXPECT_EQ(car["skill"], "土豆田运输车数量");
    ASSERT_EQ(Run("buy car"), "ok");
    EXPECT_EQ(Run("store EquipSkillData土豆田运输车数量Lv"), "2");
    EXPECT_EQ(Running("土豆运输车_"), Named("土豆运输车_", 2)) << "the bought car joins at once";

    Boot();
    Run("advance 12");
    EXPECT_EQ(Running("土豆运输车_"), Named("土豆运输车_", 2));
}

TEST_F(PurchaseScenario, AFieldStaysParkedUntilBoughtAndIsPaidForOnce) {
    BootPastFirstTutorial();
    const json digger = json::parse(Run("find DiggyCar_玉米田"))["position"];
    Run("advance 30");
    EXPECT_TRUE(Running("玉米运输车_").empty());
    EXPECT_TRUE(Running("小麦运输车_").empty());
    EXPECT_EQ(json::parse(Run("find DiggyCar_玉米田"))["position"], digger) << "the corn digger stays parked";

    // The corn field opens for sale once four lines stand.
    GiveMoney(1e9);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Run("buy line"), "ok") << i;
    Run("advance 1");
    EXPECT_FALSE(State()["purchases"]["fields"]["玉米田"]["locked"].get<bool>());
    DataManager::Instance().SetDiamond(60);
    ASSERT_EQ(Run("buy field 玉米田"), "ok");
    EXPECT_EQ(Run("store BuildLevel玉米田"), "1");
    EXPECT_EQ(DataManager::Instance().Diamond(), 10);
    EXPECT_EQ(Running("玉米运输车_"), Named("玉米运输车_", 1)) << "the field's first car sets off";
    EXPECT_TRUE(Running("小麦运输车_").empty());

    // The widget goes with the purchase; a second tap, even one that reaches the button, charges nothing.
    EXPECT_FALSE(State()["purchases"]["fields"]["玉米田"]["shown"].get<bool>());
    EXPECT_EQ(Run("buy field 玉米田").rfind("error:", 0), 0u);
    auto* field = dynamic_cast<ModelUi_CreatNewCreatLine*>(
        MapManager::Instance().GetBuilding(BuildingID::玉米田)->ModelUi_CreatNewCreatLine());
    ASSERT_NE(field, nullptr);
    field->OnclickUpgrade();
    EXPECT_EQ(Run("store BuildLevel玉米田"), "1");
    EXPECT_EQ(DataManager::Instance().Diamond(), 10);

    Boot();
    EXPECT_FALSE(State()["purchases"]["fields"]["玉米田"]["shown"].get<bool>()) << "and stays gone";
    EXPECT_TRUE(State()["purchases"]["fields"]["小麦田"]["shown"].get<bool>());
    EXPECT_EQ(Running("玉米运输车_"), Named("玉米运输车_", 1));
}

TEST_F(PurchaseScenario, BuyBubblesShowTheirPricesFromTheLaunchOn) {
    BootPastFirstTutorial();
    DataManager& data = DataManager::Instance();
    auto skillPrice = [&data](const char* id) {
        return UtilExtension::double2String(data.GetEquipSkillData(std::string_view(id))->CurPrice());
    };
    const json buy = State()["purchases"];
    EXPECT_EQ(buy["line"]["price"],
              UtilExtension::double2String(data.GetEquipmentData(std::string_view("流水线1"))->UnlockPrice));
    EXPECT_EQ(buy["forklift"]["price"], skillPrice("加工区运输车数量"));
    EXPECT_EQ(buy["car"]["price"], skillPrice("土豆田运输车数量"));
    EXPECT_EQ(buy["fields"]["玉米田"]["price"],
              UtilExtension::int2String(data.GetBuildingData(BuildingID::玉米田)->UnlockPrice));
    EXPECT_EQ(buy["fields"]["小麦田"]["price"],
              UtilExtension::int2String(data.GetBuildingData(BuildingID::小麦田)->UnlockPrice));
    // Real prices, not the label's placeholder (the tables' prices may change).
    for (const char* widget : {"line", "forklift", "car"}) EXPECT_NE(buy[widget]["price"], "0") << buy.dump();

    // After a purchase the bubble shows the next price.
    GiveMoney(1e6);
    ASSERT_EQ(Run("buy forklift"), "ok");
    EXPECT_EQ(State()["purchases"]["forklift"]["price"], skillPrice("加工区运输车数量"));
}

TEST_F(PurchaseScenario, BuyRefusesWhatAFingerCouldNotTap) {
    Boot();  // the first tutorial runs: the widgets are hidden
    GiveMoney(1e6);
    const std::pair<const char*, const char*> hidden[] = {{"buy line", "line"},
                                                          {"buy forklift", "forklift"},
                                                          {"buy car", "car"},
                                                          {"buy field 玉米田", "玉米田"}};
    for (const auto& [line, what] : hidden)
        EXPECT_EQ(Run(line), std::string("error: the ") + what + " widget is hidden");
    for (const char* line : {"buy", "buy field 土豆田", "buy field", "buy ship", "buy line 2"})
        EXPECT_EQ(Run(line).rfind("error:", 0), 0u) << line;
    EXPECT_EQ(DataManager::Instance().Money(), 1e6) << "nothing was paid";
}

}  // namespace
