// What a scenario test needs to boot the real game through the driver: the real data and assets, a save in a
// temporary folder and a fixed wall clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "engine/time/date_time.h"
#include "game_fixture.h"

namespace game_test {

inline Driver::Options RealGameOptions(const TempDir& dir, const std::string& clock = "2026-12-27T10:00:00") {
    Driver::Options options;
    options.savePath = (dir.path() / "prefs.db").string();
    options.clock = eng::DateTime::Parse(clock);
    options.dataDir = RealDataDir();
    options.assetsDir = RealAssetsDir();
    return options;
}

// Boots the real game into `driver` (replacing any before it, whose store is then closed); a failed boot is a
// test failure naming why.
inline void BootRealGame(const TempDir& dir, std::unique_ptr<Driver>& driver) {
    driver.reset();
    driver = std::make_unique<Driver>(RealGameOptions(dir));
    std::string error;
    ASSERT_TRUE(driver->Boot(&error)) << error;
}

}  // namespace game_test
