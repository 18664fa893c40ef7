// The navigation module: the graphs by number and the agents, all moved in one batch per fixed step. After
// the agents have moved, each batch callback runs once with the members that joined it (a kind of owner
// component, e.g. every vehicle), so that owners check arrival in one pass instead of polling per object.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics/ray.h"
#include "engine/scene/object.h"

namespace eng {

class Component;
class NavAgent;
class NavGraph;

class Navigation : public EngineModule {
  public:
    // `members` holds the batch's live members that are active and enabled, in joining order; `count` is its
    // size.
    using BatchCallback = std::function<void(const std::vector<Component*>& members, size_t count)>;

    explicit Navigation(Engine& engine) : engine_(engine) {}

    // A route over the graphs in `graphMask`: the graph whose nearest node is closest to `from` is used; the
    // route runs from that node along the shortest path to the node nearest `to`, then to `to` itself. A
    // first node already passed toward the second, or a last node beyond `to`, is left out, so a route never
    // turns back. With no usable graph the route is the straight line to `to`. Answers false when `to` cannot
    // be reached (the route then ends at the reachable node nearest to it).
    bool FindPath(const Vec3& from, const Vec3& to, LayerMask graphMask, std::vector<Vec3>& corners);
    // Enabled graphs with that number.
    std::vector<NavGraph*> Graphs(int number) const;

    // Joining twice moves nothing; the callback given last for a batch is the one that runs.
    void JoinBatch(Component& member, BatchCallback callback, const std::string& batch = "");
    void LeaveBatch(Component& member);
    bool InBatch(const Component& member) const;

    void FixedStep() override;

    size_t agentCount() const { return agents_.size(); }

  private:
    friend class NavAgent;
    friend class NavGraph;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void Register(NavGraph& graph);
    void Unregister(NavGraph& graph);

    struct Batch {
        std::vector<Handle<Component>> members;
        BatchCallback callback;
    };

    Engine& engine_;
    std::vector<NavAgent*> agents_;  // enabled agents on active objects
    std::vector<NavGraph*> graphs_;
    std::map<std::string, Batch> batches_;
    std::vector<const std::string*> batchNames_;  // scratch of the step
    std::vector<Component*> batchMembers_;        // scratch of the step
};

}  // namespace eng
