/*
 * Holds a group's settings and works out their combined effect on an object by walking from it up
 * through its parents.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

void CanvasGroup::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "alpha", alpha);
    ReadField(fields, "interactable", interactable);
    ReadField(fields, "blocksRaycasts", blocksRaycasts);
    ReadField(fields, "ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::Resolve(const GameObject* object) {
    Effect e;
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group is skipped entirely, including its ignoreParentGroups.
            if (!g || !g->enabled()) continue;
            // Alpha 0.5 under a parent with 0.5 gives 0.25.
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the whole object, so the stopping group and others beside it still count.
        if (stop) break;
    }
    return e;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::CanvasGroup, "CanvasGroup")
