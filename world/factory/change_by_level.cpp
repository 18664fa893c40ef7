/*
 * On waking, rebuilds the list of objects named VFX below this one.
 */
#include "world/factory/change_by_level.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

ENG_REGISTER_COMPONENT_AS(ChangeByLevel, "ChangeByLevel")

namespace {
// The search continues below a match, so nested ones are listed too, parent first; the starting
// object's own name is not tested.
void CollectVfx(const eng::GameObject& object, std::vector<eng::Handle<eng::GameObject>>& out) {
    for (const auto& child : object.children()) {
        if (child->name() == "VFX") out.emplace_back(child.get());
        CollectVfx(*child, out);
    }
}
}  // namespace

void ChangeByLevel::Awake() {
    VFX_List.clear();
    CollectVfx(*gameObject(), VFX_List);
}
