/*
 * Gives guide steps their access to the running scene: the camera, open panels and objects by
 * name. RectLookup and TransformLookup share the recursive Search and differ in whether inactive
 * objects count.
 */
#include "tutorial/guide_world.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui_manager.h"
#include "world/agents/camera_manager.h"

namespace guide_world {

CameraManager* Camera() {
    return eng::Engine::Current()->FindObjectOfType<CameraManager>(true);
}

void CameraTouch(bool on) {
    if (CameraManager* c = Camera()) c->EnableCameraTouch(on);
}

namespace {
eng::GameObject* Search(eng::GameObject* o, std::string_view name, bool inactive) {
    // When inactive objects are excluded, one of them ends its whole branch, since nothing below
    // it can be active in the hierarchy.
    if (!o || (!inactive && !o->activeInHierarchy())) return nullptr;
    if (o->name() == name) return o;
    // Depth comes first: a match deep under an early child wins over a shallower one under a later
    // sibling.
    for (const auto& child : o->children())
        if (eng::GameObject* hit = Search(child.get(), name, inactive)) return hit;
    return nullptr;
}
}  // namespace

eng::RectTransform* RectLookup(eng::GameObject* start, std::string_view name) {
    eng::GameObject* hit = Search(start, name, false);
    if (!hit) return nullptr;
    eng::Log::Info("找到对象的名字为：" + std::string(name));
    // The name alone decides the hit; if that object has no RectTransform, the search does not go
    // on to a namesake.
    return hit->GetComponent<eng::RectTransform>();
}

eng::GameObject* TransformLookup(eng::GameObject* start, std::string_view name) {
    eng::GameObject* hit = Search(start, name, true);
    if (hit) eng::Log::Info("找到对象的名字为：" + std::string(name));
    return hit;
}

UIBase* Panel(const std::string& className) {
    return UIManager::Instance().GetUI(className);
}

eng::GameObject* SceneObject(const std::string& name) {
    if (name.empty()) return nullptr;
    return eng::Engine::Current()->Find(name, true);
}

}  // namespace guide_world
