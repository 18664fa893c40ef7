// A real game booted through the driver on a temporary store at a fixed wall clock, for scenario tests that
// play it as a player does (taps, drags, frames) and look at what the player would see.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "engine/scene/game_object.h"
#include "game_fixture.h"

namespace game_test {

class DriverScenario : public testing::Test {
  protected:
    void SetUp() override {
        eng::Log::ClearRing();
        Launch();
    }
    // Quits the game and launches it again on the same store, `awaySeconds` of wall clock after the last
    // launch.
    void Relaunch(double awaySeconds = 60) {
        driver.reset();
        launchedAt_ += awaySeconds;
        Launch();
    }
    void Launch() {
        Driver::Options options;
        options.savePath = (dir.path() / "prefs.db").string();
        options.clock = eng::DateTime::Parse("2026-12-27T10:00:00")->AddSeconds(launchedAt_);
        options.dataDir = RealDataDir();
        options.assetsDir = RealAssetsDir();
        driver = std::make_unique<Driver>(options);
        std::string error;
        ASSERT_TRUE(driver->Boot(&error)) << error;
    }
    // Runs a driver line and fails the test on an "error:" answer.
    std::string Run(const std::string& line) {
        const std::string answer = driver->Execute(line);
        EXPECT_NE(answer.rfind("error:", 0), 0u) << line << " -> " << answer;
        return answer;
    }
    // The loading page closed and the first guide done: the factory as a returning player meets it.
    void PastTheFirstGuide() {
        Run("advance 4");
        Run("guide complete 0");
        Run("advance 1");
    }
    template <class T>
    T* Get(const std::string& name) {
        eng::GameObject* obj = driver->engine().Find(name, true);
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    TempDir dir;
    std::unique_ptr<Driver> driver;
    double launchedAt_ = 0;  // seconds after the first launch
};

}  // namespace game_test
