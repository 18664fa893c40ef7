// The driver's `screenshot FILE.png` command: drawing goes through the window module, loaded on first use.
#pragma once

#include "app/options.h"

void RegisterScreenshotCommand(const AppOptions& options);
