// Driver commands that reach into the game's own managers: finishing a tutorial guide as the developer
// panel's skip does, so a scripted run can leave the first tutorial behind and keep its store across
// restarts.
#include <string>

#include "app/driver/driver.h"
#include "tutorial/guide_id.h"
#include "tutorial/guide_manager.h"

namespace {

using Args = Driver::Args;

[[maybe_unused]] const bool kRegistered = [] {
    Driver::RegisterCommand("guide", "guide complete N", [](Driver&, const Args& a) -> std::string {
        if (a.size() != 2 || a[0] != "complete") return "error: guide complete N";
        int id = -1;
        try {
            size_t used = 0;
            id = std::stoi(a[1], &used);
            if (used != a[1].size()) id = -1;
        } catch (...) {
            id = -1;
        }
        if (id < 0 || id >= kGuideIDCount) return "error: no guide " + a[1];
        GuideManager::Instance().CompleteGuide(GuideID(id));
        return "ok";
    });
    return true;
}();

}  // namespace
