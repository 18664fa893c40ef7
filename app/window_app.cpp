#include "app/window_app.h"

#include <cstdio>

int RunWindow(Driver& driver, const AppOptions& options) {
    (void)driver;
    (void)options;
    std::fprintf(stderr, "crispworks: window mode is not built in this version; use --headless\n");
    return 1;
}
