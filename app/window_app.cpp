// The window module: the frame loop in an SDL window, and pictures drawn off screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/window_layer.h"
#include "engine/engine.h"
#include "engine/sdl/offscreen_canvas.h"
#include "engine/sdl/window.h"

namespace {

int RunWindow(eng::Engine& engine, const WindowLayerOptions& options) {
    if (!options.screenshot.empty()) {
        engine.Advance(options.warmup, options.frameDelta);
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

bool RenderToPng(eng::Engine& engine, int width, int height, const std::string& path) {
    return eng::sdl::RenderToPng(engine, width, height, path);
}

constexpr WindowLayer kLayer{&RunWindow, &RenderToPng};

}  // namespace

extern "C" __attribute__((visibility("default"))) const WindowLayer* CrispworksWindowLayer() {
    return &kLayer;
}
