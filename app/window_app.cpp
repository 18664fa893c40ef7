#include "app/window_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/sdl/offscreen_canvas.h"
#include "engine/sdl/window.h"

namespace {

// Seconds of play before a --screenshot is taken: long enough for start-up panels to settle.
constexpr double kScreenshotWarmup = 4.0;

namespace fs = std::filesystem;

// Whether `path` lies inside `folder` once both are resolved (".." and symbolic links included).
bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec) return false;
    const fs::path rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

std::string Screenshot(Driver& d, int width, int height, const fs::path& shotDir, const std::string& name) {
    // Driver lines are untrusted: a screenshot goes only into the working folder or the --screenshot-dir one.
    std::error_code ec;
    const fs::path path = fs::weakly_canonical(fs::absolute(name, ec), ec);
    if (ec || path.extension() != ".png") return "error: screenshot needs a FILE.png";
    if (!Inside(path, fs::current_path(ec)) && (shotDir.empty() || !Inside(path, shotDir)))
        return "error: " + name + " is outside the working folder" +
               (shotDir.empty() ? std::string() : " and " + shotDir.string());
    // Drawn to a side file and moved into place: a failed write leaves no broken picture under the name.
    const fs::path side = path.string() + ".part";
    if (!eng::sdl::RenderToPng(d.engine(), width, height, side.string())) {
        fs::remove(side, ec);
        return "error: cannot write " + name;
    }
    fs::rename(side, path, ec);
    if (ec) {
        fs::remove(side, ec);
        return "error: cannot write " + name;
    }
    return "ok " + name;
}

}  // namespace

void RegisterScreenshotCommand(const AppOptions& options) {
    const int width = options.width, height = options.height;
    const fs::path shotDir = options.screenshotDir;
    Driver::RegisterCommand("screenshot", "screenshot FILE.png",
                            [width, height, shotDir](Driver& d, const Driver::Args& a) {
                                if (a.size() != 1) return std::string("error: screenshot FILE.png");
                                return Screenshot(d, width, height, shotDir, a[0]);
                            });
}

int RunWindow(Driver& driver, const AppOptions& options) {
    eng::Engine& engine = driver.engine();
    if (!options.screenshot.empty()) {
        engine.Advance(kScreenshotWarmup, Driver::kFrameDelta);
        if (!eng::sdl::RenderToPng(engine, options.width, options.height, options.screenshot)) {
            std::fprintf(stderr, "crispworks: cannot write %s\n", options.screenshot.c_str());
            return 1;
        }
        return 0;
    }

    eng::sdl::Window::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    eng::sdl::Window window(engine, windowOptions);
    if (!window.ok()) {
        std::fprintf(stderr, "crispworks: cannot open a window (no display?); try --headless\n");
        return 1;
    }

    // Frames follow the real clock; a long stall (a dragged window, a debugger) counts as one slow frame.
    using Clock = std::chrono::steady_clock;
    const auto frameBudget =
        std::chrono::microseconds(1000000 / std::max(1, engine.time().targetFrameRate()));
    auto last = Clock::now();
    while (window.PumpEvents()) {
        const auto now = Clock::now();
        const double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;
        engine.Frame(dt);
        window.Present();
        // vsync usually paces us; without it, don't spin faster than the target rate.
        const auto spent = Clock::now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    return 0;
}
