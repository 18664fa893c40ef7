#include "app/options.h"

#include <cstdlib>
#include <filesystem>

bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless")
            out.headless = true;
        else if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--version")
            out.version = true;
        else if (arg == "--save") {
            if (!value(out.savePath)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--data") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--screenshot-dir") {
            if (!value(out.screenshotDir)) return false;
        } else if (arg == "--clock") {
            if (!value(v)) return false;
            out.clock = eng::DateTime::Parse(v);
            if (!out.clock) {
                error = "bad --clock time '" + v + "' (use 2026-12-27T10:00:00)";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 8192 || h > 8192) {
                error = "bad --size '" + v + "' (use 540x960)";
                return false;
            }
            out.width = w;
            out.height = h;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}

std::string UsageText() {
    return "Usage: crispworks [options]\n"
           "  (no options)          open the game window and play\n"
           "  --save PATH           use this save file (default: " +
           DefaultSavePath() +
           ")\n"
           "  --clock TIME          boot on this local wall-clock time, e.g. 2026-12-27T10:00:00\n"
           "  --size WxH            window size (default 540x960)\n"
           "  --screenshot FILE     draw the first frames after start-up to a PNG and exit\n"
           "  --screenshot-dir DIR  the driver's screenshot command may also write into DIR\n"
           "  --headless            no window: read driver commands, one per line, answer on stdout\n"
           "  --script FILE|-       headless commands from FILE (default: - for stdin)\n"
           "  --data DIR            read-only data folder (default: found beside the executable)\n"
           "  --assets DIR          assets folder (default: found beside the executable)\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}

std::string DefaultSavePath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local/share";
    else
        base = fs::temp_directory_path();
    return (base / "crispworks" / "prefs.db").string();
}
