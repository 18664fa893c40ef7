// Driver commands that reach into the game's own managers: finishing a tutorial guide as the developer
// panel's skip does, so a scripted run can leave the first tutorial behind and keep its store across
// restarts.
#include <nlohmann/json.hpp>
#include <string>

#include "app/driver/driver.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/ui_manager.h"
#include "tutorial/complete_guide.h"
#include "tutorial/guide_2d.h"
#include "tutorial/guide_id.h"
#include "tutorial/guide_manager.h"
#include "tutorial/page_guide.h"
#include "tutorial/ui_finger.h"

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
        // As the closing step does: the purchase widgets and the rest of normal play switch on now.
        CompleteGuide(GuideID(id)).Run();
        // A skipped guide's tree must not keep its dialogue, mask or finger on screen.
        if (eng::BehaviorTree* runner = GuideManager::Instance().Runner()) runner->DisableBehavior();
        UIManager& ui = UIManager::Instance();
        ui.CloseUI<Page_Guide>();
        ui.CloseUI<UIFinger>();
        ui.CloseUI("Page_MaskPanel");
        return "ok";
    });
    // Where the tutorial wants the next tap: the finger overlay, a pointing finger, or the dialogue box;
    // "none" while the guide waits on the game.
    Driver::RegisterCommand("finger", "finger", [](Driver& d, const Args&) -> std::string {
        d.engine().Module<eng::UiModule>().Refresh();
        nlohmann::json out = {{"at", "none"}};
        const auto& screen = d.engine().Module<eng::Screen>();
        const auto point = [&out, &screen](const char* at, eng::GameObject* o, const std::string& widget) {
            auto* rect = o ? o->GetComponent<eng::RectTransform>() : nullptr;
            if (!rect) return false;
            const eng::Vec2 p = rect->ScreenCenter();
            // A page sliding in or out is not yet (or no longer) something a finger can touch.
            if (p.x < 0 || p.y < 0 || p.x >= float(screen.width()) || p.y >= float(screen.height()))
                return false;
            out = {{"at", at}, {"x", int(p.x)}, {"y", int(p.y)}, {"widget", widget}};
            return true;
        };
        UIManager& ui = UIManager::Instance();
        if (auto* f = ui.GetUI<UIFinger>();
            f && f->btnFinger && point("finger", f->btnFinger->gameObject(), "UIFinger/btnFinger"))
            return out.dump();
        for (Guide2D* tip : d.engine().FindObjectsOfType<Guide2D>(false))
            if (point("tip", tip->gameObject(), "Page_GuideTip")) return out.dump();
        if (auto* page = ui.GetUI<Page_Guide>();
            page && page->Down && point("dialogue", page->Down->gameObject(), "Page_Guide/Down"))
            return out.dump();
        return out.dump();
    });
    return true;
}();

}  // namespace
