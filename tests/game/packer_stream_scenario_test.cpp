// The chip stream into a packer in the booted game: once the line packs, small chip models of the line's
// product keep flowing along the stream's way points into the packer and go back to their pool on arrival.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/driver/driver.h"
#include "engine/scene/game_object.h"
#include "game_fixture.h"
#include "scenario_fixture.h"
#include "world/factory/obj_chip_item.h"

namespace {

class PackerStreamScenario : public testing::Test {
  protected:
    void SetUp() override { game_test::BootRealGame(dir, driver); }
    game_test::TempDir dir;
    std::unique_ptr<Driver> driver;
};

TEST_F(PackerStreamScenario, ChipsOfTheLineKeepFlowingIntoThePacker) {
    driver->Execute("advance 4");
    driver->Execute("guide complete 0");
    eng::GameObject* stream = driver->engine().Find("EqCompontent_打包机_0/BaoZhuangStream", true);
    ASSERT_NE(stream, nullptr);

    // Samples every half second: how many of them saw chips flowing, and which models the chips showed.
    int first = -1, samplesWithChips = 0, samples = 0;
    std::set<std::string> shown;
    for (int i = 0; i < 2 * 600 && (first < 0 || i < first + 2 * 60); ++i) {
        driver->Execute("advance 0.5");
        int flowing = 0;
        for (Obj_ChipItem* item : driver->engine().FindObjectsOfType<Obj_ChipItem>(false)) {
            if (item->gameObject()->parent() != stream) continue;
            ++flowing;
            for (const auto& model : item->AllChipModel_List)
                if (model && model->activeSelf()) shown.insert(model->name());
        }
        if (flowing > 0 && first < 0) first = i;
        if (first >= 0) {
            ++samples;
            samplesWithChips += flowing > 0;
        }
    }
    ASSERT_GE(first, 0) << "no chip ever flowed into the packer";
    // The stream does not end after its first chip: it keeps running for the minute watched.
    EXPECT_GE(samplesWithChips, samples * 9 / 10) << samplesWithChips << " of " << samples;
    EXPECT_EQ(shown, std::set<std::string>{"Line0"}) << "line 0's chips, and only those";
}

}  // namespace
