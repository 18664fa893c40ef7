#include "app/screenshot_command.h"

#include <filesystem>
#include <string>

#include "app/driver/driver.h"
#include "app/window_layer.h"

namespace {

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
    std::string why;
    const WindowLayer* layer = LoadWindowLayer(&why);
    if (!layer) return "error: " + why;
    // Drawn to a side file and moved into place: a failed write leaves no broken picture under the name.
    const fs::path side = path.string() + ".part";
    if (!layer->renderToPng(d.engine(), width, height, side.string())) {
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
