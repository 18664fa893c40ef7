// Builds scene objects from JSON, the way an editor saves them:
//   { "name": "Office", "active": true, "layer": 11, "tag": "Untagged",
//     "position": [x, y, z], "rotation": [pitch, yaw, roll] (degrees), "scale": [x, y, z],
//     "components": [ { "type": "BoxCollider", "size": [2, 1, 2], "enabled": true } ],
//     "children": [ ... ] }
// A scene file is { "name": ..., "objects": [ ... roots ... ] }. An object may also be { "template": "Name" }
// plus overrides of name and transform, to place a template inside a scene.
// The whole tree (for a scene: every root) is built before any Awake runs, so components can find the objects
// placed after them; then each root is activated depth first, in scene order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/scene/object.h"

namespace eng {

class Engine;
class GameObject;

class SceneLoader {
  public:
    // Resolves { "template": "Name" } entries; answers nullptr when there is no such template.
    using TemplateSource = std::function<const Json*(const std::string& name)>;

    explicit SceneLoader(Engine& engine, TemplateSource templates = {})
        : engine_(engine), templates_(std::move(templates)) {}

    // Every root of a scene document; false (with a log line) when the document is not a scene.
    // `keepWaking`, when set, is asked after each root wakes; once it answers false the roots not yet woken
    // are destroyed without waking.
    bool LoadScene(const Json& scene, const std::function<bool()>& keepWaking = {});
    // A scene root by root: each root is built (inactive) as it comes, so its JSON can go at once; WakeScene
    // then activates them all in the order they were built, as LoadScene does.
    GameObject* BuildRoot(const Json& root);
    // The same for a root whose children come one at a time: `children` is called where the root's own
    // "children" would be built and hands each child to `build` (the root's JSON then has none of its own).
    using ChildFeed = std::function<void(const std::function<void(const Json& child)>& build)>;
    GameObject* BuildRoot(const Json& root, const ChildFeed& children);
    void WakeScene(const std::function<bool()>& keepWaking = {});
    // One object tree under `parent`; its name gets "(Clone)" when `cloneName` is set.
    GameObject* Instantiate(const Json& object, GameObject* parent, bool cloneName);

    size_t unknownComponentCount() const { return unknownComponents_; }

  private:
    struct Pending {
        GameObject* object;
        bool active;
    };
    GameObject* Build(const Json& object, GameObject* parent, std::vector<Pending>& pending,
                      const ChildFeed* children = nullptr);
    GameObject* BuildAndActivate(const Json& object, GameObject* parent, bool cloneName);
    void SettleBelowRoot(GameObject* root, const std::vector<Pending>& pending);
    void Activate(GameObject* root, const std::vector<Pending>& pending);
    void ApplyObjectFields(const Json& object, GameObject& target);

    Engine& engine_;
    TemplateSource templates_;
    size_t unknownComponents_ = 0;
    int templateDepth_ = 0;
    std::vector<std::pair<Handle<GameObject>, std::vector<Pending>>> sceneRoots_;
};

}  // namespace eng
