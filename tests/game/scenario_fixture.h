// What a scenario test needs to boot the real game through the driver: the real data and assets, a save in a
// temporary folder and a fixed wall clock.
#pragma once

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

}  // namespace game_test
