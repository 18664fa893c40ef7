#include "world/agents/point_manager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/agents/ai_component.h"

ENG_REGISTER_COMPONENT_AS(PointNode, "PointNode")
ENG_REGISTER_COMPONENT_AS(PointManager, "PointManager")

eng::Vec3 PointNode::Position() const {
    return gameObject()->position();
}

const std::vector<eng::Handle<PointNode>>& PointManager::Nodes() {
    if (_nodes.empty()) {
        // Markers on inactive objects are skipped. Activity is judged below the registry only: launch looks
        // points up while the whole map is built but not yet woken.
        eng::GameObject* self = gameObject();
        const auto shown = [self](eng::GameObject* o) {
            for (; o && o != self; o = o->parent())
                if (!o->activeSelf()) return false;
            return o == self;
        };
        for (PointNode* n : self->GetComponentsInChildren<PointNode>(true))
            if (shown(n->gameObject())) _nodes.emplace_back(n);
    }
    return _nodes;
}

PointNode* PointManager::FindNode(const std::string& name) {
    if (auto it = _cache.find(name); it != _cache.end()) {
        // A destroyed marker reads empty: look again rather than answer a dead node.
        if (it->second) return it->second.Get();
        _cache.erase(it);
    }
    for (const auto& node : Nodes()) {
        if (node && node->gameObject()->name() == name) {
            _cache.emplace(name, node);
            return node.Get();
        }
    }
    return nullptr;
}

void PointManager::OnMoveUpdate(const std::vector<eng::Component*>& components, size_t count) {
    for (size_t i = 0; i < count && i < components.size(); ++i)
        static_cast<AIComponent*>(components[i])->OnMoveUpdate();  // only agents join this batch
}

std::vector<eng::Vec3> PointNodeExtension::PointNode2Vector3(const std::vector<PointNode*>& value) {
    std::vector<eng::Vec3> out;
    out.reserve(value.size());
    for (const PointNode* p : value)
        if (p) out.push_back(p->Position());
    return out;
}
