#include "world/factory/scene_ref.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/scene/game_object.h"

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

namespace {

// The point tree's objects by name, for one frame: start-up asks for about a thousand way points, each a walk
// of the tree otherwise. The tree is scene data, built before anything asks; the index is dropped at the end
// of every frame, a hit renamed, moved or destroyed since is looked up by walking the tree, and so is a name
// it does not hold (lists are probed to their end, and a point may have been added since).
class WayPointIndex : public eng::EngineModule {
  public:
    explicit WayPointIndex(eng::Engine& engine) : engine_(engine) {}

    eng::GameObject* Find(std::string_view name) {
        if (!built_) Build();
        if (auto it = byName_.find(name); it != byName_.end())
            if (eng::GameObject* hit = it->second.Get(); hit && Valid(*hit, name)) return hit;
        return Walk(name);
    }
    void FrameEnd() override {
        if (!built_) return;
        // Swapped out rather than cleared: an emptied table keeps its buckets and would wipe them every
        // frame.
        decltype(byName_)().swap(byName_);
        built_ = false;
    }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    bool IsPointRoot(const eng::GameObject& o) const { return !o.parent() && o.name() == "PointManager"; }
    bool Valid(const eng::GameObject& o, std::string_view name) const {
        if (o.name() != name || o.IsPendingDestroy()) return false;
        const eng::GameObject* root = &o;
        while (root->parent()) root = root->parent();
        return root != &o && IsPointRoot(*root);
    }
    // Depth first, the first of a name kept: the order the walk finds them in.
    void Add(eng::GameObject& parent) {
        for (const auto& c : parent.children()) {
            if (!c->IsPendingDestroy()) byName_.try_emplace(c->name(), eng::Handle<eng::GameObject>(c.get()));
            Add(*c);
        }
    }
    void Build() {
        for (const auto& root : engine_.roots())
            if (IsPointRoot(*root)) Add(*root);
        built_ = true;
    }
    eng::GameObject* Walk(std::string_view name) const {
        for (const auto& root : engine_.roots()) {
            if (root->name() != "PointManager") continue;
            if (eng::GameObject* found = root->FindDeep(name)) return found;
        }
        return nullptr;
    }

    eng::Engine& engine_;
    std::unordered_map<std::string, eng::Handle<eng::GameObject>, Hash, std::equal_to<>> byName_;
    bool built_ = false;
};

}  // namespace

eng::GameObject* FindWayPoint(std::string_view name) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return nullptr;
    return engine->Module<WayPointIndex>().Find(name);
}
