// Finding and loading the window module.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/window_layer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleName = "crispworks_window.so";

// Beside the executable: the build folder in development, the install folder otherwise.
fs::path ModulePath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::path(".") : exe.parent_path()) / kModuleName;
}

}  // namespace

const WindowLayer* LoadWindowLayer(std::string* error) {
    static const WindowLayer* layer = nullptr;
    static std::string failure;
    if (layer || !failure.empty()) {
        if (!layer && error) *error = failure;
        return layer;
    }
    const fs::path path = ModulePath();
    // Loaded once and kept: its code runs until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        failure = std::string("cannot load the window module: ") + (why ? why : path.c_str());
    } else if (auto entry =
                   reinterpret_cast<const WindowLayer* (*)()>(dlsym(handle, "CrispworksWindowLayer"))) {
        layer = entry();
        if (!layer || !layer->runWindow || !layer->renderToPng)
            failure = path.string() + " is not the window module";
    } else {
        failure = path.string() + " is not the window module";
    }
    if (!failure.empty()) layer = nullptr;
    if (!layer && error) *error = failure;
    return layer;
}
