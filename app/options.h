// Command-line options of the crispworks executable.
#pragma once

#include <optional>
#include <string>

#include "engine/time/date_time.h"

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string savePath;  // empty: the default save location
    std::optional<eng::DateTime> clock;
    std::string script = "-";  // headless: a file of commands, or "-" for stdin
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;     // window mode: write one frame to this PNG and exit
    std::string screenshotDir;  // besides the working folder, where the driver's `screenshot` may write
    int width = 540;
    int height = 960;
};

// Fills `out`; on a bad option answers false with a one-line message in `error`.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
std::string UsageText();
// $XDG_DATA_HOME/crispworks/prefs.db, else ~/.local/share/crispworks/prefs.db.
std::string DefaultSavePath();
