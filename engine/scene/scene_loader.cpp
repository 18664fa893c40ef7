/*
 * Turns JSON into game objects in two phases, so that a hook run by activation finds the rest of
 * the tree in place. Build recurses through the JSON, creating objects inactive and noting the
 * wanted state of each in a pending list, which SettleBelowRoot then applies below the root.
 * Activate switches the root itself last. Instantiate runs these steps in one go, while the
 * BuildRoot calls queue their roots in sceneRoots_, so a caller that builds root by root has to
 * finish with WakeScene.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"

namespace eng {

// Sets only the fields that are present and of the right type; a missing or mistyped one leaves
// the target as it was. That lets a template placement run it again over the finished template and
// change just what it names.
void SceneLoader::ApplyObjectFields(const Json& object, GameObject& target) {
    if (auto it = object.find("name"); it != object.end() && it->is_string())
        target.SetName(it->get<std::string>());
    if (auto it = object.find("tag"); it != object.end() && it->is_string())
        target.SetTag(it->get<std::string>());
    if (auto it = object.find("layer"); it != object.end() && it->is_number_integer())
        target.SetLayer(it->get<int>());
    Vec3 v;
    if (auto it = object.find("position"); it != object.end() && ReadVec3(*it, v)) target.SetLocalPosition(v);
    if (auto it = object.find("rotation"); it != object.end() && ReadVec3(*it, v))
        target.SetLocalEulerAngles(v);
    if (auto it = object.find("scale"); it != object.end() && ReadVec3(*it, v)) target.SetLocalScale(v);
}

GameObject* SceneLoader::Build(const Json& object, GameObject* parent, std::vector<Pending>& pending,
                               const ChildFeed* children) {
    if (!object.is_object()) return nullptr;
    GameObject* go = nullptr;
    if (auto t = object.find("template"); t != object.end() && t->is_string()) {
        const Json* source = templates_ ? templates_(t->get<std::string>()) : nullptr;
        // A missing template and nesting beyond 17 levels both end here, so a template that
        // contains itself stops instead of recursing for ever. The depth is 0 for the outermost
        // placement, and the check refuses 17.
        if (!source || templateDepth_ > 16) {
            Log::Error("模板不存在:" + t->get<std::string>());
            return nullptr;
        }
        ++templateDepth_;
        go = Build(*source, parent, pending);
        --templateDepth_;
        if (!go) return nullptr;
        // The template's own Build has already queued go, so the placement corrects that entry
        // rather than adding another. With nested placements the outermost runs last and wins.
        if (auto a = object.find("active"); a != object.end() && a->is_boolean())
            for (auto& p : pending)
                if (p.object == go) p.active = a->get<bool>();
    } else {
        // Built inactive so that nothing wakes before the tree is whole.
        go = engine_.CreateInactiveObject(object.value("name", std::string("GameObject")), parent);
        pending.push_back({go, object.value("active", true)});
        if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
            for (const Json& cj : *comps) {
                const std::string type = cj.value("type", std::string());
                auto c = ComponentRegistry::Instance().Create(type);
                if (!c) {
                    ++unknownComponents_;
                    Log::Warning("未知组件类型:" + type + " @ " + go->Path());
                    continue;
                }
                c->SetEnabled(cj.value("enabled", true));
                c->Deserialize(cj);
                go->AddComponent(std::move(c));
            }
        }
        if (auto kids = object.find("children"); kids != object.end() && kids->is_array())
            for (const Json& kj : *kids) Build(kj, go, pending);
        // The function handed out refers to this call's locals, so the feed may use it only until
        // it returns.
        if (children) (*children)([&](const Json& kj) { Build(kj, go, pending); });
    }
    ApplyObjectFields(object, *go);
    return go;
}

void SceneLoader::SettleBelowRoot(GameObject* root, const std::vector<Pending>& pending) {
    // Below the (still inactive) root, setting activeSelf wakes nothing. Done as soon as the tree is built,
    // so what others set on these objects before the root wakes (a start-up that reaches into the scene)
    // stays.
    for (const Pending& p : pending)
        if (p.object != root) p.object->SetActive(p.active);
}

void SceneLoader::Activate(GameObject* go, const std::vector<Pending>& pending) {
    // The root's activation runs every hook below it depth first.
    bool rootActive = true;
    // Objects in the list may have been destroyed since it was made, so their pointers are only
    // compared here, not followed.
    for (const Pending& p : pending)
        if (p.object == go) rootActive = p.active;
    go->SetActive(rootActive);
}

GameObject* SceneLoader::BuildAndActivate(const Json& object, GameObject* parent, bool cloneName) {
    std::vector<Pending> pending;
    GameObject* go = Build(object, parent, pending);
    if (!go) return nullptr;
    if (cloneName) go->SetName(go->name() + "(Clone)");
    SettleBelowRoot(go, pending);
    Activate(go, pending);
    return go;
}

GameObject* SceneLoader::Instantiate(const Json& object, GameObject* parent, bool cloneName) {
    return BuildAndActivate(object, parent, cloneName);
}

bool SceneLoader::LoadScene(const Json& scene, const std::function<bool()>& keepWaking) {
    auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        Log::Error("场景数据格式错误");
        return false;
    }
    // Every root is built before any wakes, so a component's Awake finds objects placed after it (a start-up
    // component first in the scene can reach the managers placed below it).
    for (const Json& root : *objects) BuildRoot(root);
    WakeScene(keepWaking);
    return true;
}

GameObject* SceneLoader::BuildRoot(const Json& root) {
    std::vector<Pending> pending;
    GameObject* go = Build(root, nullptr, pending);
    if (go) {
        SettleBelowRoot(go, pending);
        sceneRoots_.emplace_back(go, std::move(pending));
    }
    return go;
}

GameObject* SceneLoader::BuildRoot(const Json& root, const ChildFeed& children) {
    std::vector<Pending> pending;
    GameObject* go = Build(root, nullptr, pending, &children);
    if (go) {
        SettleBelowRoot(go, pending);
        sceneRoots_.emplace_back(go, std::move(pending));
    }
    return go;
}

void SceneLoader::WakeScene(const std::function<bool()>& keepWaking) {
    // Taken out of the member first, because a hook may build more roots and grow sceneRoots_
    // while this loop runs; those wait for the next WakeScene.
    auto roots = std::move(sceneRoots_);
    sceneRoots_.clear();
    size_t woken = 0;
    for (; woken < roots.size(); ++woken) {
        if (GameObject* go = roots[woken].first.Get()) Activate(go, roots[woken].second);
        if (keepWaking && !keepWaking()) {
            // Counts the root just woken, so the loop below spares it: of five roots, a stop after
            // the second leaves woken at 2 and destroys indices 2 to 4.
            ++woken;
            break;
        }
    }
    for (size_t i = woken; i < roots.size(); ++i)
        if (GameObject* go = roots[i].first.Get()) engine_.Destroy(go);
}

}  // namespace eng
