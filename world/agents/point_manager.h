// Way points: named markers in the scene, found by exact object name. The registry scans its active children
// once, caches every name it finds and answers nothing (silently) for a name it does not know. It is also the
// receiver of the navigation batch that runs the agents' arrival checks once per physics step.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "framework/singleton.h"

class PointNode : public eng::Component {
  public:
    eng::Vec3 Position() const;
};

class PointManager : public eng::Component, public MonoSingleton<PointManager> {
  public:
    static constexpr const char* kObjectName = "PointManager";
    static constexpr bool kScenePlaced = true;

    // The first way point (hierarchy order) named exactly `name`, or nullptr.
    PointNode* FindNode(const std::string& name);
    // The markers on active objects below the registry, collected at the first lookup that finds none.
    const std::vector<eng::Handle<PointNode>>& Nodes();

    // Navigation batch callback: the arrival check of the first `count` agents, in array order.
    static void OnMoveUpdate(const std::vector<eng::Component*>& components, size_t count);

    size_t cacheSize() const { return _cache.size(); }

  private:
    std::vector<eng::Handle<PointNode>> _nodes;
    std::unordered_map<std::string, eng::Handle<PointNode>> _cache;
};

namespace PointNodeExtension {
// World positions of the way points, in order (missing ones are skipped).
std::vector<eng::Vec3> PointNode2Vector3(const std::vector<PointNode*>& value);
}  // namespace PointNodeExtension
