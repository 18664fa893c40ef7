#include "world/factory/scene_ref.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"

eng::GameObject* ResolveSceneRef(const eng::GameObject& self, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path == ".") return const_cast<eng::GameObject*>(&self);
    if (path.front() == '/') {
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (const auto& root : self.engine().roots()) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root.get();
            if (eng::GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }
    return self.Find(path);
}

std::vector<eng::GameObject*> ResolveSceneRefs(const eng::GameObject& self,
                                               const std::vector<std::string>& paths) {
    std::vector<eng::GameObject*> out;
    out.reserve(paths.size());
    for (const std::string& p : paths) out.push_back(ResolveSceneRef(self, p));
    return out;
}

void ReadRefList(const nlohmann::json& fields, const char* name, std::vector<std::string>& out) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array()) return;
    std::vector<std::string> paths;
    for (const auto& v : *it)
        if (v.is_string()) paths.push_back(v.get<std::string>());
    out = std::move(paths);
}

eng::GameObject* FindWayPoint(std::string_view name) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return nullptr;
    for (const auto& root : engine->roots()) {
        if (root->name() != "PointManager") continue;
        if (eng::GameObject* found = root->FindDeep(name)) return found;
    }
    return nullptr;
}
