// Window mode: the SDL2 window running the frame loop at 60 fps.
#pragma once

#include "app/driver/driver.h"
#include "app/options.h"

int RunWindow(Driver& driver, const AppOptions& options);
