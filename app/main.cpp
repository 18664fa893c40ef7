// crispworks: the game window, or the headless automation driver.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/composition_root.h"
#include "app/driver/driver.h"
#include "app/options.h"
#include "app/screenshot_command.h"
#include "app/window_layer.h"
#include "engine/core/log.h"
#include "framework/build_info.h"

namespace {

int RunHeadless(Driver& driver, const AppOptions& options) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "crispworks: cannot read script '%s'\n", options.script.c_str());
            return 2;
        }
        in = &file;
    }
    std::string line;
    while (!driver.quitRequested() && std::getline(*in, line)) {
        const std::string answer = driver.Execute(line);
        if (line.empty() || line[0] == '#') continue;
        std::cout << answer << '\n' << std::flush;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "crispworks: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", GameName(), GameVersion());
        return 0;
    }

    Driver::Options driverOptions;
    driverOptions.savePath = options.savePath.empty() ? DefaultSavePath() : options.savePath;
    driverOptions.clock = options.clock;
    if (!options.dataDir.empty()) driverOptions.dataDir = options.dataDir;
    if (!options.assetsDir.empty()) driverOptions.assetsDir = options.assetsDir;
    if (options.savePath.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(driverOptions.savePath).parent_path(), ec);
    }
    // Headless answers go to stdout; keep the log on stderr to warnings and errors there.
    if (options.headless) eng::Log::SetMinStderrLevel(eng::LogLevel::Warning);

    ComposeGame();
    RegisterScreenshotCommand(options);
    Driver driver(driverOptions);
    if (!driver.Boot(&error)) {
        std::fprintf(stderr, "crispworks: the game cannot start: %s\n", error.c_str());
        return 1;
    }
    if (options.headless) return RunHeadless(driver, options);
    const WindowLayer* layer = LoadWindowLayer(&error);
    if (!layer) {
        std::fprintf(stderr, "crispworks: %s\n", error.c_str());
        return 1;
    }
    WindowLayerOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.screenshot = options.screenshot;
    windowOptions.frameDelta = Driver::kFrameDelta;
    return layer->runWindow(driver.engine(), windowOptions);
}
