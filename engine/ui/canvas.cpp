/*
 * Reads a canvas's sorting and render settings from JSON, keeps it registered with the UiModule
 * from Awake to OnDestroy, and tells whether it is a root.
 */
#include "engine/ui/canvas.h"

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace eng {

void Canvas::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    if (auto it = fields.find("level"); it != fields.end()) {
        // Accepts a name or a number; a number is clamped to 0..3, so 7 becomes 3. Other types
        // leave the level as it was.
        if (it->is_string())
            CanvasLevelFromName(it->get<std::string>(), level);
        else if (it->is_number_integer())
            level = CanvasLevel(std::clamp(it->get<int>(), 0, 3));
    }
    ReadField(fields, "sortingOrder", sortingOrder);
    ReadField(fields, "overrideSorting", overrideSorting);
    if (auto it = fields.find("renderMode"); it != fields.end() && it->is_string())
        renderMode = it->get<std::string>() == "world" ? CanvasRenderMode::World : CanvasRenderMode::Overlay;
}

bool Canvas::isRootCanvas() const {
    // A Canvas on any ancestor counts, not just on the direct parent.
    const GameObject* p = gameObject()->parent();
    for (; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    engine().Module<UiModule>().AddCanvas(this);
}

void Canvas::OnDestroy() {
    // FindModule can give null, in which case there is no list to leave.
    if (UiModule* ui = engine().FindModule<UiModule>()) ui->RemoveCanvas(this);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Canvas, "Canvas")
