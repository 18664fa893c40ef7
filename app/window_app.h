// Window mode: the SDL2 window running the frame loop at 60 fps.
#pragma once

#include "app/driver/driver.h"
#include "app/options.h"

int RunWindow(Driver& driver, const AppOptions& options);
// Adds the driver's `screenshot FILE` command (drawing needs the SDL layer, which only the app links).
void RegisterScreenshotCommand(const AppOptions& options);
