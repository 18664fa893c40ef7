// The window and every picture (drawing, fonts, sound through SDL) live in a module beside the executable,
// loaded the first time a window or a picture is needed: the headless game starts without the SDL libraries.
// The module uses the engine the executable carries; this is all the executable asks of it.
#pragma once

#include <string>

namespace eng {
class Engine;
}

struct WindowLayerOptions {
    int width = 540, height = 960;
    std::string screenshot;  // non-empty: play `warmup` seconds, write this PNG and return
    double warmup = 4.0;     // seconds of play before that picture
    double frameDelta = 1.0 / 60.0;
};

struct WindowLayer {
    // The window's frame loop until it closes (or the --screenshot picture); the process's exit status.
    int (*runWindow)(eng::Engine& engine, const WindowLayerOptions& options);
    // The engine's current picture at that size as a PNG file; false when it could not be written.
    bool (*renderToPng)(eng::Engine& engine, int width, int height, const std::string& path);
};

// Exported by the module.
extern "C" const WindowLayer* CrispworksWindowLayer();

// In the executable: the module's entry points, loaded once; nullptr, with `error` saying why, when the
// module is missing or is not ours.
const WindowLayer* LoadWindowLayer(std::string* error);
